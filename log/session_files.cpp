// SPDX-License-Identifier: GPL-3.0-or-later
// The session files: appends, rewrites and reads through the file helpers, under a lock
// on the folder while the session log is written or read.
#include "log/session_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "files/file_io.h"
#include "files/user_folders.h"

namespace kc {

namespace {

std::span<const uint8_t> Bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

// A line's hash, eight bytes at a step (a start hashes a million lines).
uint64_t Hash(std::string_view line) {
  uint64_t h = 0x9E3779B97F4A7C15u ^ line.size();
  size_t i = 0;
  for (; i + 8 <= line.size(); i += 8) {
    uint64_t w;
    std::memcpy(&w, line.data() + i, 8);
    h = (h ^ w) * 0xBF58476D1CE4E5B9u;
    h ^= h >> 31;
  }
  uint64_t w = 0;
  std::memcpy(&w, line.data() + i, line.size() - i);
  h = (h ^ w) * 0x94D049BB133111EBu;
  return h ^ (h >> 29);
}

// The path without its extension.
std::string Stem(const std::string& path) {
  const size_t slash = path.rfind('/'), dot = path.rfind('.');
  const bool extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return path.substr(0, extension ? dot : path.size());
}

// An exclusive lock on the folder of a path, held while the object lives (none when the
// folder cannot be opened: the write goes ahead without it).
class TFolderLock {
 public:
  explicit TFolderLock(const std::string& path)
      : fd_(::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ >= 0)
      while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
  }
  ~TFolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  TFolderLock(const TFolderLock&) = delete;
  TFolderLock& operator=(const TFolderLock&) = delete;

 private:
  int fd_;
};

}  // namespace

TSessionFiles::TSessionFiles(std::string logPath, std::string varsPath)
    : logPath_(std::move(logPath)), varsPath_(std::move(varsPath)) {
  tablesPath_ = Stem(logPath_) + ".kct";
  markerPath_ = Stem(logPath_) + ".restoring";
}

TSessionFiles::TMark TSessionFiles::MarkNow() const {
  struct stat st{};
  if (::lstat(logPath_.c_str(), &st) != 0) return {};
  return {st.st_dev, st.st_ino, st.st_size};
}

int TSessionFiles::CheckOwn(const std::string& path) {
  struct stat st{};
  if (::lstat(path.c_str(), &st) != 0) return 0;  // missing (or unreachable: the open says)
  const int error = S_ISLNK(st.st_mode) ? ELOOP : st.st_uid != ::geteuid() ? EPERM : 0;
  if (error != 0) {
    refused_ = refusedNow_ = true;
    if (path == logPath_) logRefused_ = true;
  }
  return error;
}

void TSessionFiles::RememberOwn(const TLogLines& log) {
  own_.clear();
  own_.reserve(log.Count());
  log.ForEach(0, log.Count(), [this](size_t, std::string_view line) { own_.push_back(Hash(line)); });
}

int TSessionFiles::AppendLines(const TLogLines& log, size_t first, size_t last) {
  refusedNow_ = logRefused_;
  log.ForEach(first, last + 1, [this](size_t, std::string_view line) { own_.push_back(Hash(line)); });
  if (logRefused_) return EPERM;
  if (stale_) return RewriteLog(log);
  if (const int error = MakeFolderFor(logPath_); error != 0) {
    stale_ = true;
    return error;
  }
  TFolderLock lock(logPath_);
  const int fd = ::open(logPath_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    const int error = errno;
    if (error == ELOOP) refused_ = refusedNow_ = logRefused_ = true;
    else stale_ = true;
    return error;
  }
  struct stat st{};
  int error = ::fstat(fd, &st) != 0 ? errno : !S_ISREG(st.st_mode) ? EINVAL : 0;
  if (error == 0 && st.st_uid != ::geteuid()) {
    refused_ = refusedNow_ = logRefused_ = true;
    ::close(fd);
    return EPERM;
  }
  // A file this program left as it is, or one just made.
  const bool ours = error == 0 && (TMark{st.st_dev, st.st_ino, st.st_size} == known_ ||
                                   (known_.Size < 0 && st.st_size == 0));
  off_t end = st.st_size;
  std::string line;
  log.ForEach(first, last + 1, [&](size_t, std::string_view utf8) {
    if (error != 0) return;
    line.clear();
    AppendLogFileLine(utf8, line);
    error = WriteAll(fd, line.data(), line.size());
    // No part of a line stays behind: the next one would run on from it.
    if (error == 0) end += off_t(line.size());
    else if (::ftruncate(fd, end) != 0) stale_ = true;  // the next write replaces the file
  });
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) stale_ = true;
  // Still the file as this program left it, unless another program wrote in between (or
  // a failed line could not be taken back: the next write replaces the whole file).
  if (ours && ::lstat(logPath_.c_str(), &st) == 0) known_ = {st.st_dev, st.st_ino, st.st_size};
  // Else these lines follow the other program's: following the file steps over them.
  if (!ours && error == 0) log.ForEach(first, last + 1, [this](size_t, std::string_view line) { pending_.push_back(Hash(line)); });
  return error;
}

