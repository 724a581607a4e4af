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
#include "log/folder_lock.h"
#include "log/log_line.h"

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

uint64_t GetU64(const uint8_t* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

void PutU64(std::string& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(char(uint8_t(v >> (8 * i))));
}

// The path without its extension.
std::string Stem(const std::string& path) {
  const size_t slash = path.rfind('/'), dot = path.rfind('.');
  const bool extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return path.substr(0, extension ? dot : path.size());
}

}  // namespace

TSessionFiles::TSessionFiles(std::string logPath, std::string varsPath)
    : logPath_(std::move(logPath)), varsPath_(std::move(varsPath)) {
  tablesPath_ = Stem(logPath_) + ".kct";
  correctionsPath_ = Stem(logPath_) + ".kcr";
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
  return NoteRefusal(path, S_ISLNK(st.st_mode) ? ELOOP : st.st_uid != ::geteuid() ? EPERM : 0);
}

int TSessionFiles::NoteRefusal(const std::string& path, int error) {
  if (IsOwnFileRefusal(error)) {
    refused_ = refusedNow_ = true;
    if (path == logPath_) logRefused_ = true;
  }
  return error;
}

TSessionFiles::TOwnLine TSessionFiles::OwnLine(std::string_view line) {
  const TLineParts parts = PartsOf(line);
  // The expression's hash, never 0 (0: no calculation, a line no recalculation changes).
  const uint64_t expression = IsCalculation(parts.Kind) ? Hash(ExpressionOf(line, parts)) | 1 : 0;
  return {Hash(line), expression};
}

std::vector<TSessionFiles::TFix> TSessionFiles::ReadFixes() {
  std::vector<TFix> fixes;
  std::vector<uint8_t> bytes;
  if (CheckOwn(correctionsPath_) != 0) return fixes;
  const size_t max = kCorrectionsMagic.size() + kCorrectionSize * kCorrectionsMax;
  if (ReadFileBytes(correctionsPath_, max, bytes).Status != ReadStatus::Ok || bytes.size() < kCorrectionsMagic.size() ||
      (bytes.size() - kCorrectionsMagic.size()) % kCorrectionSize != 0 ||
      !std::equal(kCorrectionsMagic.begin(), kCorrectionsMagic.end(), reinterpret_cast<const char*>(bytes.data())))
    return fixes;
  for (size_t at = kCorrectionsMagic.size(); at < bytes.size(); at += kCorrectionSize)
    fixes.push_back({GetU64(&bytes[at]), GetU64(&bytes[at + 8]), GetU64(&bytes[at + 16])});
  return fixes;
}

void TSessionFiles::RememberOwn(const TLogLines& log, size_t from) {
  own_.clear();
  own_.reserve(log.Count() - std::min(from, log.Count()));
  log.ForEach(from, log.Count(), [this](size_t, std::string_view line) { own_.push_back(OwnLine(line)); });
}

