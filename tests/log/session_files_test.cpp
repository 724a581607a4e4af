// SPDX-License-Identifier: GPL-3.0-or-later
// The session files as several programs and a failing disk leave them: a write that
// fails leaves no part of a line and the next write makes the file match the log again;
// three programs on one folder keep each other's lines through their rewrites; links and
// other users' files are left alone; an unfinished restore is noticed at the next start,
// and a log is set aside under a free name.
#include "log/session_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/cli/cli_support.h"

namespace {

using Lines = std::vector<std::string>;

// One program: its log (the window's lines) and its session files, changed as the window
// changes them.
struct TProgram {
  explicit TProgram(const std::string& dir) : Files(dir + "/session.kcl", dir + "/session.kcv") {}
  void Restore() {
    kc::TLogText text;
    ASSERT_EQ(Files.ReadLog(text).Status, kc::LogRead::Ok);
    Log.Assign(std::move(text));
  }
  int Add(const std::string& line) {
    Log.Append(line);
    return Files.AppendLines(Log, Log.Count() - 1, Log.Count() - 1);
  }
  int Remove(size_t row) {
    Log.Remove(row);
    return Files.RewriteLog(Log);
  }
  int Clear() {
    Log.Clear();
    return Files.RewriteLog(Log);
  }
  kc::TSessionFiles Files;
  kc::TLogLines Log;
};

Lines FileLines(const std::string& path) {
  kc::TLogText text;
  kc::ReadSessionLog(path, 1000000, size_t(1) << 30, text);
  Lines lines;
  for (size_t i = 0; i < text.Count(); ++i) lines.emplace_back(text.Line(i));
  return lines;
}

// Runs f in a child process whose files may grow to at most limit bytes until f calls
// Unlimit; f's result is the child's exit code.
int WithFileSizeLimit(rlim_t limit, const std::function<int()>& f) {
  return kctest::RunInChildren(1, [&](int) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit r{};
    ::getrlimit(RLIMIT_FSIZE, &r);
    r.rlim_cur = limit;
    ::setrlimit(RLIMIT_FSIZE, &r);
    return f();
  })[0];
}

void Unlimit() {
  rlimit r{};
  ::getrlimit(RLIMIT_FSIZE, &r);
  r.rlim_cur = r.rlim_max;
  ::setrlimit(RLIMIT_FSIZE, &r);
}

// A write that fails part way (the file may not grow beyond Limit bytes), then one that
// succeeds.
struct TFailCase {
  const char* Name;
  rlim_t Limit;
  std::function<int(TProgram&)> Failing;  // must fail
  std::string After;                      // the line added once the disk takes it again
  std::string FileAfterFailure;
  Lines FileAtEnd;
  friend void PrintTo(const TFailCase& c, std::ostream* os) { *os << c.Name; }
};

class SessionFailedWrite : public testing::TestWithParam<TFailCase> {};

