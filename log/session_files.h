// SPDX-License-Identifier: GPL-3.0-or-later
// The session files as plain file operations: every line added to the log is appended
// to the session log (one write per line, O_APPEND), the log is rewritten whole through
// the atomic writer when lines go or are replaced, the variable table is written through
// the atomic writer, and both are read back at the next start (the newest lines of the
// log, the variables refused whole when damaged). Beside the session log, the tables file
// (log_tables.h) keeps the tables the log needs to be calculated again. Every call returns
// what happened and reports nothing: the window decides what the user sees.
//
// Several programs may share the folder. Appends and rewrites of the session log hold a
// lock on the folder, and a rewrite keeps the lines the other programs added: the file
// becomes this program's lines followed by every line of the file that this program
// neither showed nor wrote since its own last rewrite, except that a calculation another
// program recalculated (one of this program's expressions with another answer or
// message) takes the place of this program's version instead of standing beside it, and
// so does one another program gave a new expression (a correction: the corrections file,
// the session log's name with the extension ".kcr", tells which line became which
// expression). The session log is kept within the bound a start reads whole: a write that would take it
// beyond leaves out its oldest lines. A session file that is a symbolic link, or belongs
// to another user, is never opened (Refused). A write that failed leaves no part of a
// line behind, and the next write makes the whole file match the log again.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "log/log_lines.h"
#include "log/log_tables.h"
#include "log/session_log.h"
#include "files/varsfile.h"

namespace kc {

// The most of the session log's end that a start reads: room for a million typical lines
// (about 20 MB). A longer file is restored in part and set aside.
inline constexpr size_t kSessionRestoreMax = size_t(32) << 20;
// A session file's name with this is the file as a step writes it (WriteStep).
inline constexpr char kStepSuffix[] = ".new";
// The corrections file: "KCFIXES1" (8 bytes), then one entry of 24 bytes per correction,
// the oldest first, little-endian: the hash of the line corrected, that of its expression
// and that of the new expression. Only its newest kCorrectionsMax entries are kept.
inline constexpr std::string_view kCorrectionsMagic = "KCFIXES1";
inline constexpr size_t kCorrectionSize = 24;
inline constexpr size_t kCorrectionsMax = 256;
// The most session logs kept aside ("session-1.kcl" to "session-8.kcl").
inline constexpr int kSetAsideMax = 8;

class TSessionFiles {
 public:
  // The tables file is the session log's name with the extension ".kct".
  TSessionFiles(std::string logPath, std::string varsPath);

  // The three files' bytes (none: no file) and what this program knows of the session
  // log, as at one moment, to be put back whole (session_image.cpp).
  struct TImage;
  // The files as they are now; false when one of them cannot be read whole or is refused.
  bool TakeImage(TImage& out);
  // Puts the files back byte for byte as image holds them (a file that was not there is
  // removed), as one step as WriteStep writes one, provided the session log is still as
  // this program left it (EBUSY when another program wrote to it since). On a failure
  // before the log is back every file stays as it is. errno or 0.
  int PutBack(const TImage& image);

  const std::string& LogPath() const { return logPath_; }
  const std::string& VarsPath() const { return varsPath_; }
  const std::string& TablesPath() const { return tablesPath_; }
  const std::string& CorrectionsPath() const { return correctionsPath_; }