int TSessionFiles::AppendLines(const TLogLines& log, size_t first, size_t last) {
  refusedNow_ = logRefused_;
  log.ForEach(first, last + 1, [this](size_t, std::string_view line) { own_.push_back(OwnLine(line)); });
  if (logRefused_) return EPERM;
  if (stale_) return RewriteLog(log);
  // The lines as the file holds them, and where each ends.
  std::string bytes;
  std::vector<size_t> ends;
  log.ForEach(first, last + 1, [&](size_t, std::string_view utf8) {
    AppendLogFileLine(utf8, bytes);
    ends.push_back(bytes.size());
  });
  // A file that would outgrow the bound is written anew with its newest lines instead.
  if (known_.Size >= 0 && size_t(known_.Size) + bytes.size() + 2 > keepBound_) return RewriteLog(log);
  if (const int error = MakeFolderFor(logPath_); error != 0) {
    stale_ = true;
    return error;
  }
  bool rewrite = false;
  int error = 0;
  {
    TFolderLock lock(logPath_);
    struct stat st{};
    const int fd = OpenOwnFile(logPath_, O_RDWR | O_APPEND | O_CREAT, st);
    if (fd < 0) {
      error = errno;
      if (!IsOwnFileRefusal(error)) stale_ = true;
      return NoteRefusal(logPath_, error);
    }
    // A file this program left as it is, or one just made.
    const bool ours = error == 0 && (TMark{st.st_dev, st.st_ino, st.st_size} == known_ ||
                                     (known_.Size < 0 && st.st_size == 0));
    off_t end = st.st_size;
    // A file whose last line has no line end (written by hand, or by another program)
    // gets one first: the new line must not run on from it.
    uint8_t lastByte = '\n';
    if (error == 0 && end > 0 && ::pread(fd, &lastByte, 1, end - 1) < 0) error = errno;
    const std::string_view lineEnd = lastByte != '\n' && lastByte != '\r' ? "\r\n" : "";
    // Another program has taken the file up to the bound: it is written anew.
    rewrite = error == 0 && size_t(end) + lineEnd.size() + bytes.size() > keepBound_;
    std::string line;
    for (size_t i = 0, from = 0; i < ends.size() && error == 0 && !rewrite; from = ends[i++]) {
      line.assign(i == 0 ? lineEnd : "");
      line.append(bytes, from, ends[i] - from);
      error = WriteAll(fd, line.data(), line.size());
      // No part of a line stays behind: the next one would run on from it.
      if (error == 0) end += off_t(line.size());
      else if (::ftruncate(fd, end) != 0) stale_ = true;  // the next write replaces the file
    }
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) stale_ = true;
    // Still the file as this program left it, unless another program wrote in between (or
    // a failed line could not be taken back: the next write replaces the whole file).
    if (ours && !rewrite && ::lstat(logPath_.c_str(), &st) == 0) known_ = {st.st_dev, st.st_ino, st.st_size};
    // Else these lines follow the other program's: following the file steps over them.
    if (!ours && !rewrite && error == 0)
      log.ForEach(first, last + 1, [this](size_t, std::string_view line) { pending_.push_back(Hash(line)); });
  }
  return rewrite ? RewriteLog(log) : error;
}

void TSessionFiles::MergeFile(const TLogText& file) {
  // This program's lines, counted: a line of the file matches one of them.
  std::unordered_map<uint64_t, uint32_t> mine;
  for (const TOwnLine& o : own_) ++mine[o.Line];
  std::vector<uint32_t> unmatched;
  for (size_t i = 0; i < file.Count(); ++i) {
    const auto it = mine.find(Hash(file.Line(i)));
    if (it != mine.end() && it->second > 0) --it->second;
    else unmatched.push_back(uint32_t(i));
  }
  // This program's calculations the file no longer holds (another program removed,
  // recalculated or corrected them), in order, by expression: their own, and each that a
  // correction gave that expression (and each a later correction gave that one, in the
  // order they were made).
  const std::vector<TFix> fixes = ReadFixes();
  std::vector<uint64_t> goneLines;
  std::vector<bool> used;
  std::unordered_map<uint64_t, std::vector<uint32_t>> gone;
  for (const TOwnLine& o : own_) {
    const auto it = mine.find(o.Line);
    if (it->second == 0) continue;
    --it->second;
    if (o.Expression == 0) continue;
    const uint32_t g = uint32_t(goneLines.size());
    goneLines.push_back(o.Line);
    gone[o.Expression].push_back(g);
    uint64_t now = o.Expression;
    for (const TFix& fix : fixes) {
      if (fix.From != now || fix.To == o.Expression) continue;
      now = fix.To;
      gone[now].push_back(g);
    }
  }
  used.assign(goneLines.size(), false);
  // A calculation of the file that is none of this program's, with an expression of one
  // gone from the file, is its newer version (a recalculation or a correction): it
  // replaces that line instead of being kept beside it. The rest are the lines other
  // programs added.
  others_ = {};
  versions_ = {};
  versionOf_.clear();
  for (const uint32_t i : unmatched) {
    const std::string_view line = file.Line(i);
    const uint64_t expression = OwnLine(line).Expression;
    const auto it = expression != 0 ? gone.find(expression) : gone.end();
    bool version = false;
    if (it != gone.end()) {
      for (const uint32_t g : it->second) {
        if (used[g]) continue;
        used[g] = true;
        versionOf_.push_back(goneLines[g]);
        versions_.Add(line);
        version = true;
        break;
      }
    }
    if (!version) others_.Add(line);
  }
}

