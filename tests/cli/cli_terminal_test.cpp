// SPDX-License-Identifier: GPL-3.0-or-later
// The interactive mode without a terminal: what Tab offers, and the session's lines and
// commands over the session files of a folder (the log and the variables the window sees,
// the modes this session's own).
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/completion.h"
#include "cli/terminal_session.h"
#include "files/varsfile.h"
#include "lang/language.h"
#include "log/session_log.h"
#include "tests/cli/cli_support.h"

namespace {

using Lines = std::vector<std::string>;

struct TCompletionCase {
  const char* Line;  // the text before the cursor; the word is what follows its last break
  Lines Expected;
};

class Completion : public testing::TestWithParam<TCompletionCase> {};

TEST_P(Completion, OffersTheNamesOfTheWord) {
  auto e = std::make_unique<kc::TCalcEngine>();
  kc::EngineInit(*e);
  kc::CalcExpression(*e, "DIM XY, LOW", false);
  const std::string line = GetParam().Line;
  const size_t start = line.find_last_of(" \t+-*/\\^=<>(),&") + 1;
  EXPECT_EQ(kc::cli::CompletionsOf(line, start, std::string_view(line).substr(start), *e, kc::cli::TerminalCommands()),
            GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Completion,
    testing::Values(TCompletionCase{"lo", {"LOG2(", "LOW"}}, TCompletionCase{"2*log", {"LOG2("}},
                    TCompletionCase{"p", {"PI"}}, TCompletionCase{"di", {"DIM "}},
                    TCompletionCase{"1 an", {"AND "}}, TCompletionCase{"x", {"XOR ", "XY"}},
                    TCompletionCase{"no", {"NOT "}}, TCompletionCase{"&hf", {}}, TCompletionCase{"1e", {}},
                    TCompletionCase{":he", {":hex", ":help"}}, TCompletionCase{":loadvars lo", {}}));

struct TSession {
  explicit TSession(const std::string& dir, bool keep = true)
      : Engine(std::make_unique<kc::TCalcEngine>()),
        Session((kc::EngineInit(*Engine), *Engine), {}, keep, dir + "/session.kcl", dir + "/session.kcv",
                [this](std::string_view text, kc::cli::TTerminalSession::TShown kind) {
                  (kind == kc::cli::TTerminalSession::TShown::LogLine ? Shown : Notes).emplace_back(text);
                }) {}
  std::unique_ptr<kc::TCalcEngine> Engine;
  kc::cli::TTerminalSession Session;
  Lines Shown, Notes;
};

Lines FileLines(const std::string& path) {
  kc::TLogText text;
  kc::ReadSessionLog(path, 1000, 1 << 20, text);
  Lines lines;
  for (size_t i = 0; i < text.Count(); ++i) lines.emplace_back(text.Line(i));
  return lines;
}

// The history is the session log's expressions; each line goes to the file at once, and
// the variables with it.
TEST(TerminalSession, SharesTheWindowsLogAndVariables) {
  kctest::TempDir dir;
  kctest::WriteAll(dir.Path("session.kcl"), "DIM A  [\xCE\xE1\xFA\xFF\xE2\xEB\xE5\xED\xEE]\r\n7*6=42\r\n");
  {
    auto e = std::make_unique<kc::TCalcEngine>();
    kc::EngineInit(*e);
    kc::CalcExpression(*e, "DIM A", false);
    kc::CalcExpression(*e, "A=3", false);
    ASSERT_EQ(kc::SaveVarsFile(dir.Path("session.kcv"), *e), 0);
  }
  TSession t(dir.Dir());
  EXPECT_EQ(t.Session.Start(), (Lines{"DIM A", "7*6"}));
  t.Session.Enter("a*2");
  t.Session.Enter("  ");
  EXPECT_EQ(t.Shown, (Lines{"a*2=6"}));
  EXPECT_EQ(FileLines(dir.Path("session.kcl")), (Lines{"DIM A  [Объявлено]", "7*6=42", "a*2=6"}));
  t.Session.Enter("a=a+1");
  auto file = std::make_unique<kc::TCalcEngine>();
  ASSERT_TRUE(kc::LoadVarsFile(dir.Path("session.kcv"), *file).Loaded);
  EXPECT_EQ(file->VarTable[1].Value, 4);
}

// The commands: modes of this session only, errors as notes (never log lines), the log
// cleared and calculated again in the file too.
TEST(TerminalSession, CommandsChangeTheModesAndTheLog) {
  kctest::TempDir dir;
  TSession t(dir.Dir());
  t.Session.Start();
  for (const char* line : {":hex", "255", ":user", ":base 40", ":base 3", ":user", "5", ":dec", ":deg", "sin(30)",
                           ":exact on", ":bogus", ":clear x", ":hex", "2^64-1"})
    t.Session.Enter(line);
  EXPECT_EQ(t.Shown, (Lines{"255=FFh", "5=12u ", "sin(30)=0.5", "2^64-1=FFFFFFFFFFFFFFFFh"}));
  ASSERT_EQ(t.Notes.size(), 11u);
  EXPECT_NE(t.Notes[1].find("не определена"), std::string::npos) << t.Notes[1];
  EXPECT_NE(t.Notes[2].find("«40»"), std::string::npos) << t.Notes[2];
  EXPECT_NE(t.Notes[8].find("«:bogus»"), std::string::npos) << t.Notes[8];
  EXPECT_NE(t.Notes[9].find("без слов"), std::string::npos) << t.Notes[9];
  t.Session.Enter(":dec");
  t.Session.Enter(":recalc");
  EXPECT_EQ(FileLines(dir.Path("session.kcl")), (Lines{"255=255", "5=5", "sin(30)=0.5", "2^64-1=18446744073709551615"}));
  t.Session.Enter(":clear");
  EXPECT_EQ(FileLines(dir.Path("session.kcl")), Lines{});
  EXPECT_EQ(t.Session.Log().Count(), 0u);
}

// The file commands write the window's report lines; a load carries its table.
TEST(TerminalSession, FileCommandsReportAsTheWindow) {
  kctest::TempDir dir;
  TSession t(dir.Dir());
  t.Session.Start();
  t.Session.Enter("DIM Q");
  t.Session.Enter(":savevars " + dir.Path("q.kcv"));
  t.Session.Enter(":loadvars " + dir.Path("missing.kcv"));
  t.Session.Enter(":loadvars " + dir.Path("q.kcv"));
  t.Session.Enter(":savelog " + dir.Path("saved.kcl"));
  t.Session.Enter(":loadlog " + dir.Path("missing.kcl"));
  const Lines expected{"DIM Q  [Объявлено]", "Переменные сохранены", "Ошибка при загрузке переменных",
                       "Переменные загружены"};
  EXPECT_EQ(FileLines(dir.Path("saved.kcl")), expected);
  Lines all = expected;
  all.emplace_back("Ошибка при загрузке лога");
  EXPECT_EQ(FileLines(dir.Path("session.kcl")), all);
  ASSERT_NE(t.Session.Log().TableOf(3), nullptr);
}

// The switch turned off while the session runs: nothing more is written; on again, the
// file matches the session's log first.
TEST(TerminalSession, FollowsTheSwitch) {
  kctest::TempDir dir;
  TSession t(dir.Dir());
  t.Session.Start();
  t.Session.Enter("1+1");
  t.Session.SetKeep(false);
  t.Session.Enter("2+2");
  EXPECT_EQ(FileLines(dir.Path("session.kcl")), Lines{"1+1=2"});
  t.Session.SetKeep(true);
  EXPECT_EQ(FileLines(dir.Path("session.kcl")), (Lines{"1+1=2", "2+2=4"}));
  t.Session.Enter("3+3");
  EXPECT_EQ(FileLines(dir.Path("session.kcl")), (Lines{"1+1=2", "2+2=4", "3+3=6"}));
}

// A session log that is a link is never written through; the window's message, once.
TEST(TerminalSession, ALinkedSessionLogIsRefusedOnce) {
  kctest::TempDir dir;
  kctest::WriteAll(dir.Path("elsewhere"), "");
  ASSERT_EQ(::symlink(dir.Path("elsewhere").c_str(), dir.Path("session.kcl").c_str()), 0);
  TSession t(dir.Dir());
  t.Session.Start();
  t.Session.Enter("1+1");
  t.Session.Enter("2+2");
  EXPECT_EQ(t.Shown, (Lines{"1+1=2", "Файл сеанса не открыт: это ссылка или чужой файл", "2+2=4"}));
  EXPECT_EQ(kctest::ReadAll(dir.Path("elsewhere")), "");
}

// Without "Сохранять лог и переменные" nothing is read or written.
TEST(TerminalSession, WithoutTheOptionTouchesNoFile) {
  kctest::TempDir dir;
  kctest::WriteAll(dir.Path("session.kcl"), "1=1\r\n");
  TSession t(dir.Dir(), false);
  EXPECT_EQ(t.Session.Start(), Lines{});
  t.Session.Enter("DIM Z");
  EXPECT_EQ(kctest::ReadAll(dir.Path("session.kcl")), "1=1\r\n");
  EXPECT_EQ(dir.Names(), Lines{"session.kcl"});
}

// In English every note, error and report line of the session is English.
TEST(TerminalSession, SpeaksTheProgramsLanguage) {
  kctest::TempDir dir;
  kctest::WriteAll(dir.Path("short.kcv"), "12345");
  const auto english = kc::FindLanguage("en");
  ASSERT_TRUE(english.has_value());
  kc::SetLanguage(*english);
  {
    TSession t(dir.Dir());
    t.Session.Start();
    for (const std::string& line :
         {std::string(":help"), std::string(":modes"), std::string(":bogus"), std::string(":hex x"),
          std::string(":base"), std::string(":base 99"), std::string(":user"), std::string(":exact maybe"),
          std::string(":deg"), std::string(":exact on"), std::string(":modes"), std::string("1/0"),
          ":savelog " + dir.Path("saved.kcl"), ":loadlog " + dir.Path("saved.kcl"), ":loadlog " + dir.Path("none.kcl"),
          ":savevars " + dir.Path("vars.kcv"), ":loadvars " + dir.Path("vars.kcv"), ":loadvars " + dir.Path("short.kcv"),
          ":savevars " + dir.Path("no/such/vars.kcv"), std::string(":clear")})
      t.Session.Enter(line);
    for (const Lines* lines : {&t.Shown, &t.Notes})
      for (const std::string& text : *lines)
        for (const char c : text) {
          const auto b = static_cast<unsigned char>(c);
          ASSERT_FALSE(b >= 0xD0 && b <= 0xD3) << text;  // a Cyrillic letter's lead byte
        }
    EXPECT_GT(t.Notes.size(), 10u);  // the commands said something
    EXPECT_NE(std::find(t.Shown.begin(), t.Shown.end(), "Variables loaded"), t.Shown.end());
  }
  kc::SetLanguage(kc::kRussian);
}

}  // namespace