TEST_P(SessionFailedWrite, LeavesNoPartOfALineAndTheNextWriteMatchesTheLog) {
  const TFailCase& c = GetParam();
  kctest::TempDir dir;
  const std::string path = dir.Path("session.kcl");
  kctest::WriteAll(path, "1+1=2\r\n5+5=10\r\n");
  const int code = WithFileSizeLimit(c.Limit, [&] {
    TProgram p(dir.Dir());
    p.Restore();
    if (c.Failing(p) == 0) return 1;
    if (kctest::ReadAll(path) != c.FileAfterFailure) return 2;
    Unlimit();
    if (p.Add(c.After) != 0) return 3;
    Lines log;
    p.Log.ForEach(0, p.Log.Count(), [&](size_t, std::string_view l) { log.emplace_back(l); });
    return FileLines(path) == log ? 0 : 4;
  });
  EXPECT_EQ(code, 0) << "1: did not fail, 2: file after the failure, 3: later write failed, 4: file is not the log";
  EXPECT_EQ(FileLines(path), c.FileAtEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Session, SessionFailedWrite,
    testing::Values(
        // A full disk tears the line: "12" must not stay to run into the next line.
        TFailCase{"append_on_a_full_disk", 17, [](TProgram& p) { return p.Add("123456789+1=123456790"); },
                  "2+2=4", "1+1=2\r\n5+5=10\r\n", {"1+1=2", "5+5=10", "123456789+1=123456790", "2+2=4"}},
        // A rewrite that failed: the next line must not go after the lines cleared.
        TFailCase{"rewrite_that_failed", 4, [](TProgram& p) { return p.Remove(0); }, "3+3=6",
                  "1+1=2\r\n5+5=10\r\n", {"5+5=10", "3+3=6"}}),
    [](const testing::TestParamInfo<TFailCase>& info) { return std::string(info.param.Name); });

// Three programs on one folder, all started from the same earlier session: each one's
// rewrites keep the lines the others added, and take away only what it removed itself.
TEST(SessionPrograms, ThreeProgramsKeepEachOthersLinesThroughRewrites) {
  kctest::TempDir dir;
  const std::string path = dir.Path("session.kcl");
  kctest::WriteAll(path, "1+1=2\r\n");
  TProgram a(dir.Dir()), b(dir.Dir()), c(dir.Dir());
  a.Restore();
  b.Restore();
  c.Restore();
  ASSERT_EQ(a.Add("a=1"), 0);
  ASSERT_EQ(b.Add("b=1"), 0);
  ASSERT_EQ(c.Add("c=1"), 0);
  ASSERT_EQ(a.Add("a=2"), 0);
  ASSERT_EQ(a.Clear(), 0);  // Ctrl+L in A
  EXPECT_EQ(FileLines(path), (Lines{"b=1", "c=1"}));
  ASSERT_EQ(b.Remove(1), 0);  // Shift+Del of "b=1" in B, which still shows the old line
  EXPECT_EQ(FileLines(path), (Lines{"1+1=2", "c=1"}));
  ASSERT_EQ(c.Add("c=2"), 0);
  ASSERT_EQ(a.Add("a=3"), 0);
  // A loaded log replaces C's lines (the earlier session's among them); A's stay.
  c.Log.Assign({});
  c.Log.Append("loaded=1");
  ASSERT_EQ(c.Files.RewriteLog(c.Log), 0);
  EXPECT_EQ(FileLines(path), (Lines{"loaded=1", "a=3"}));
  ASSERT_EQ(b.Add("b=2"), 0);
  ASSERT_EQ(a.Remove(0), 0);  // A removes its own line
  EXPECT_EQ(FileLines(path), (Lines{"loaded=1", "b=2"}));
}

// The same with processes: three of them add lines while the others rewrite.
TEST(SessionPrograms, ProcessesRewritingAtOnceLoseNoLineOfTheOthers) {
  kctest::TempDir dir;
  const std::string path = dir.Path("session.kcl");
  constexpr int kProcesses = 3, kLines = 200;
  const std::vector<int> codes = kctest::RunInChildren(kProcesses, [&](int n) {
    TProgram p(dir.Dir());
    // Each adds its lines and after every tenth removes its line "x" again.
    for (int i = 0; i < kLines; ++i) {
      if (p.Add("p" + std::to_string(n) + "_" + std::to_string(i)) != 0) return 1;
      if (i % 10 == 0 && (p.Add("x") != 0 || p.Remove(p.Log.Count() - 1) != 0)) return 2;
    }
    return 0;
  });
  EXPECT_EQ(codes, std::vector<int>(kProcesses, 0));
  Lines lines = FileLines(path);
  std::sort(lines.begin(), lines.end());
  Lines expected;
  for (int n = 0; n < kProcesses; ++n)
    for (int i = 0; i < kLines; ++i) expected.push_back("p" + std::to_string(n) + "_" + std::to_string(i));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(lines, expected);
}

// Programs on one folder that recalculate the lines they share: each rewrite keeps one
// version of every line, the newest, whether the program rewriting recalculated too or
// only removed a line of its own.
TEST(SessionPrograms, ARecalculatedLineReplacesItsOldVersion) {
  kctest::TempDir dir;
  const std::string path = dir.Path("session.kcl");
  kctest::WriteAll(path, "DIM X  [Declared]\r\nX=1  [X=1]\r\nX+1=2\r\nX*5=5\r\nsaved\r\n");
  TProgram a(dir.Dir()), b(dir.Dir()), c(dir.Dir());
  a.Restore();
  b.Restore();
  c.Restore();
  // A recalculation (in another base, say): the answers from row 2 on in a new version.
  const auto recalculate = [](TProgram& p, const std::string& v) {
    kc::TLogText text;
    for (const std::string& l : {"X+1=" + v, "X*5=" + v, std::string("saved")}) text.Add(l);
    p.Log.Replace(2, std::move(text), {});
    return p.Files.RewriteLog(p.Log);
  };
  const auto file = [](const std::string& v) {
    return Lines{"DIM X  [Declared]", "X=1  [X=1]", "X+1=" + v, "X*5=" + v, "saved", "a=1"};
  };
  ASSERT_EQ(a.Add("a=1"), 0);
  ASSERT_EQ(recalculate(a, "2h"), 0);
  ASSERT_EQ(recalculate(b, "10b"), 0);
  EXPECT_EQ(FileLines(path), file("10b"));
  // C only removes a line it added: the lines it shares with the others stay in their
  // newest version, also at its next rewrite.
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(c.Add("c=1"), 0);
    ASSERT_EQ(c.Remove(c.Log.Count() - 1), 0);
    EXPECT_EQ(FileLines(path), file("10b")) << i;
  }
  // A, whose version is older now, recalculates again: its new version replaces B's.
  ASSERT_EQ(recalculate(a, "2o"), 0);
  EXPECT_EQ(FileLines(path), file("2o"));
  // Rounds of all three do not make the file grow.
  for (int round = 0; round < 5; ++round)
    for (TProgram* p : {&a, &b, &c}) ASSERT_EQ(recalculate(*p, std::to_string(round) + (p == &a ? "a" : p == &b ? "b" : "c")), 0);
  EXPECT_EQ(FileLines(path), file("4c"));
}