std::string TSessionFiles::MergedText(const TLogLines& log) {
  std::string text;
  if (versions_.Count() == 0) {
    text = log.FileText();
  } else {
    // Each line replaced by a newer version gets it (the first line of that text, once).
    std::unordered_map<uint64_t, std::vector<uint32_t>> byLine;
    for (size_t i = versionOf_.size(); i-- > 0;) byLine[versionOf_[i]].push_back(uint32_t(i));
    TLogText kept;
    std::vector<uint64_t> keptOf;
    log.ForEach(0, log.Count(), [&](size_t, std::string_view line) {
      const auto it = byLine.find(Hash(line));
      if (it == byLine.end() || it->second.empty()) {
        AppendLogFileLine(line, text);
        return;
      }
      const uint32_t v = it->second.back();
      it->second.pop_back();
      AppendLogFileLine(versions_.Line(v), text);
      kept.Add(versions_.Line(v));
      keptOf.push_back(versionOf_[v]);
    });
    // Versions of lines this program no longer shows (it removed or recalculated them
    // itself) go.
    versions_ = std::move(kept);
    versionOf_ = std::move(keptOf);
  }
  for (size_t i = 0; i < others_.Count(); ++i) AppendLogFileLine(others_.Line(i), text);
  return text;
}

std::string TSessionFiles::ComposeLog(const TLogLines& log, size_t& dropped) {
  // Lines other programs added since this one last wrote: those it never had are kept.
  if (MarkNow() != known_) {
    TLogText file;
    if (ReadSessionLog(logPath_, kLogLinesMax, kLogFileMax, file).Status == LogRead::Ok) MergeFile(file);
  }
  std::string text = MergedText(log);
  // Beyond the bound the oldest lines are left out, down to three quarters of it (room
  // for the appends before the next such rewrite), so that a start reads the file whole.
  dropped = 0;
  if (text.size() > keepBound_) {
    const size_t cut = text.find('\n', text.size() - keepBound_ / 4 * 3 - 1);
    const size_t from = cut == std::string::npos ? text.size() : cut + 1;
    dropped = size_t(std::count(text.begin(), text.begin() + ptrdiff_t(from), '\n'));
    text.erase(0, from);
  }
  return text;
}

void TSessionFiles::Written(const TLogLines& log, size_t dropped) {
  stale_ = false;
  known_ = MarkNow();
  pending_.clear();
  // The lines left out are this program's no longer (nor other programs' kept lines).
  fileFrom_ = std::min(dropped, log.Count());
  RememberOwn(log, dropped);
  if (dropped > log.Count()) {
    TLogText rest;
    for (size_t i = dropped - log.Count(); i < others_.Count(); ++i) rest.Add(others_.Line(i));
    others_ = std::move(rest);
  }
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
  size_t dropped = 0;
  const std::string text = ComposeLog(log, dropped);
  if (const int error = WriteOwnFile(logPath_, Bytes(text)); error != 0) {
    stale_ = true;
    return NoteRefusal(logPath_, error);
  }
  Written(log, dropped);
  return 0;
}

