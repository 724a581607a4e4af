// SPDX-License-Identifier: GPL-3.0-or-later
// The session's policy over real files in a fresh folder, with a plain log in place of the
// window's: what a restore brings back and reports, what each change writes, and that a
// failure is reported once per file and a refused file once in all, by event code.
#include "log/session_policy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "log/calc_line.h"
#include "tests/cli/cli_support.h"

namespace kc {
namespace {

using kctest::TempDir;
using TEvents = std::vector<std::pair<TSessionEvent, std::string>>;

// The log as the window keeps it: each change is passed on to the policy as the window's
// model signals pass it, and the events are listed.
class TPlainLog : public TSessionLog {
 public:
  const TLogLines& Lines() const override { return lines_; }
  void SetText(TLogText text) override {
    lines_.Assign(std::move(text));
    if (policy_) policy_->LogReplaced();
  }
  void SetTables(const TLogTables& tables) override {
    lines_.SetStartTable(tables.Start);
    for (const auto& [row, table] : tables.Loaded) lines_.SetTable(row, table);
    for (const auto& [row, table] : tables.Kept) lines_.SetKept(row, table);
  }
  void Append(std::string_view utf8) override { Add(utf8); }
  void Add(std::string_view utf8, const VarsImage* table = nullptr) {
    lines_.Append(utf8, nullptr, table);
    if (policy_) policy_->LinesAdded(lines_.Count() - 1, lines_.Count() - 1);
  }
  void Watch(TSessionPolicy* policy) { policy_ = policy; }

 private:
  TLogLines lines_;
  TSessionPolicy* policy_ = nullptr;
};

// One program on the folder: its log, engine and policy.
struct TProgram {
  TProgram(const std::string& dir, bool enabled = true)
      : Policy(Log, Engine, [this](TSessionEvent e, const std::string& name) { Events.push_back({e, name}); },
               dir + "/session.kcl", dir + "/session.kcv", enabled) {
    Log.Watch(&Policy);
  }
  // Types expression as the window does: the variables are saved, then the line appended.
  void Submit(const std::string& expression) {
    const TCalcLine c = CalculateLine(Engine, expression, {});
    if (c.Evaluated) Policy.VariablesMayHaveChanged();
    std::string line;
    AppendCalcLine(expression, c, line);
    Log.Add(line);
  }
  TCalcEngine Engine;
  TPlainLog Log;
  TEvents Events;
  TSessionPolicy Policy;
};

std::vector<std::string> LinesOf(const TLogLines& log) {
  std::vector<std::string> out;
  log.ForEach(0, log.Count(), [&out](size_t, std::string_view line) { out.emplace_back(line); });
  return out;
}

TEST(SessionPolicy, TheNextStartRestoresTheLogItsLoadsAndTheVariables) {
  TempDir dir;
  VarsImage loaded{};
  {
    TProgram first(dir.Dir());
    EXPECT_FALSE(first.Policy.Restore());
    first.Submit("DIM X");
    first.Submit("X=6*7");
    EncodeVars(first.Engine, loaded);
    // A load's report in another language than the source: its table is data, not wording.
    first.Log.Add("Variables loaded", &loaded);
    first.Submit("X+1");
    EXPECT_TRUE(first.Events.empty());
  }
  TProgram next(dir.Dir());
  next.Log.Watch(nullptr);
  next.Log.Add("start message");  // the start's own lines follow the restored ones
  next.Log.Watch(&next.Policy);
  EXPECT_TRUE(next.Policy.Restore());
  EXPECT_TRUE(next.Events.empty());
  const std::vector<std::string> lines = LinesOf(next.Log.Lines());
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2], "Variables loaded");
  EXPECT_EQ(lines[4], "start message");
  ASSERT_NE(next.Log.Lines().TableOf(2), nullptr);
  EXPECT_EQ(*next.Log.Lines().TableOf(2), loaded);
  VarsImage restored{};
  EncodeVars(next.Engine, restored);
  EXPECT_EQ(restored, loaded);
}

TEST(SessionPolicy, TheVariablesAreWrittenOnlyWhenTheyChange) {
  TempDir dir;
  TProgram p(dir.Dir());
  p.Policy.Restore();
  const std::string vars = dir.Path("session.kcv");
  p.Submit("2+2");
  EXPECT_NE(access(vars.c_str(), F_OK), 0) << "an empty table is not written";
  p.Submit("DIM X");
  EXPECT_EQ(access(vars.c_str(), F_OK), 0);
  ASSERT_EQ(unlink(vars.c_str()), 0);
  p.Submit("X+1");
  EXPECT_NE(access(vars.c_str(), F_OK), 0) << "an unchanged table is written again";
  p.Submit("X=3");
  EXPECT_EQ(access(vars.c_str(), F_OK), 0);
}

