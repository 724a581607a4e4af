// SPDX-License-Identifier: GPL-3.0-or-later
// The session files taken whole and put back byte for byte (a recalculation taken back):
// the session log, the variables file and the tables file, with this program's record of
// the session log, so that the next append or rewrite goes on as it would have.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/file_io.h"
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

int TSessionFiles::PutOwnFile(const std::string& path, const std::optional<std::vector<uint8_t>>& bytes) {
  if (bytes) return ReplaceOwnFile(path, *bytes);
  if (const int error = CheckOwn(path); error != 0) return error;
  return ::unlink(path.c_str()) == 0 || errno == ENOENT ? 0 : errno;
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
  if (MarkNow() != known_) return EBUSY;
  TImage now;
  if (!TakeImage(now)) return EIO;
  const std::string* paths[] = {&varsPath_, &tablesPath_, &logPath_};
  const std::optional<std::vector<uint8_t>>* back[] = {&image.Vars, &image.Tables, &image.Log};
  const std::optional<std::vector<uint8_t>>* before[] = {&now.Vars, &now.Tables, &now.Log};
  for (size_t i = 0; i < std::size(paths); ++i) {
    if (const int error = PutOwnFile(*paths[i], *back[i]); error != 0) {
      while (i-- > 0) PutOwnFile(*paths[i], *before[i]);
      known_ = MarkNow();
      return error;
    }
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