TSessionFiles::TStepResult TSessionFiles::WriteStep(const TLogLines& log, const VarsImage* vars,
                                                   const TCorrection* correction) {
  refusedNow_ = logRefused_;
  if (logRefused_) return {EPERM, TSessionFile::Log};
  if (const int error = MakeFolderFor(logPath_); error != 0) {
    stale_ = true;
    return {error, TSessionFile::Log};
  }
  TFolderLock lock(logPath_);
  FinishStepLocked();
  // The corrections file gains the entry of a line given another expression (the old
  // entries of a file that cannot be read are lost: a merge then keeps both versions).
  const TOwnLine before = correction ? OwnLine(correction->Before) : TOwnLine{};
  const TOwnLine after = correction ? OwnLine(correction->After) : TOwnLine{};
  const bool fixed = before.Expression != 0 && after.Expression != 0 && before.Expression != after.Expression;
  const auto skipped = [&](int i) { return (i == 1 && !vars) || (i == 3 && !fixed); };
  const TSessionFile files[] = {TSessionFile::Log, TSessionFile::Vars, TSessionFile::Tables, TSessionFile::Tables};
  const std::string* paths[] = {&logPath_, &varsPath_, &tablesPath_, &correctionsPath_};
  for (int i = 0; i < 4; ++i)
    if (const int error = !skipped(i) ? CheckOwn(*paths[i]) : 0; error != 0) return {error, files[i]};
  std::string fixesText;
  if (fixed) {
    std::vector<TFix> fixes = ReadFixes();
    fixes.push_back({before.Line, before.Expression, after.Expression});
    if (fixes.size() > kCorrectionsMax) fixes.erase(fixes.begin(), fixes.end() - ptrdiff_t(kCorrectionsMax));
    fixesText.assign(kCorrectionsMagic);
    for (const TFix& fix : fixes) {
      PutU64(fixesText, fix.Line);
      PutU64(fixesText, fix.From);
      PutU64(fixesText, fix.To);
    }
  }
  size_t dropped = 0;
  const std::string text = ComposeLog(log, dropped);
  const std::string tables = EncodeTables(log, std::min(dropped, log.Count()));
  const std::span<const uint8_t> bytes[] = {Bytes(text), vars ? std::span<const uint8_t>(*vars) : std::span<const uint8_t>(),
                                            Bytes(tables), Bytes(fixesText)};
  // Each file whole beside its own, the log's first: while it is there, nothing is done.
  int step = 0;
  for (int i = 0; i < 4; ++i) {
    if (skipped(i)) continue;
    const std::string staged = *paths[i] + kStepSuffix;
    ::unlink(staged.c_str());  // a name planted there is not written through
    if (const int error = WriteOwnFile(staged, bytes[i]); error != 0) {
      for (const std::string* path : paths) ::unlink((*path + kStepSuffix).c_str());
      stale_ = true;
      return {error, files[i]};
    }
    Stepped(++step);
  }
  // The log takes its place: the step is done, and the others follow it (or the next
  // read of the files moves them).
  if (::rename((logPath_ + kStepSuffix).c_str(), logPath_.c_str()) != 0) {
    const int error = errno;
    for (const std::string* path : paths) ::unlink((*path + kStepSuffix).c_str());
    stale_ = true;
    return {error, TSessionFile::Log};
  }
  Stepped(++step);
  Written(log, dropped);
  TStepResult result{0, TSessionFile::None, true};
  for (int i = 1; i < 4; ++i) {
    if (skipped(i)) continue;
    const std::string staged = *paths[i] + kStepSuffix;
    if (::rename(staged.c_str(), paths[i]->c_str()) != 0) {
      if (result.Error == 0) result = {errno, files[i], true};
      ::unlink(staged.c_str());
    }
    Stepped(++step);
  }
  return result;
}

void TSessionFiles::FinishStepLocked() {
  struct stat st{};
  const std::string log = logPath_ + kStepSuffix;
  // The log was not moved yet: the step never happened.
  if (::lstat(log.c_str(), &st) == 0) {
    for (const std::string* path : {&logPath_, &varsPath_, &tablesPath_, &correctionsPath_})
      ::unlink((*path + kStepSuffix).c_str());
    return;
  }
  // It was: the other files of the step follow it.
  for (const std::string* path : {&varsPath_, &tablesPath_, &correctionsPath_}) {
    const std::string staged = *path + kStepSuffix;
    if (::lstat(staged.c_str(), &st) != 0) continue;
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || ::rename(staged.c_str(), path->c_str()) != 0)
      ::unlink(staged.c_str());
  }
}

void TSessionFiles::FinishStep() {
  TFolderLock lock(logPath_);
  FinishStepLocked();
}