int TSessionFiles::RewriteLog(const TLogLines& log) {
  refusedNow_ = logRefused_;
  if (logRefused_) return EPERM;
  if (const int error = MakeFolderFor(logPath_); error != 0) {
    stale_ = true;
    return error;
  }
  TFolderLock lock(logPath_);
  if (const int error = CheckOwn(logPath_); error != 0) return error;
  // Lines other programs added since this one last wrote: those it never had are kept.
  if (MarkNow() != known_) {
    TLogText file;
    if (ReadSessionLog(logPath_, kLogLinesMax, kLogFileMax, file).Status == LogRead::Ok) {
      std::unordered_map<uint64_t, uint32_t> mine;
      for (const uint64_t h : own_) ++mine[h];
      others_ = {};
      for (size_t i = 0; i < file.Count(); ++i) {
        const std::string_view line = file.Line(i);
        const auto it = mine.find(Hash(line));
        if (it != mine.end() && it->second > 0) --it->second;
        else others_.Add(line);
      }
    }
  }
  std::string text = log.FileText();
  for (size_t i = 0; i < others_.Count(); ++i) AppendLogFileLine(others_.Line(i), text);
  if (const int error = WriteFileAtomically(logPath_, Bytes(text)); error != 0) {
    stale_ = true;
    return error;
  }
  stale_ = false;
  known_ = MarkNow();
  pending_.clear();
  RememberOwn(log);
  return 0;
}

int TSessionFiles::ReplaceOwnFile(const std::string& path, std::span<const uint8_t> bytes) {
  refusedNow_ = false;
  if (const int error = MakeFolderFor(path); error != 0) return error;
  if (const int error = CheckOwn(path); error != 0) return error;
  return WriteFileAtomically(path, bytes);
}

int TSessionFiles::SaveVars(const VarsImage& image) { return ReplaceOwnFile(varsPath_, image); }

int TSessionFiles::SaveTables(const TLogLines& log) { return ReplaceOwnFile(tablesPath_, Bytes(EncodeTables(log))); }

TVarsRead TSessionFiles::ReadVars(TCalcEngine& e) {
  refusedNow_ = false;
  if (const int error = CheckOwn(varsPath_); error != 0) {
    TVarsRead refused;
    refused.Read = {ReadStatus::Failed, error};
    return refused;
  }
  return LoadVarsFile(varsPath_, e, true);
}

bool TSessionFiles::ReadTables(TLogTables& out) {
  refusedNow_ = false;
  out = {};
  if (CheckOwn(tablesPath_) != 0) return false;
  std::vector<uint8_t> bytes;
  const ReadResult read = ReadFileBytes(tablesPath_, kTablesFileMax, bytes);
  if (read.Status == ReadStatus::Failed) return read.Error == ENOENT;
  if (read.Status == ReadStatus::Ok && DecodeTables(bytes, out)) return true;
  out = {};
  return false;
}

TSessionRead TSessionFiles::ReadLog(TLogText& out) {
  refusedNow_ = false;
  out = {};
  if (CheckOwn(logPath_) != 0) return {};
  TFolderLock lock(logPath_);
  const TSessionRead read = ReadSessionLog(logPath_, kLogLinesMax, restoreBound_, out);
  known_ = MarkNow();
  others_ = {};
  pending_.clear();
  own_.resize(out.Count());
  for (size_t i = 0; i < out.Count(); ++i) own_[i] = Hash(out.Line(i));
  return read;
}