// A session log that is a link is never opened: said once, however many writes follow, and
// no failed save is reported beside it (the refusal is the write's own, whichever came last).
TEST(SessionPolicy, ARefusedLogIsReportedOnceAndNothingElse) {
  TempDir dir;
  ASSERT_EQ(symlink(dir.Path("elsewhere").c_str(), dir.Path("session.kcl").c_str()), 0);
  TProgram p(dir.Dir());
  p.Policy.Restore();
  for (const char* e : {"DIM X", "X=1", "X=2", "1+1"}) p.Submit(e);
  EXPECT_EQ(p.Events, (TEvents{{TSessionEvent::FileRefused, ""}}));
  EXPECT_NE(access(dir.Path("elsewhere").c_str(), F_OK), 0);
  EXPECT_EQ(access(dir.Path("session.kcv").c_str(), F_OK), 0) << "the variables file is not refused";
}

// A folder that cannot be made: the log's and the variables' failures, each said once.
TEST(SessionPolicy, AFailedWriteIsReportedOncePerFile) {
  TempDir dir;
  ASSERT_EQ(close(creat(dir.Path("file").c_str(), 0600)), 0);
  TProgram p(dir.Path("file"));
  for (const char* e : {"DIM X", "X=1", "1+1", "X=2"}) p.Submit(e);
  EXPECT_EQ(p.Events, (TEvents{{TSessionEvent::VarsSaveFailed, ""}, {TSessionEvent::LogSaveFailed, ""}}));
}

TEST(SessionPolicy, DamagedVariablesAndTablesAreSaidByCode) {
  TempDir dir;
  {
    TProgram first(dir.Dir());
    first.Policy.Restore();
    first.Submit("1+1");
  }
  // Damaged variables are refused whole, a damaged tables file is named.
  {
    FILE* f = fopen(dir.Path("session.kcv").c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("short", f);
    fclose(f);
    f = fopen(dir.Path("session.kct").c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("damaged", f);
    fclose(f);
  }
  TProgram second(dir.Dir());
  EXPECT_FALSE(second.Policy.Restore());
  EXPECT_EQ(second.Events, (TEvents{{TSessionEvent::TablesNotRead, "session.kct"}, {TSessionEvent::VarsLoadFailed, ""}}));
  EXPECT_EQ(LinesOf(second.Log.Lines()), (std::vector<std::string>{"1+1=2"}));
}

// Off: nothing is written; on again without a restore, the earlier session's lines stay and
// the new ones follow them, and the variables are saved.
TEST(SessionPolicy, OffWritesNothingAndOnAgainWritesOn) {
  TempDir dir;
  {
    TProgram first(dir.Dir());
    first.Policy.Restore();
    first.Submit("1+1");
    first.Policy.RestoreShown();
  }
  TProgram p(dir.Dir(), false);
  EXPECT_FALSE(p.Policy.Restore());
  p.Submit("DIM Y");
  p.Submit("2+2");
  EXPECT_NE(access(dir.Path("session.kcv").c_str(), F_OK), 0);
  p.Policy.SetEnabled(true);
  p.Submit("3+3");
  TLogText file;
  p.Policy.Files().ReadLog(file);
  std::vector<std::string> lines;
  for (size_t i = 0; i < file.Count(); ++i) lines.emplace_back(file.Line(i));
  EXPECT_EQ(lines, (std::vector<std::string>{"1+1=2", "3+3=6"}));
  EXPECT_EQ(access(dir.Path("session.kcv").c_str(), F_OK), 0);
  EXPECT_TRUE(p.Events.empty());
}

// An owner that reads the files itself (the terminal): after Restored the table read is
// the one saved, and the switch on again makes the file match the log; the two halves of
// the follow-up take in only their own part.
TEST(SessionPolicy, AnOwnersOwnReadGoesOnAsARestore) {
  TempDir dir;
  TProgram first(dir.Dir());
  first.Policy.Restore();
  first.Submit("DIM X");
  first.Submit("X=5");
  TProgram p(dir.Dir());
  TLogText read;
  ASSERT_EQ(p.Policy.Files().ReadLog(read).Status, LogRead::Ok);
  p.Log.Watch(nullptr);
  p.Log.SetText(std::move(read));
  p.Log.Watch(&p.Policy);
  ASSERT_TRUE(p.Policy.Files().ReadVars(p.Engine).Loaded);
  p.Policy.Restored(true);
  const std::string vars = dir.Path("session.kcv");
  ASSERT_EQ(unlink(vars.c_str()), 0);
  EXPECT_FALSE(p.Policy.VariablesMayHaveChanged());
  EXPECT_NE(access(vars.c_str(), F_OK), 0) << "the table read is written again";
  p.Policy.SetEnabled(false);
  p.Log.Add("1+1=2");
  p.Policy.SetEnabled(true);
  TLogText file;
  p.Policy.Files().ReadLog(file);
  ASSERT_EQ(file.Count(), 3u);
  EXPECT_EQ(file.Line(2), "1+1=2");

  first.Submit("X=7");
  const size_t before = p.Log.Lines().Count();
  EXPECT_TRUE(p.Policy.FollowVariables());
  EXPECT_EQ(p.Engine.VarTable[1].Value, 7);
  EXPECT_EQ(p.Log.Lines().Count(), before);
  EXPECT_TRUE(p.Policy.FollowLines());
  EXPECT_EQ(LinesOf(p.Log.Lines()).back().rfind("X=7", 0), 0u);
  EXPECT_FALSE(p.Policy.FollowVariables());
  EXPECT_TRUE(p.Events.empty());
}

}  // namespace
}  // namespace kc