  // Appends the lines [first, last] of log, each with one write of its own, so that a line
  // shown is a line kept even if the program is killed right after; a last line of the
  // file without its line end gets one first. A line that cannot be written whole is taken
  // back out of the file. After an earlier failure, or when the file would grow beyond
  // KeepBound(), the whole log is written instead. The folder is made when missing. errno
  // of the first failure, or 0.
  int AppendLines(const TLogLines& log, size_t first, size_t last);
  // Replaces the session log with every line of log, followed by the lines other
  // programs added to it; beyond KeepBound() bytes the oldest lines are left out, down to
  // three quarters of it. errno or 0.
  int RewriteLog(const TLogLines& log);
  // The lines that other programs added to the session log since this program last read
  // or wrote it, into added: those its own last rewrite kept after its lines, those they
  // appended, or, when another program replaced the file, every line of it that this
  // program neither showed nor wrote (a newer version of one of its calculations takes
  // that line's place at its next rewrite instead). They count as shown from now on.
  // errno or 0.
  int FollowLog(TLogText& added);
  // Which session file a write failed on.
  enum class TSessionFile : uint8_t { None, Log, Vars, Tables };
  struct TStepResult {
    int Error = 0;  // errno of the first failure, or 0
    TSessionFile Failed = TSessionFile::None;
    bool Done = false;  // the session log was replaced (a later failure left a file behind)
  };
  // Replaces the session log as RewriteLog does, the variables file with *vars (unless
  // null) and the tables file with log's tables as one step: each is first written whole
  // beside its file (its name and ".new"), then the log's takes its place (the step is
  // done), then the others'. Should the program end on the way, the next read of the
  // session files finds them all as they were or all as they were to be. On a failure
  // before the log is replaced every file stays as it was.
  // A line given a new expression by the step: its text before and after.
  struct TCorrection {
    std::string_view Before, After;
  };
  // With a correction, the corrections file gains its entry in the same step (written
  // beside its file first, and in place once the log is), so that the other programs'
  // merges put the corrected line in the place of the old one.
  TStepResult WriteStep(const TLogLines& log, const VarsImage* vars, const TCorrection* correction = nullptr);
  // Called with 1, 2, ... after each write and rename of a step or a put back (tests end
  // the program there).
  void SetStepHook(std::function<void(int)> hook) { stepHook_ = std::move(hook); }
  // Replaces the variables file with image; errno or 0.
  int SaveVars(const VarsImage& image);
  // Replaces the variables file with what update makes of it as it is now (nullptr when
  // it is missing or not a variables file's 5153 bytes), read and written under the
  // folder's lock, so that no other program writes in between; errno or 0.
  int UpdateVars(const std::function<VarsImage(const VarsImage* now)>& update);
  // Replaces the tables file with log's tables (those of the lines the session log holds);
  // errno or 0.
  int SaveTables(const TLogLines& log);

  // The newest lines of the session log (at most kLogLinesMax from its last
  // RestoreBound() bytes).
  TSessionRead ReadLog(TLogText& out);
  // The saved variable table into e; a file of any other size than 5153 bytes, or a
  // damaged one, is refused whole and e stays as it was.
  TVarsRead ReadVars(TCalcEngine& e);
  // The saved tables; false when the file is there but cannot be read or is damaged (out
  // then holds an empty start table and no loads, as for a missing file).
  bool ReadTables(TLogTables& out);

  // Marks the start of a restore in the folder; false when the restore of an earlier run
  // of the program never finished (it ended on the way), which is forgotten now.
  bool BeginRestore();
  // The restore is over (the window shows its lines).
  void EndRestore();
  // Moves the session log aside under a free name ("session-1.kcl", "session-2.kcl", ...,
  // at most kSetAsideMax of them: when all are taken, the oldest log set aside gives way)
  // that no later write touches; the new name without its folder, or "" when it could not
  // be moved (or there was no file).
  std::string SetLogAside();

  // A session file was a symbolic link or another user's: it has not been opened (by the
  // last call, by any call, the session log).
  bool RefusedNow() const { return refusedNow_; }
  bool Refused() const { return refused_; }
  bool LogRefused() const { return logRefused_; }
  // The row of log that is the session log's first line: the rows before it were left
  // out at the last rewrite (beyond KeepBound()).
  size_t FileFrom() const { return fileFrom_; }
  // A write has failed since the file last matched the log.
  bool Stale() const { return stale_; }
  // How much of the session log's end a restore reads (tests set less).
  size_t RestoreBound() const { return restoreBound_; }
  void SetRestoreBound(size_t bytes) { restoreBound_ = bytes; }
  // How long the session log may grow (tests set less; never more than a start reads).
  size_t KeepBound() const { return keepBound_; }
  void SetKeepBound(size_t bytes) { keepBound_ = bytes; }