bool TSessionFiles::BeginRestore() {
  // The marker holds the number of the process restoring; a marker of a process that is
  // still running (another program starting at the same time) is no failed restore.
  std::vector<uint8_t> bytes;
  if (CheckOwn(markerPath_) == 0 && ReadFileBytes(markerPath_, 32, bytes).Status == ReadStatus::Ok) {
    const long pid = std::strtol(std::string(bytes.begin(), bytes.end()).c_str(), nullptr, 10);
    const bool running = pid > 0 && (pid == ::getpid() || ::kill(pid_t(pid), 0) == 0 || errno != ESRCH);
    if (!running) {
      ::unlink(markerPath_.c_str());
      return false;
    }
  }
  // Without a session log there is nothing to restore. The marker need not survive a
  // crash of the system: it is written without a flush.
  struct stat st{};
  if (::lstat(logPath_.c_str(), &st) != 0) return true;
  const int fd = ::open(markerPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd >= 0) {
    const std::string pid = std::to_string(::getpid());
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) (void)WriteAll(fd, pid.data(), pid.size());
    ::close(fd);
  }
  return true;
}

void TSessionFiles::EndRestore() {
  std::vector<uint8_t> bytes;
  if (ReadFileBytes(markerPath_, 32, bytes).Status == ReadStatus::Ok &&
      std::string(bytes.begin(), bytes.end()) == std::to_string(::getpid()))
    ::unlink(markerPath_.c_str());
}

std::string TSessionFiles::SetLogAside() {
  TFolderLock lock(logPath_);
  const std::string stem = Stem(logPath_);
  const size_t slash = stem.rfind('/');
  for (int n = 1; n < 1000; ++n) {
    const std::string aside = stem + "-" + std::to_string(n) + ".kcl";
    if (::link(logPath_.c_str(), aside.c_str()) != 0) {
      if (errno == EEXIST) continue;
      // A file system without hard links: a rename to a name that is free (under the lock).
      struct stat st{};
      if (errno == ENOENT || ::lstat(aside.c_str(), &st) == 0 || ::rename(logPath_.c_str(), aside.c_str()) != 0)
        return {};
    } else if (::unlink(logPath_.c_str()) != 0) {
      ::unlink(aside.c_str());
      return {};
    }
    known_ = {};
    others_ = {};
    return slash == std::string::npos ? aside : aside.substr(slash + 1);
  }
  return {};
}

int TSessionFiles::FollowLog(TLogText& added) {
  added = {};
  refusedNow_ = logRefused_;
  if (logRefused_ || MarkNow() == known_) return 0;
  TFolderLock lock(logPath_);
  const TMark now = MarkNow();
  if (now == known_) return 0;
  if (now.Size < 0) {
    known_ = now;
    pending_.clear();
    return 0;
  }
  if (const int error = CheckOwn(logPath_); error != 0) return error;
  // Appends only (the same file, grown): the bytes after the known end. Else the whole file.
  const bool grown = known_.Size >= 0 && now.Dev == known_.Dev && now.Ino == known_.Ino && now.Size >= known_.Size;
  TLogText file;
  std::unordered_map<uint64_t, uint32_t> skip;
  if (grown) {
    const int fd = ::open(logPath_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno;
    TLogDecoder decoder(file, false);
    std::vector<uint8_t> buf(size_t(64) << 10);
    int error = 0;
    for (off_t at = known_.Size; at < now.Size;) {
      const ssize_t got = ::pread(fd, buf.data(), std::min<size_t>(buf.size(), size_t(now.Size - at)), at);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) error = errno;
      if (got <= 0) break;
      decoder.Feed({buf.data(), size_t(got)});
      at += got;
    }
    ::close(fd);
    if (error != 0) return error;
    decoder.Finish();
    for (const uint64_t h : pending_) ++skip[h];
  } else {
    if (ReadSessionLog(logPath_, kLogLinesMax, kLogFileMax, file).Status != LogRead::Ok) return EIO;
    for (const uint64_t h : own_) ++skip[h];
    others_ = {};
  }
  for (size_t i = 0; i < file.Count(); ++i) {
    const std::string_view line = file.Line(i);
    const uint64_t h = Hash(line);
    const auto it = skip.find(h);
    if (it != skip.end() && it->second > 0) {
      --it->second;
      continue;
    }
    added.Add(line);
    own_.push_back(h);
  }
  pending_.clear();
  known_ = now;
  return 0;
}

}  // namespace kc