// A line whose expression another program corrected (and recalculated from there) takes
// the place of the old one at a rewrite, also after corrections one upon another that the
// program rewriting never saw, and after a recalculation of the corrected line; a line
// that was only removed stays where it was.
TEST(SessionPrograms, ACorrectedLineReplacesItsOldVersion) {
  kctest::TempDir dir;
  const std::string path = dir.Path("session.kcl");
  kctest::WriteAll(path, "X=1  [X=1]\r\nX+1=2\r\nX*5=5\r\nX-1=0\r\n");
  TProgram a(dir.Dir()), b(dir.Dir());
  a.Restore();
  b.Restore();
  // B gives row 1 a new expression (and its answer): the log, its tables and the
  // variables as one step, as the window writes a correction.
  const auto correct = [&b](const std::string& line, bool named = true) {
    const std::string before(b.Log.Line(1));
    kc::TLogText text;
    text.Add(line);
    b.Log.Replace(1, std::move(text), {});
    const kc::TSessionFiles::TCorrection correction{before, b.Log.Line(1)};
    const kc::VarsImage vars{};
    return b.Files.WriteStep(b.Log, &vars, named ? &correction : nullptr).Error;
  };
  // A rewrites (a line of its own added and removed).
  const auto rewrite = [&a] {
    ASSERT_EQ(a.Add("a=1"), 0);
    ASSERT_EQ(a.Remove(a.Log.Count() - 1), 0);
  };
  const auto file = [](const std::string& row1) { return Lines{"X=1  [X=1]", row1, "X*5=5", "X-1=0"}; };
  ASSERT_EQ(correct("X+2=3"), 0);
  rewrite();
  EXPECT_EQ(FileLines(path), file("X+2=3"));
  // Two corrections before A's next rewrite, and then one recalculated without a new
  // expression: the newest version, once.
  ASSERT_EQ(correct("X+3=4"), 0);
  ASSERT_EQ(correct("X+4=5"), 0);
  ASSERT_EQ(correct("X+4=101b", false), 0);
  rewrite();
  EXPECT_EQ(FileLines(path), file("X+4=101b"));
  // A follows the file and rewrites again: nothing doubles.
  kc::TLogText added;
  ASSERT_EQ(a.Files.FollowLog(added), 0);
  rewrite();
  rewrite();
  EXPECT_EQ(FileLines(path), file("X+4=101b"));
  // B removes a line (no correction): A's rewrite keeps A's line where it was.
  ASSERT_EQ(b.Remove(3), 0);
  rewrite();
  EXPECT_EQ(FileLines(path), file("X+4=101b"));
  // B again, with its own view of the file: its lines stay as they are.
  ASSERT_EQ(b.Add("b=1"), 0);
  ASSERT_EQ(b.Remove(b.Log.Count() - 1), 0);
  EXPECT_EQ(FileLines(path), file("X+4=101b"));
}

// The session log stays within the bound a start reads whole: appends beyond it write the
// newest lines anew, and the other programs' lines among them stay.
TEST(SessionBound, AppendsBeyondTheBoundKeepTheNewestLines) {
  kctest::TempDir dir;
  const std::string path = dir.Path("session.kcl");
  TProgram a(dir.Dir()), b(dir.Dir());
  a.Files.SetKeepBound(200);
  b.Files.SetKeepBound(200);
  for (int i = 0; i < 40; ++i) {
    ASSERT_EQ(a.Add("a" + std::to_string(i) + "=1"), 0);
    if (i % 10 == 0) {
      ASSERT_EQ(b.Add("b" + std::to_string(i) + "=1"), 0);
    }
    ASSERT_LE(kctest::ReadAll(path).size(), 200u) << i;
  }
  // A's newest lines, one after the other up to the last, and B's newest.
  const auto newest = [&] {
    Lines lines = FileLines(path), mine;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(mine), [](const std::string& l) { return l[0] == 'a'; });
    EXPECT_NE(std::find(lines.begin(), lines.end(), "b30=1"), lines.end());
    EXPECT_GE(mine.size(), 3u);
    for (size_t i = 0; i < mine.size(); ++i) EXPECT_EQ(mine[i], "a" + std::to_string(40 - mine.size() + i) + "=1");
  };
  newest();
  // A rewrite of a log longer than the bound writes its newest lines.
  ASSERT_EQ(a.Remove(0), 0);
  EXPECT_LE(kctest::ReadAll(path).size(), 200u);
  newest();
}

