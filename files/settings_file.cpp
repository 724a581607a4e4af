// SPDX-License-Identifier: GPL-3.0-or-later
// Settings file access (plain C++). Writes go through a temporary file that is flushed to the disk
// and only then renamed over the old one, so no failure leaves a half-written settings
// file; a link or another user's file in its place is never written (WriteOwnFile). (QSaveFile is not used: it reports success when its final flush fails, for
// example on a full disk, and renames the short file into place.)
#include "files/settings_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "files/names.h"
#include "files/file_io.h"
#include "files/user_folders.h"

namespace kc {

bool ReadSettingsFile(TCalcSettings& s) {
  bool unreadable = false;
  return ReadSettingsFile(s, unreadable);
}

bool ReadSettingsFile(TCalcSettings& s, bool& unreadable) {
  std::vector<uint8_t> bytes;
  const ReadResult read = ReadFileBytes(ConfigFile(kSettingsFileName), kSettingsSize, bytes);
  // Missing, or a folder in its place: there is nothing of the user's to keep.
  unreadable = read.Status == ReadStatus::Failed && read.Error != ENOENT && read.Error != ENOTDIR && read.Error != EISDIR;
  if (read.Status == ReadStatus::Failed || bytes.empty()) return false;
  LoadSettingsImage(s, bytes.data(), bytes.size());
  return bytes.size() == kSettingsSize;
}

bool WriteSettingsFile(const TCalcSettings& s) {
  const TSettingsImage img = SettingsToImage(s);
  const std::string path = ConfigFile(kSettingsFileName);
  return MakeFolderFor(path) == 0 && WriteOwnFile(path, img) == 0;
}

bool RemoveSettingsFile() {
  // The path's bytes as they are: a folder's name need not be text.
  const std::string path = ConfigFile(kSettingsFileName);
  if (UserFolders().Portable) {
    // Emptied by a replacement, so that a link in its place leads nowhere.
    struct stat st{};
    return (::lstat(path.c_str(), &st) != 0 && errno == ENOENT) || WriteOwnFile(path, {}) == 0;
  }
  return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

}  // namespace kc
