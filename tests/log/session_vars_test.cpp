// SPDX-License-Identifier: GPL-3.0-or-later
// Several programs on one state folder: the variable tables merged variable by variable
// (no assignment lost when two programs write at once), and the lines each program
// follows from the others' appends and rewrites (each once, never its own).
#include "log/session_vars.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "log/session_files.h"
#include "tests/cli/cli_support.h"

namespace {

using Vars = std::vector<std::pair<std::string, long double>>;

std::unique_ptr<kc::TCalcEngine> EngineWith(const Vars& vars) {
  auto e = std::make_unique<kc::TCalcEngine>();
  kc::EngineInit(*e);
  for (const auto& [name, value] : vars) {
    kc::CalcExpression(*e, "DIM " + name, false);
    kc::CalcExpression(*e, name + "=" + std::to_string(double(value)), false);
  }
  return e;
}

kc::VarsImage Image(const Vars& vars) {
  kc::VarsImage out{};
  kc::EncodeVars(*EngineWith(vars), out);
  return out;
}

Vars VarsOf(const kc::TCalcEngine& e) {
  Vars out;
  for (uint16_t i = 1; i <= kc::GetVarCount(e); ++i)
    out.emplace_back(std::string(e.VarTable[i].NameView()), e.VarTable[i].Value);
  return out;
}

Vars VarsOf(const kc::VarsImage& image) {
  auto e = std::make_unique<kc::TCalcEngine>();
  kc::EngineInit(*e);
  EXPECT_EQ(kc::DecodeVars(image, *e), kc::VarsLoad::Ok);
  return VarsOf(*e);
}

struct TMergeCase {
  const char* Name;
  Vars Base, Mine, Theirs, Merged;
};

class MergeVarTables : public testing::TestWithParam<TMergeCase> {};

TEST_P(MergeVarTables, KeepsWhatEachSideChanged) {
  const TMergeCase& c = GetParam();
  EXPECT_EQ(VarsOf(kc::MergeVarTables(Image(c.Base), Image(c.Mine), Image(c.Theirs))), c.Merged);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MergeVarTables,
    testing::Values(
        TMergeCase{"nothing_changed_here", {{"A", 1}}, {{"A", 1}}, {{"A", 2}, {"B", 3}}, {{"A", 2}, {"B", 3}}},
        TMergeCase{"each_assigned_another", {{"A", 1}}, {{"A", 5}}, {{"A", 1}, {"B", 3}}, {{"A", 5}, {"B", 3}}},
        TMergeCase{"both_declared_one", {}, {{"X", 1}}, {{"Y", 2}}, {{"Y", 2}, {"X", 1}}},
        TMergeCase{"same_variable_mine_wins", {{"A", 1}}, {{"A", 7}}, {{"A", 9}}, {{"A", 7}}},
        TMergeCase{"a_load_here_dropped_one", {{"A", 1}, {"B", 2}}, {{"B", 2}}, {{"A", 1}, {"B", 2}, {"C", 3}},
                   {{"B", 2}, {"C", 3}}},
        TMergeCase{"a_load_there_dropped_one", {{"A", 1}, {"B", 2}}, {{"A", 1}, {"B", 2}}, {{"B", 2}}, {{"B", 2}}},
        TMergeCase{"declared_here_dropped_there", {{"A", 1}}, {{"A", 1}, {"N", 4}}, {}, {{"N", 4}}}),
    [](const testing::TestParamInfo<TMergeCase>& i) { return std::string(i.param.Name); });

// Two programs calculate one line each at the same moment, neither having seen the
// other's: both assignments are in the file, and each program has both.
TEST(SessionVars, TwoWritersLoseNoAssignment) {
  kctest::TempDir dir;
  const std::string path = dir.Path("session.kcv");
  auto a = EngineWith({{"A", 1}});
  ASSERT_EQ(kc::SaveVarsFile(path, *a), 0);
  auto b = EngineWith({{"A", 1}});
  kc::TSessionFiles fa(dir.Path("session.kcl"), path), fb(dir.Path("session.kcl"), path);
  kc::TSessionVars va(fa), vb(fb);
  va.Known();
  vb.Known();
  kc::VarsImage baseA = Image({{"A", 1}}), baseB = baseA;

  kc::CalcExpression(*a, "A=5", false);
  kc::CalcExpression(*b, "DIM B", false);
  kc::CalcExpression(*b, "B=6", false);
  bool merged = true;
  ASSERT_EQ(va.Save(*a, baseA, merged), 0);
  EXPECT_FALSE(merged);
  ASSERT_EQ(vb.Save(*b, baseB, merged), 0);
  EXPECT_TRUE(merged);
  const Vars both{{"A", 5}, {"B", 6}};
  EXPECT_EQ(VarsOf(*b), both);
  auto file = std::make_unique<kc::TCalcEngine>();
  ASSERT_TRUE(kc::LoadVarsFile(path, *file).Loaded);
  EXPECT_EQ(VarsOf(*file), both);

  // The first program takes B in before its next line, and only once.
  EXPECT_TRUE(va.Follow(*a, baseA));
  EXPECT_EQ(VarsOf(*a), both);
  EXPECT_FALSE(va.Follow(*a, baseA));
}

// A damaged file (a program writing something else there) is never taken in.
TEST(SessionVars, FollowRefusesADamagedFile) {
  kctest::TempDir dir;
  const std::string path = dir.Path("session.kcv");
  auto e = EngineWith({{"A", 1}});
  kc::TSessionFiles files(dir.Path("session.kcl"), path);
  kc::TSessionVars v(files);
  v.Known();
  kc::VarsImage base = Image({{"A", 1}});
  kctest::WriteAll(path, std::string(100, 'x'));
  EXPECT_FALSE(v.Follow(*e, base));
  EXPECT_EQ(VarsOf(*e), (Vars{{"A", 1}}));
}

using Lines = std::vector<std::string>;

struct TProgram {
  explicit TProgram(const std::string& dir) : Files(dir + "/session.kcl", dir + "/session.kcv") {
    kc::TLogText text;
    EXPECT_EQ(Files.ReadLog(text).Status, kc::LogRead::Ok);
    Log.Assign(std::move(text));
  }
  void Add(const std::string& line) {
    Log.Append(line);
    ASSERT_EQ(Files.AppendLines(Log, Log.Count() - 1, Log.Count() - 1), 0);
  }
  Lines Follow() {
    kc::TLogText added;
    EXPECT_EQ(Files.FollowLog(added), 0);
    Lines out;
    for (size_t i = 0; i < added.Count(); ++i) {
      out.emplace_back(added.Line(i));
      Log.Append(added.Line(i));
    }
    return out;
  }
  kc::TSessionFiles Files;
  kc::TLogLines Log;
};

// Appends of another program are followed once each, the program's own never, also when
// both appended in turn since the last look and a line of the same text is in both.
TEST(FollowLog, TakesTheOthersAppendsOnce) {
  kctest::TempDir dir;
  TProgram window(dir.Dir()), terminal(dir.Dir());
  window.Add("1+1=2");
  EXPECT_EQ(terminal.Follow(), (Lines{"1+1=2"}));
  terminal.Add("2+2=4");
  window.Add("1+1=2");  // after the terminal's, which the window has not seen yet
  terminal.Add("1+1=2");
  EXPECT_EQ(window.Follow(), (Lines{"2+2=4", "1+1=2"}));
  EXPECT_EQ(window.Follow(), Lines{});
  EXPECT_EQ(terminal.Follow(), (Lines{"1+1=2"}));
  EXPECT_EQ(terminal.Follow(), Lines{});
}

// A rewrite by another program (its "clear the log") gives the lines this one never had;
// the lines followed are this program's in its own rewrites, never written twice.
TEST(FollowLog, AfterAnotherRewriteOnlyTheNewLines) {
  kctest::TempDir dir;
  TProgram window(dir.Dir()), terminal(dir.Dir());
  window.Add("1=1");
  terminal.Add("2=2");
  EXPECT_EQ(window.Follow(), (Lines{"2=2"}));
  terminal.Log.Clear();
  terminal.Log.Append("3=3");
  ASSERT_EQ(terminal.Files.RewriteLog(terminal.Log), 0);
  // The file: the terminal's line, then the window's, which the terminal never showed.
  EXPECT_EQ(window.Follow(), (Lines{"3=3"}));
  ASSERT_EQ(window.Files.RewriteLog(window.Log), 0);
  kc::TLogText file;
  kc::ReadSessionLog(dir.Path("session.kcl"), 100, 1 << 20, file);
  Lines lines;
  for (size_t i = 0; i < file.Count(); ++i) lines.emplace_back(file.Line(i));
  EXPECT_EQ(lines, (Lines{"1=1", "2=2", "3=3"}));
}

// A line another program appended before this program's own rewrite kept it after its
// lines: following gives it once, and the next rewrite writes it once.
TEST(FollowLog, TakesTheLinesItsOwnRewriteKept) {
  kctest::TempDir dir;
  TProgram window(dir.Dir()), terminal(dir.Dir());
  window.Add("1=1");
  terminal.Add("2=2");
  window.Log.Clear();
  ASSERT_EQ(window.Files.RewriteLog(window.Log), 0);
  EXPECT_EQ(window.Follow(), (Lines{"2=2"}));
  EXPECT_EQ(window.Follow(), Lines{});
  window.Add("3=3");
  ASSERT_EQ(window.Files.RewriteLog(window.Log), 0);
  kc::TLogText file;
  kc::ReadSessionLog(dir.Path("session.kcl"), 100, 1 << 20, file);
  Lines lines;
  for (size_t i = 0; i < file.Count(); ++i) lines.emplace_back(file.Line(i));
  EXPECT_EQ(lines, (Lines{"2=2", "3=3"}));
}

}  // namespace
