// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program keeps its files. Portable use: when the current folder holds a
// "KeshCalc.Bin" at start-up and is not the home folder (where a start from the desktop
// menu finds itself), every file stays in the current folder. Otherwise the
// settings go to the per-user configuration folder ($XDG_CONFIG_HOME/keshcalc, by
// default ~/.config/keshcalc) and errors.log and the session files to the per-user
// state folder ($XDG_STATE_HOME/keshcalc, by default ~/.local/state/keshcalc). Until
// the program chooses, both are the current folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kc {

// The two folders; an empty one is the current folder.
struct TUserFolders {
  std::string Config;
  std::string State;
  bool Portable = false;  // chosen for portable use (the current folder holds the settings)
  bool operator==(const TUserFolders&) const = default;
};

// Whether folder is one for portable use: it holds a "KeshCalc.Bin" that is not a folder,
// and it is not the home folder home (nullptr when unset), by whatever path.
bool IsPortableFolder(const char* folder, const char* home);

// The folders for the given environment values (nullptr when unset): relative or empty
// XDG values are ignored as the XDG base directory rules say, and without a usable home
// folder the current folder is kept. portable wins over everything.
TUserFolders ChooseUserFolders(bool portable, const char* home, const char* xdgConfig, const char* xdgState);

// The folder for the toolkit's own settings (the file and colour dialogs' last folder and
// colours), which the toolkit writes through a symbolic link in its file's place: the
// configuration folder, unless that is a folder of portable use that others may write to
// (sharedHere), where a planted link could lead the write into another file; then the
// configuration folder the environment gives without portable use, or none (the toolkit
// keeps its own place) when the environment gives none.
std::optional<std::string> ChooseToolkitFolder(const TUserFolders& folders, bool sharedHere, const char* home,
                                               const char* xdgConfig);
// Whether anyone but this user may add or replace names in folder: it is not a folder of
// this user's, or its mode lets the group or others write to it.
bool OthersMayWriteInto(const char* folder);
// ChooseToolkitFolder for this process's folders, current folder and environment.
std::optional<std::string> ToolkitSettingsFolder();

// Chooses the folders from this process's environment and current folder, and uses them
// from now on.
void UseUserFolders();
// Uses the given folders from now on (tests, and the start-up above).
void SetUserFolders(const TUserFolders& folders);
const TUserFolders& UserFolders();

// The path of the file name in the configuration or the state folder.
std::string ConfigFile(const char* name);
std::string StateFile(const char* name);

// Creates the folder that will hold path, and any missing folder above it, with mode
// 0700; errno, or 0 when it exists (or path has no folder part).
int MakeFolderFor(const std::string& path);

// Appends as AppendToOwnFile does; only when the folder of path is missing is it made (as
// MakeFolderFor does) and the append tried again, so an append costs no extra call.
int AppendMakingFolder(const std::string& path, std::string_view headerIfNew, std::string_view bytes);

}  // namespace kc
