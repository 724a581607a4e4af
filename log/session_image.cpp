// SPDX-License-Identifier: GPL-3.0-or-later
// The session files taken whole and put back byte for byte (a recalculation taken back):
// the session log, the variables file and the tables file, with this program's record of
// the session log, so that the next append or rewrite goes on as it would have.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/file_io.h"
#include "log/folder_lock.h"
#include "log/log_text.h"
#include "log/session_files.h"

namespace kc {

bool TSessionFiles::ReadOwnFile(const std::string& path, std::optional<std::vector<uint8_t>>& out) {
  out.reset();
  if (CheckOwn(path) != 0) return false;
  std::vector<uint8_t> bytes;
  const ReadResult read = ReadFileBytes(path, kLogFileMax, bytes);
  if (read.Status == ReadStatus::Failed) return read.Error == ENOENT;
  if (read.Status != ReadStatus::Ok) return false;
  out = std::move(bytes);
  return true;
}

bool TSessionFiles::TakeImage(TImage& out) {
  refusedNow_ = false;
  out = {};
  if (logRefused_) return false;
  if (!ReadOwnFile(logPath_, out.Log) || !ReadOwnFile(varsPath_, out.Vars) || !ReadOwnFile(tablesPath_, out.Tables))
    return false;
  out.LogAsLeft = MarkNow() == known_;
  out.Known = known_;
  out.Own = own_;
  out.Others = others_;
  out.Versions = versions_;
  out.VersionOf = versionOf_;
  out.FileFrom = fileFrom_;
  out.Stale = stale_;
  return true;
}

int TSessionFiles::PutBack(const TImage& image) {
  refusedNow_ = false;
  if (logRefused_) return EPERM;
  TFolderLock lock(logPath_);
  FinishStepLocked();
  if (MarkNow() != known_) return EBUSY;
  const std::string* paths[] = {&logPath_, &varsPath_, &tablesPath_};
  const std::optional<std::vector<uint8_t>>* back[] = {&image.Log, &image.Vars, &image.Tables};
  for (const std::string* path : paths)
    if (const int error = CheckOwn(*path); error != 0) return error;
  const auto unstage = [&] {
    for (const std::string* path : paths) ::unlink((*path + kStepSuffix).c_str());
  };
  // One step, as a recalculation writes them: each file whole beside its own, the log's
  // first; the log takes its place (the step is done), then the others.
  for (size_t i = 0; i < std::size(paths); ++i) {
    if (!*back[i]) continue;
    const std::string staged = *paths[i] + kStepSuffix;
    ::unlink(staged.c_str());  // a name planted there is not written through
    if (const int error = WriteOwnFile(staged, **back[i]); error != 0) {
      unstage();
      return error;
    }
    Stepped(int(i) + 1);
  }
  for (size_t i = 0; i < std::size(paths); ++i) {
    const std::string staged = *paths[i] + kStepSuffix;
    const bool moved = *back[i] ? ::rename(staged.c_str(), paths[i]->c_str()) == 0
                                : ::unlink(paths[i]->c_str()) == 0 || errno == ENOENT;  // there was none
    if (!moved && i == 0) {
      const int error = errno;
      unstage();
      return error;
    }
    if (!moved) ::unlink(staged.c_str());
    Stepped(int(std::size(paths) + i) + 1);
  }
  // The file is this program's again as it was then; one another program had written to
  // then keeps a mark that does not match, so the next rewrite still keeps their lines.
  known_ = image.LogAsLeft ? MarkNow() : image.Known;
  own_ = image.Own;
  others_ = image.Others;
  versions_ = image.Versions;
  versionOf_ = image.VersionOf;
  fileFrom_ = image.FileFrom;
  stale_ = image.Stale;
  return 0;
}

}  // namespace kc