// The tables of a log whose oldest lines the file left out name the rows of the file.
TEST(SessionBound, TablesCountTheRowsOfTheFile) {
  kctest::TempDir dir;
  TProgram p(dir.Dir());
  p.Files.SetKeepBound(100);
  kc::VarsImage table{};
  table[0] = 1;
  for (int i = 0; i < 20; ++i) p.Log.Append(std::to_string(i) + "+0=" + std::to_string(i));
  p.Log.Append("loaded", nullptr, &table);
  p.Log.Append("20+0=20");
  ASSERT_EQ(p.Files.RewriteLog(p.Log), 0);
  ASSERT_EQ(p.Files.SaveTables(p.Log), 0);
  const Lines lines = FileLines(dir.Path("session.kcl"));
  ASSERT_LT(lines.size(), 22u);
  EXPECT_EQ(p.Files.FileFrom(), 22 - lines.size());
  kc::TLogTables tables;
  ASSERT_TRUE(p.Files.ReadTables(tables));
  ASSERT_EQ(tables.Loaded.size(), 1u);
  EXPECT_EQ(lines[tables.Loaded[0].first], "loaded");
  EXPECT_EQ(tables.Loaded[0].second, table);
  EXPECT_EQ(tables.Start, kc::VarsImage{});
}

// The lines left out declared and assigned a variable: the file's tables start from the
// variables before its first line, so that a recalculation after a restart still finds it.
TEST(SessionBound, TheTablesStartFromTheVariablesBeforeTheFilesFirstLine) {
  kctest::TempDir dir;
  TProgram p(dir.Dir());
  p.Files.SetKeepBound(100);
  for (const char* line : {"DIM A  [Объявлено]", "A=5  [Присвоено A=5]"}) p.Log.Append(line);
  for (int i = 0; i < 20; ++i) p.Log.Append("A*" + std::to_string(i) + "=" + std::to_string(5 * i));
  ASSERT_EQ(p.Files.RewriteLog(p.Log), 0);
  ASSERT_EQ(p.Files.SaveTables(p.Log), 0);
  ASSERT_GT(p.Files.FileFrom(), 2u);
  kc::TLogTables tables;
  ASSERT_TRUE(p.Files.ReadTables(tables));
  kc::TCalcEngine e;
  kc::EngineInit(e);
  ASSERT_EQ(kc::DecodeVars(tables.Start, e), kc::VarsLoad::Ok);
  kc::CalcExpression(e, "A", false);
  EXPECT_EQ(std::string(e.ResultText.View()), "5");
}

// A log over the bound of a start, restored as the window restores one: set aside once,
// then kept within the bound, so that the starts after it, even with lines added at each,
// restore it whole.
TEST(SessionBound, ALogKeptAtTheBoundIsNotSetAsideAgain) {
  kctest::TempDir dir;
  const std::string path = dir.Path("session.kcl");
  std::string file;
  for (int i = 0; file.size() <= kc::kSessionRestoreMax + 1000; ++i)
    file += std::to_string(1000000 + i) + "*1+0.000000000000000000000000000000000000001=" + std::to_string(1000000 + i) + "\r\n";
  kctest::WriteAll(path, file);
  for (int start = 0; start < 4; ++start) {
    TProgram p(dir.Dir());
    ASSERT_TRUE(p.Files.BeginRestore());
    kc::TLogText text;
    const kc::TSessionRead read = p.Files.ReadLog(text);
    ASSERT_EQ(read.Status, kc::LogRead::Ok);
    EXPECT_EQ(read.Partial, start == 0) << start;
    p.Log.Assign(std::move(text));
    if (read.Partial) {
      ASSERT_EQ(p.Files.SetLogAside(), "session-1.kcl");
      ASSERT_EQ(p.Files.RewriteLog(p.Log), 0);
    }
    ASSERT_EQ(p.Add("Лог сеанса восстановлен не весь"), 0);
    ASSERT_EQ(p.Add("2+2=4"), 0);
    p.Files.EndRestore();
    EXPECT_LE(kctest::ReadAll(path).size(), kc::kSessionRestoreMax) << start;
  }
  EXPECT_EQ(::access(dir.Path("session-2.kcl").c_str(), F_OK), -1);
}