 private:
  // Where and how long the session log was when this program last wrote or read it.
  struct TMark {
    dev_t Dev = 0;
    ino_t Ino = 0;
    off_t Size = -1;  // -1: no file
    bool operator==(const TMark&) const = default;
  };
  // The text a rewrite of log writes (merged with the file as other programs left it),
  // and how many of its oldest lines it leaves out.
  std::string ComposeLog(const TLogLines& log, size_t& dropped);
  // The session log holds log's lines from row dropped on, as written just now.
  void Written(const TLogLines& log, size_t dropped);
  // A step that a program ended in the middle of: undone (the log still staged) or
  // finished. The locked form holds the folder's lock already.
  void FinishStep();
  void FinishStepLocked();
  void Stepped(int step) {
    if (stepHook_) stepHook_(step);
  }
  // A line as this program remembers it: its hash, and that of its expression when it is
  // a calculation (else 0).
  struct TOwnLine {
    uint64_t Line = 0;
    uint64_t Expression = 0;
  };
  static TOwnLine OwnLine(std::string_view line);
  // One entry of the corrections file.
  struct TFix {
    uint64_t Line = 0, From = 0, To = 0;
  };
  // The corrections file's entries (none when it is missing, refused or damaged).
  std::vector<TFix> ReadFixes();
  TMark MarkNow() const;
  // The bytes of the file at path (none when it is missing); false when it cannot be read
  // whole or is refused.
  bool ReadOwnFile(const std::string& path, std::optional<std::vector<uint8_t>>& out);
  // 0, or the errno that refuses path (ELOOP for a link, EPERM for another user's file).
  int CheckOwn(const std::string& path);
  // Remembers a refusal of path when error is one (IsOwnFileRefusal); returns error.
  int NoteRefusal(const std::string& path, int error);
  // This program's lines are log's from row from on (those before are in no file).
  void RememberOwn(const TLogLines& log, size_t from = 0);
  // Sorts the lines of the session log as another program left it: this program's, newer
  // versions of them, and the other programs' lines.
  void MergeFile(const TLogText& file);
  // The text of a rewrite: log's lines, each in its newest version, then the others'.
  std::string MergedText(const TLogLines& log);
  // Replaces the file at path (a session file of this user's, its folder made when
  // missing) with bytes; errno or 0.
  int ReplaceOwnFile(const std::string& path, std::span<const uint8_t> bytes);

  std::string logPath_;
  std::string varsPath_;
  std::string tablesPath_;
  std::string correctionsPath_;
  std::string markerPath_;
  size_t restoreBound_ = kSessionRestoreMax;
  size_t keepBound_ = kSessionRestoreMax;
  size_t fileFrom_ = 0;
  std::function<void(int)> stepHook_;
  bool refused_ = false;     // some session file was refused
  bool refusedNow_ = false;  // by the last call
  bool logRefused_ = false;  // the session log was: it is left alone
  bool stale_ = false;      // the file may differ from the log: the next write writes it whole
  TMark known_;             // the file as this program left it
  std::vector<TOwnLine> own_;  // the lines this program showed or wrote since its last rewrite
  TLogText others_;         // the lines of other programs kept at the last rewrite
  TLogText versions_;       // other programs' newer versions of this program's lines,
  std::vector<uint64_t> versionOf_;  // and the hash of the line each one replaces
  std::vector<uint64_t> pending_;  // lines appended after another program's (hashes), not yet followed
};

struct TSessionFiles::TImage {
  std::optional<std::vector<uint8_t>> Log, Vars, Tables;
  bool LogAsLeft = false;  // the session log was as this program had left it
  TMark Known;
  std::vector<TOwnLine> Own;
  TLogText Others, Versions;
  std::vector<uint64_t> VersionOf;
  size_t FileFrom = 0;
  bool Stale = false;
};

}  // namespace kc