int TSessionFiles::ReplaceOwnFile(const std::string& path, std::span<const uint8_t> bytes) {
  refusedNow_ = false;
  if (const int error = MakeFolderFor(path); error != 0) return error;
  // A step another program left half done is settled first, so that its staged file never
  // later takes the place of this newer one.
  TFolderLock lock(logPath_);
  FinishStepLocked();
  if (const int error = CheckOwn(path); error != 0) return error;
  return NoteRefusal(path, WriteOwnFile(path, bytes));
}

int TSessionFiles::SaveVars(const VarsImage& image) { return ReplaceOwnFile(varsPath_, image); }

int TSessionFiles::UpdateVars(const std::function<VarsImage(const VarsImage* now)>& update) {
  refusedNow_ = false;
  if (const int error = MakeFolderFor(varsPath_); error != 0) return error;
  TFolderLock lock(logPath_);
  FinishStepLocked();
  if (const int error = CheckOwn(varsPath_); error != 0) return error;
  std::vector<uint8_t> bytes;
  VarsImage now{};
  const bool read = ReadFileBytes(varsPath_, kVarsFileSize, bytes).Status == ReadStatus::Ok && bytes.size() == now.size();
  if (read) std::copy(bytes.begin(), bytes.end(), now.begin());
  return NoteRefusal(varsPath_, WriteOwnFile(varsPath_, update(read ? &now : nullptr)));
}

int TSessionFiles::SaveTables(const TLogLines& log) {
  return ReplaceOwnFile(tablesPath_, Bytes(EncodeTables(log, fileFrom_)));
}

TVarsRead TSessionFiles::ReadVars(TCalcEngine& e) {
  FinishStep();
  refusedNow_ = false;
  if (const int error = CheckOwn(varsPath_); error != 0) {
    TVarsRead refused;
    refused.Read = {ReadStatus::Failed, error};
    return refused;
  }
  return LoadVarsFile(varsPath_, e, true);
}

bool TSessionFiles::ReadTables(TLogTables& out) {
  FinishStep();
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
  FinishStep();
  refusedNow_ = false;
  out = {};
  if (CheckOwn(logPath_) != 0) return {};
  TFolderLock lock(logPath_);
  const TSessionRead read = ReadSessionLog(logPath_, kLogLinesMax, restoreBound_, out);
  known_ = MarkNow();
  others_ = {};
  versions_ = {};
  versionOf_.clear();
  pending_.clear();
  fileFrom_ = 0;
  own_.resize(out.Count());
  for (size_t i = 0; i < out.Count(); ++i) own_[i] = OwnLine(out.Line(i));
  return read;
}