// Logs set aside again and again: never more than kSetAsideMax files, the oldest giving
// way; a name taken by something else is left alone.
TEST(SessionRestore, LogsSetAsideAreBoundedAndTheOldestGivesWay) {
  kctest::TempDir dir;
  const std::string path = dir.Path("session.kcl");
  ASSERT_EQ(::mkdir(dir.Path("session-3.kcl").c_str(), 0700), 0);
  TProgram p(dir.Dir());
  for (int i = 1; i <= 12; ++i) {
    kctest::WriteAll(path, "log " + std::to_string(i) + "\r\n");
    const timespec times[2] = {{1000 + i, 0}, {1000 + i, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    EXPECT_NE(p.Files.SetLogAside(), "") << i;
  }
  // Logs 1 to 7 went to session-1, -2, -4 ... -8; 8 to 12 took the places of 1 to 5.
  const Lines expected = {"log 8", "log 9", "", "log 10", "log 11", "log 12", "log 6", "log 7"};
  for (int n = 1; n <= kc::kSetAsideMax; ++n) {
    const std::string aside = dir.Path("session-" + std::to_string(n) + ".kcl");
    if (n == 3) continue;
    EXPECT_EQ(FileLines(aside), Lines{expected[size_t(n - 1)]}) << n;
  }
  struct stat st{};
  EXPECT_EQ(::stat(dir.Path("session-3.kcl").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(::access(dir.Path("session-9.kcl").c_str(), F_OK), -1);
}

// A step of several session files that the program ended at each of its writes and
// renames in turn: the next start finds the files all as they were or all as they were
// to be, and nothing staged left over. Two steps: a recalculation (an answer and the
// variables new) and a load of the variables (its report with its table, the variables).
TEST(SessionStep, AProgramEndedAtAnyStepLeavesTheFilesAllOldOrAllNew) {
  using Files = std::vector<std::string>;
  kc::VarsImage before{}, after{};
  after[0] = 1;
  after[kc::VarEntryOffset(1)] = 1;
  after[kc::VarEntryOffset(1) + kc::kVarNameOffset] = 'X';
  const struct {
    const char* Name;
    std::function<void(kc::TLogLines&)> Change;
  } cases[] = {
      {"recalculation",
       [](kc::TLogLines& log) {
         kc::TLogText text;
         text.Add("X+1=10b");
         log.Replace(2, std::move(text), {});
       }},
      {"load", [&after](kc::TLogLines& log) { log.Append("loaded", nullptr, &after); }},
  };
  for (const auto& c : cases) {
    // The files before: a log, its tables and the variables, written by a step too.
    const auto start = [&](const std::string& dir) {
      TProgram p(dir);
      for (const char* line : {"DIM X  [Declared]", "X=1  [X=1]", "X+1=2"}) p.Log.Append(line);
      return p.Files.WriteStep(p.Log, &before).Error;
    };
    const auto files = [](kctest::TempDir& dir) {
      Files bytes;
      for (const char* name : {"session.kcl", "session.kcv", "session.kct"})
        bytes.push_back(::access(dir.Path(name).c_str(), F_OK) == 0 ? kctest::ReadAll(dir.Path(name)) : "none");
      return bytes;
    };
    // The step, ended at step stop (0: never).
    const auto change = [&](const std::string& dir, int stop) {
      return kctest::RunInChildren(1, [&](int) {
        TProgram p(dir);
        p.Restore();
        c.Change(p.Log);
        p.Files.SetStepHook([stop](int step) {
          if (step == stop) ::_exit(99);
        });
        return p.Files.WriteStep(p.Log, &after).Error == 0 ? 0 : 1;
      })[0];
    };
    kctest::TempDir oldDir, newDir;
    ASSERT_EQ(start(oldDir.Dir()), 0);
    ASSERT_EQ(start(newDir.Dir()), 0);
    ASSERT_EQ(change(newDir.Dir(), 0), 0);
    const Files old = files(oldDir), changed = files(newDir);
    ASSERT_NE(old, changed);
    int olds = 0, news = 0, stop = 1;
    for (;; ++stop) {
      kctest::TempDir dir;
      ASSERT_EQ(start(dir.Dir()), 0);
      const int code = change(dir.Dir(), stop);
      // The next start: its first read finishes or undoes the step.
      TProgram next(dir.Dir());
      kc::TLogText text;
      ASSERT_TRUE(next.Files.BeginRestore());
      next.Files.ReadLog(text);
      const Files now = files(dir);
      EXPECT_TRUE(now == old || now == changed) << c.Name << ", ended at step " << stop;
      olds += now == old;
      news += now == changed;
      for (const char* name : {"session.kcl.new", "session.kcv.new", "session.kct.new"})
        EXPECT_EQ(::access(dir.Path(name).c_str(), F_OK), -1) << c.Name << ", ended at step " << stop << ": " << name;
      if (code == 0) break;  // no step left to end at
      ASSERT_EQ(code, 99) << c.Name;
    }
    EXPECT_EQ(stop, 7) << c.Name << ": three files staged, moved in three renames";
    EXPECT_GT(olds, 0) << c.Name;
    EXPECT_GT(news, 1) << c.Name;
  }
}

// A recalculation taken back (the files as they were before it put back) by a program
// ended at each write and rename of the put back in turn: the next start finds the files
// all as the recalculation left them or all as before it, byte for byte, nothing staged.
TEST(SessionStep, APutBackEndedAtAnyStepLeavesTheFilesAllOldOrAllNew) {
  using Files = std::vector<std::string>;
  kc::VarsImage before{}, after{};
  after[0] = 1;
  after[kc::VarEntryOffset(1)] = 1;
  after[kc::VarEntryOffset(1) + kc::kVarNameOffset] = 'X';
  const auto files = [](kctest::TempDir& dir) {
    Files bytes;
    for (const char* name : {"session.kcl", "session.kcv", "session.kct"})
      bytes.push_back(::access(dir.Path(name).c_str(), F_OK) == 0 ? kctest::ReadAll(dir.Path(name)) : "none");
    return bytes;
  };
  // The files before, the recalculation, and its put back ended at step stop (0: never,
  // -1: no put back at all).
  const auto run = [&](const std::string& dir, int stop) {
    return kctest::RunInChildren(1, [&](int) {
      TProgram p(dir);
      for (const char* line : {"DIM X  [Declared]", "X=1  [X=1]", "X+1=2"}) p.Log.Append(line);
      p.Log.SetTable(2, after);
      if (p.Files.WriteStep(p.Log, &before).Error != 0) return 1;
      kc::TSessionFiles::TImage image;
      if (!p.Files.TakeImage(image)) return 2;
      kc::TLogText text;
      text.Add("X+1=10b");
      p.Log.Replace(2, std::move(text), {});
      if (p.Files.WriteStep(p.Log, &after).Error != 0) return 3;
      if (stop < 0) return 0;
      p.Files.SetStepHook([stop](int step) {
        if (step == stop) ::_exit(99);
      });
      return p.Files.PutBack(image) == 0 ? 0 : 4;
    })[0];
  };
  kctest::TempDir oldDir, newDir;
  ASSERT_EQ(run(oldDir.Dir(), 0), 0);
  ASSERT_EQ(run(newDir.Dir(), -1), 0);
  const Files old = files(oldDir), changed = files(newDir);
  ASSERT_NE(old, changed);
  int olds = 0, news = 0, stop = 1;
  for (;; ++stop) {
    kctest::TempDir dir;
    const int code = run(dir.Dir(), stop);
    TProgram next(dir.Dir());
    kc::TLogText text;
    ASSERT_TRUE(next.Files.BeginRestore());
    next.Files.ReadLog(text);
    const Files now = files(dir);
    EXPECT_TRUE(now == old || now == changed) << "ended at step " << stop;
    olds += now == old;
    news += now == changed;
    for (const char* name : {"session.kcl.new", "session.kcv.new", "session.kct.new"})
      EXPECT_EQ(::access(dir.Path(name).c_str(), F_OK), -1) << "ended at step " << stop << ": " << name;
    if (code == 0) break;
    ASSERT_EQ(code, 99);
  }
  EXPECT_EQ(stop, 7) << "three files staged, moved in three renames";
  EXPECT_GT(olds, 1);
  EXPECT_GT(news, 0);
}

// A program ended once its log had taken its place, its variables still staged; another
// program then saves its variables: the staged table never takes the place of that newer
// one.
TEST(SessionStep, AHalfDoneStepNeverReplacesANewerFile) {
  kctest::TempDir dir;
  kc::VarsImage staged{}, newer{};
  staged[0] = 1;
  newer[0] = 2;
  TProgram running(dir.Dir());
  running.Log.Append("1+1=2");
  ASSERT_EQ(running.Files.WriteStep(running.Log, nullptr).Error, 0);
  const int code = kctest::RunInChildren(1, [&](int) {
    TProgram p(dir.Dir());
    p.Restore();
    p.Log.Append("loaded", nullptr, &staged);
    p.Files.SetStepHook([](int step) {
      if (step == 4) ::_exit(99);  // the log renamed, the variables not yet
    });
    return p.Files.WriteStep(p.Log, &staged).Error;
  })[0];
  ASSERT_EQ(code, 99);
  ASSERT_EQ(::access(dir.Path("session.kcv.new").c_str(), F_OK), 0);
  ASSERT_EQ(running.Files.SaveVars(newer), 0);
  TProgram next(dir.Dir());
  kc::TLogText text;
  next.Files.ReadLog(text);
  EXPECT_EQ(kctest::ReadAll(dir.Path("session.kcv")), std::string(newer.begin(), newer.end()));
  EXPECT_EQ(::access(dir.Path("session.kcv.new").c_str(), F_OK), -1);
}

// Session files planted by someone else: a link to the user's own file, or a file of
// another user. Nothing is read from them or written to them.
struct TPlantCase {
  const char* Name;
  const char* File;  // the session file planted
  bool Link;         // a symbolic link to a file of the user's (else a file of another user)
};

class SessionPlanted : public testing::TestWithParam<TPlantCase> {};

TEST_P(SessionPlanted, IsRefusedAndLeftAlone) {
  const TPlantCase& c = GetParam();
  kctest::TempDir dir;
  const std::string victim = dir.Path("private.kcl"), planted = dir.Path(c.File);
  kctest::WriteAll(victim, "secret=1\r\n");
  if (c.Link) {
    ASSERT_EQ(::symlink(victim.c_str(), planted.c_str()), 0);
  } else {
    kctest::WriteAll(planted, "secret=1\r\n");
    if (::chown(planted.c_str(), ::geteuid() + 1, ::getegid()) != 0) GTEST_SKIP() << "files of another user need root";
  }
  TProgram p(dir.Dir());
  kc::TLogText text;
  kc::TCalcEngine engine{};
  kc::TLogTables tables;
  p.Files.ReadLog(text);
  p.Files.ReadVars(engine);
  p.Files.ReadTables(tables);
  EXPECT_EQ(text.Count(), 0u);
  EXPECT_TRUE(p.Files.Refused());
  p.Log.Append("x=1");
  p.Files.AppendLines(p.Log, 0, 0);
  p.Files.RewriteLog(p.Log);
  p.Files.SaveTables(p.Log);
  p.Files.SaveVars(kc::VarsImage{});
  p.Clear();
  EXPECT_EQ(kctest::ReadAll(victim), "secret=1\r\n");
  EXPECT_EQ(kctest::ReadAll(planted), "secret=1\r\n");
  struct stat st{};
  ASSERT_EQ(::lstat(planted.c_str(), &st), 0);
  EXPECT_EQ(S_ISLNK(st.st_mode), c.Link);
}

INSTANTIATE_TEST_SUITE_P(Session, SessionPlanted,
                         testing::Values(TPlantCase{"log_linked", "session.kcl", true},
                                         TPlantCase{"variables_linked", "session.kcv", true},
                                         TPlantCase{"tables_linked", "session.kct", true},
                                         TPlantCase{"log_of_another_user", "session.kcl", false},
                                         TPlantCase{"variables_of_another_user", "session.kcv", false}),
                         [](const testing::TestParamInfo<TPlantCase>& info) { return std::string(info.param.Name); });

TEST(SessionRestore, AnUnfinishedRestoreIsNoticedOnceAndARunningOneIsNot) {
  kctest::TempDir dir;
  TProgram p(dir.Dir());
  // A process that has ended: its restore never finished.
  const pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ::waitpid(dead, nullptr, 0);
  kctest::WriteAll(dir.Path("session.restoring"), std::to_string(dead));
  EXPECT_FALSE(p.Files.BeginRestore());
  EXPECT_TRUE(p.Files.BeginRestore());  // the next start restores again
  // This process restores now: another start at the same time goes ahead.
  TProgram other(dir.Dir());
  EXPECT_TRUE(other.Files.BeginRestore());
  p.Files.EndRestore();
  EXPECT_EQ(::access(dir.Path("session.restoring").c_str(), F_OK), -1);
  EXPECT_TRUE(p.Files.BeginRestore());
}

// A marker that holds no process number (a start on a full disk could write none) is no
// restore that ended the program: the next start restores as usual.
TEST(SessionRestore, AMarkerWithoutANumberIsNoFailedRestore) {
  for (const char* marker : {"", " ", "abc", "12x", "-5"}) {
    kctest::TempDir dir;
    kctest::WriteAll(dir.Path("session.kcl"), "1+1=2\r\n");
    kctest::WriteAll(dir.Path("session.restoring"), marker);
    TProgram p(dir.Dir());
    EXPECT_TRUE(p.Files.BeginRestore()) << '"' << marker << '"';
    p.Files.EndRestore();
    EXPECT_EQ(::access(dir.Path("session.restoring").c_str(), F_OK), -1) << '"' << marker << '"';
  }
}

// On a full disk the marker cannot be written: none is left behind for the next start.
TEST(SessionRestore, AMarkerThatCannotBeWrittenIsNotLeftBehind) {
  kctest::TempDir dir;
  kctest::WriteAll(dir.Path("session.kcl"), "1+1=2\r\n");
  const int code = WithFileSizeLimit(0, [&] {
    TProgram p(dir.Dir());
    return p.Files.BeginRestore() ? 0 : 1;  // and the process ends without EndRestore
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(::access(dir.Path("session.restoring").c_str(), F_OK), -1);
  TProgram next(dir.Dir());
  EXPECT_TRUE(next.Files.BeginRestore());
}

// A line appended to a file whose last line has no line end starts a line of its own.
TEST(SessionAppend, StartsOnAFreshLine) {
  const struct {
    std::string File, Expected;
  } cases[] = {
      {"1+1=2\r\n12", "1+1=2\r\n12\r\n6*7=42\r\n"},
      {"1+1=2\r\n", "1+1=2\r\n6*7=42\r\n"},
      {"12\n", "12\n6*7=42\r\n"},
      {"12\r", "12\r6*7=42\r\n"},
      {"", "6*7=42\r\n"},
  };
  for (const auto& c : cases) {
    kctest::TempDir dir;
    const std::string path = dir.Path("session.kcl");
    kctest::WriteAll(path, c.File);
    TProgram p(dir.Dir());
    p.Restore();
    ASSERT_EQ(p.Add("6*7=42"), 0);
    EXPECT_EQ(kctest::ReadAll(path), c.Expected) << c.File;
  }
  // Written by another program after this one's restore.
  kctest::TempDir dir;
  const std::string path = dir.Path("session.kcl");
  TProgram p(dir.Dir());
  p.Restore();
  kctest::WriteAll(path, "12");
  ASSERT_EQ(p.Add("6*7=42"), 0);
  EXPECT_EQ(FileLines(path), (Lines{"12", "6*7=42"}));
}

TEST(SessionRestore, ALogSetAsideGetsAFreeNameAndIsNotWrittenAgain) {
  kctest::TempDir dir;
  const std::string path = dir.Path("session.kcl");
  kctest::WriteAll(path, "1+1=2\r\n");
  kctest::WriteAll(dir.Path("session-1.kcl"), "earlier\r\n");
  TProgram p(dir.Dir());
  p.Restore();
  EXPECT_EQ(p.Files.SetLogAside(), "session-2.kcl");
  ASSERT_EQ(p.Add("2+2=4"), 0);
  ASSERT_EQ(p.Clear(), 0);
  EXPECT_EQ(kctest::ReadAll(dir.Path("session-1.kcl")), "earlier\r\n");
  EXPECT_EQ(kctest::ReadAll(dir.Path("session-2.kcl")), "1+1=2\r\n");
  EXPECT_EQ(kctest::ReadAll(path), "");
  EXPECT_EQ(p.Files.SetLogAside(), "session-3.kcl");
  EXPECT_EQ(p.Files.SetLogAside(), "");  // no file left
}

// Someone swaps the variables file with a link to the user's file, back and forth, while
// the program saves its variables: whatever the name stands for at each moment, the
// user's file is never written.
TEST(SessionSwapped, LinkSwappedInDuringSavesIsNeverWrittenThrough) {
  kctest::TempDir dir;
  const std::string victim = dir.Path("notes.txt"), vars = dir.Path("session.kcv");
  const std::string link = dir.Path("link.tmp"), file = dir.Path("file.tmp");
  kctest::WriteAll(victim, "my notes");
  kctest::WriteAll(vars, "");
  std::atomic<bool> stop{false};
  std::thread swapper([&] {
    while (!stop.load()) {
      if (::symlink(victim.c_str(), link.c_str()) == 0) ::rename(link.c_str(), vars.c_str());
      const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (fd >= 0) ::close(fd);
      ::rename(file.c_str(), vars.c_str());
    }
  });
  kc::TSessionFiles files(dir.Path("session.kcl"), vars);
  kc::VarsImage image{};
  image.fill(0x42);
  for (int i = 0; i < 3000 && kctest::ReadAll(victim) == "my notes"; ++i) files.SaveVars(image);
  stop = true;
  swapper.join();
  EXPECT_EQ(kctest::ReadAll(victim), "my notes");
}

}  // namespace
