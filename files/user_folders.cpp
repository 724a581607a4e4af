// SPDX-License-Identifier: GPL-3.0-or-later
// The configuration and state folders: chosen once at start-up, created on first need.
#include "files/user_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "files/file_io.h"
#include "files/names.h"

namespace kc {

namespace {

constexpr char kFolderName[] = "keshcalc";

// Built on the first call, so the path functions work even before a choice is made; both folders
// are then empty, meaning the current folder.
TUserFolders& Current() {
  static TUserFolders folders;
  return folders;
}

bool Absolute(const char* dir) { return dir && dir[0] == '/'; }

// An empty folder must give the bare name, since adding the slash would point at the root folder.
std::string Join(const std::string& dir, const char* name) { return dir.empty() ? std::string(name) : dir + '/' + name; }

}  // namespace

bool IsPortableFolder(const char* folder, const char* home) {
  struct stat settings{};
  const std::string path = std::string(folder) + '/' + kSettingsFileName;
  // stat follows links, so a link to an existing file counts and a dangling one does not.
  if (::stat(path.c_str(), &settings) != 0 || S_ISDIR(settings.st_mode)) return false;
  // An old settings file left in the home folder must not make every start from the
  // desktop menu, whose current folder is the home folder, a portable one.
  struct stat here{}, homeFolder{};
  // Device and inode are compared instead of path text, so the home folder is recognized through a
  // link or as ".". If either folder cannot be examined, the two count as different.
  return !(home && ::stat(home, &homeFolder) == 0 && ::stat(folder, &here) == 0 && here.st_dev == homeFolder.st_dev &&
           here.st_ino == homeFolder.st_ino);
}

TUserFolders ChooseUserFolders(bool portable, const char* home, const char* xdgConfig, const char* xdgState) {
  if (portable) return {{}, {}, true};
  const bool hasHome = Absolute(home);
  // Home is needed only to fill in for an XDG value that is not absolute; with both of them
  // absolute it may be unset.
  if (!hasHome && !(Absolute(xdgConfig) && Absolute(xdgState))) return {};
  const std::string config = Absolute(xdgConfig) ? xdgConfig : std::string(home) + "/.config";
  const std::string state = Absolute(xdgState) ? xdgState : std::string(home) + "/.local/state";
  return {config + '/' + kFolderName, state + '/' + kFolderName};
}

std::optional<std::string> ChooseToolkitFolder(const TUserFolders& folders, bool sharedHere, const char* home,
                                               const char* xdgConfig) {
  if (!folders.Portable || !sharedHere) return folders.Config;
  std::string own = ChooseUserFolders(false, home, xdgConfig, nullptr).Config;
  // An empty path would mean the current folder, the very one to be avoided here, so it is turned
  // into no folder at all.
  if (own.empty()) return std::nullopt;
  return own;
}

bool OthersMayWriteInto(const char* folder) {
  struct stat st{};
  // A folder that cannot be examined counts as writable by others, the cautious answer. Of this
  // user's own folders, mode 0755 gives false and 0775 true.
  return ::stat(folder, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 022) != 0;
}

std::optional<std::string> ToolkitSettingsFolder() {
  const TUserFolders& folders = Current();
  // The empty name for the current folder has to become ".", because stat fails on an empty path.
  const char* here = folders.Config.empty() ? "." : folders.Config.c_str();
  return ChooseToolkitFolder(folders, folders.Portable && OthersMayWriteInto(here), std::getenv("HOME"),
                             std::getenv("XDG_CONFIG_HOME"));
}

void UseUserFolders() {
  const char* home = std::getenv("HOME");
  SetUserFolders(ChooseUserFolders(IsPortableFolder(".", home), home, std::getenv("XDG_CONFIG_HOME"),
                                   std::getenv("XDG_STATE_HOME")));
}

// The one shared object is overwritten in place, so references from UserFolders() show the new
// folders, while path strings already built keep the old ones.
void SetUserFolders(const TUserFolders& folders) { Current() = folders; }

const TUserFolders& UserFolders() { return Current(); }

std::string ConfigFile(const char* name) { return Join(Current().Config, name); }

std::string StateFile(const char* name) { return Join(Current().State, name); }

int MakeFolderFor(const std::string& path) {
  const size_t slash = path.rfind('/');
  // Without a folder part, or directly under the root, there is nothing to create.
  if (slash == std::string::npos || slash == 0) return 0;
  std::string dir = path.substr(0, slash);
  struct stat st{};
  if (::stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
  // Each missing folder from the top down.
  for (size_t at = dir.find('/', 1);; at = dir.find('/', at + 1)) {
    const std::string part = at == std::string::npos ? dir : dir.substr(0, at);
    // A part that exists already is no error. EEXIST is also given for a plain file, which is why
    // the final stat checks for a folder. For "/a/b/c" the parts are "/a", "/a/b" and "/a/b/c".
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    if (at == std::string::npos) break;
  }
  return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

int AppendMakingFolder(const std::string& path, std::string_view headerIfNew, std::string_view bytes) {
  const int err = AppendToOwnFile(path, headerIfNew, bytes);
  // Only a missing folder leads to a second attempt, and that one's result is final.
  if (err != ENOENT) return err;
  const int made = MakeFolderFor(path);
  return made != 0 ? made : AppendToOwnFile(path, headerIfNew, bytes);
}

}  // namespace kc