bool TSessionFiles::BeginRestore() {
  FinishStep();
  // The marker holds the number of the process restoring; a marker of a process that is
  // still running (another program starting at the same time) is no failed restore, and
  // neither is one that holds no number (a start on a full disk could write none).
  std::vector<uint8_t> bytes;
  if (CheckOwn(markerPath_) == 0 && ReadFileBytes(markerPath_, 32, bytes).Status == ReadStatus::Ok) {
    const std::string text(bytes.begin(), bytes.end());
    char* end = nullptr;
    const long pid = std::strtol(text.c_str(), &end, 10);
    const bool number = !text.empty() && *end == '\0' && pid > 0;
    const bool running = number && (pid == ::getpid() || ::kill(pid_t(pid), 0) == 0 || errno != ESRCH);
    if (!running) ::unlink(markerPath_.c_str());
    if (number && !running) return false;
  }
  // Without a session log there is nothing to restore. The marker need not survive a
  // crash of the system: it is written without a flush. One that cannot be written whole
  // is taken away again.
  struct stat st{};
  if (::lstat(logPath_.c_str(), &st) != 0) return true;
  // Cut only once the descriptor is known to be a file of this user's.
  const int fd = OpenOwnFile(markerPath_, O_WRONLY | O_CREAT, st, 0600);
  if (fd >= 0) {
    const std::string pid = std::to_string(::getpid());
    const bool written = ::ftruncate(fd, 0) == 0 && WriteAll(fd, pid.data(), pid.size()) == 0;
    const bool closed = ::close(fd) == 0;
    if (!(written && closed)) ::unlink(markerPath_.c_str());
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
  struct stat st{};
  if (::lstat(logPath_.c_str(), &st) != 0) return {};
  const std::string stem = Stem(logPath_);
  const size_t slash = stem.rfind('/');
  const auto name = [&stem](int n) { return stem + "-" + std::to_string(n) + ".kcl"; };
  // The first free name; when every one is taken, that of the oldest log set aside (by its
  // last change) is given to this one. A name taken by anything else is left alone.
  int chosen = 0, oldest = 0;
  timespec oldestTime{};
  for (int n = 1; n <= kSetAsideMax && chosen == 0; ++n) {
    struct stat aside{};
    if (::lstat(name(n).c_str(), &aside) != 0) {
      if (errno == ENOENT) chosen = n;
      continue;
    }
    const timespec t = aside.st_mtim;
    if (S_ISREG(aside.st_mode) && aside.st_uid == ::geteuid() &&
        (oldest == 0 || t.tv_sec < oldestTime.tv_sec || (t.tv_sec == oldestTime.tv_sec && t.tv_nsec < oldestTime.tv_nsec))) {
      oldest = n;
      oldestTime = t;
    }
  }
  if (chosen == 0) {
    if (oldest == 0 || ::unlink(name(oldest).c_str()) != 0) return {};
    chosen = oldest;
  }
  const std::string aside = name(chosen);
  if (::link(logPath_.c_str(), aside.c_str()) != 0) {
    // A file system without hard links: a rename to the name found free (under the lock).
    if (errno == EEXIST || errno == ENOENT || ::rename(logPath_.c_str(), aside.c_str()) != 0) return {};
  } else if (::unlink(logPath_.c_str()) != 0) {
    ::unlink(aside.c_str());
    return {};
  }
  known_ = {};
  others_ = {};
  versions_ = {};
  versionOf_.clear();
  pending_.clear();
  return slash == std::string::npos ? aside : aside.substr(slash + 1);
}

int TSessionFiles::FollowLog(TLogText& added) {
  added = {};
  refusedNow_ = logRefused_;
  if (logRefused_) return 0;
  // The other programs' lines that this program's last rewrite kept after its own come
  // first: they are in the file, never shown here.
  for (size_t i = 0; i < others_.Count(); ++i) {
    added.Add(others_.Line(i));
    own_.push_back(OwnLine(others_.Line(i)));
  }
  others_ = {};
  if (MarkNow() == known_) return 0;
  TFolderLock lock(logPath_);
  const TMark now = MarkNow();
  if (now == known_) return 0;
  if (now.Size < 0) {
    known_ = now;
    pending_.clear();
    return 0;
  }
  if (const int error = CheckOwn(logPath_); error != 0) return error;
  TLogText file;
  const bool grown = known_.Size >= 0 && now.Dev == known_.Dev && now.Ino == known_.Ino && now.Size >= known_.Size;
  if (grown) {
    // Appends only: the bytes after the end this program knew, less its own lines that
    // came after another program's.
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
    std::unordered_map<uint64_t, uint32_t> skip;
    for (const uint64_t h : pending_) ++skip[h];
    for (size_t i = 0; i < file.Count(); ++i) {
      const std::string_view line = file.Line(i);
      const auto it = skip.find(Hash(line));
      if (it != skip.end() && it->second > 0) {
        --it->second;
        continue;
      }
      added.Add(line);
      own_.push_back(OwnLine(line));
    }
  } else {
    // Another program replaced the file: its lines sorted as for a rewrite; those of the
    // other programs are followed, the newer versions of this program's lines wait for its
    // next rewrite.
    if (ReadSessionLog(logPath_, kLogLinesMax, kLogFileMax, file).Status != LogRead::Ok) return EIO;
    MergeFile(file);
    for (size_t i = 0; i < others_.Count(); ++i) {
      added.Add(others_.Line(i));
      own_.push_back(OwnLine(others_.Line(i)));
    }
    others_ = {};
  }
  pending_.clear();
  known_ = now;
  return 0;
}

}  // namespace kc
