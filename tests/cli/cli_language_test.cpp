// SPDX-License-Identifier: GPL-3.0-or-later
// The program's languages without the windows: which one the environment asks for, a
// finished English translation for every text of every message table, keshcalc-cli
// speaking English in an English locale, and log lines read the same in either language.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cli/messages.h"
#include "cli/texts.h"
#include "engine/answer.h"
#include "engine/types.h"
#include "lang/language.h"
#include "log/calc_line.h"
#include "log/log_line.h"
#include "log/recalc.h"
#include "tests/cli/cli_support.h"

namespace {

using kc::Translate;

// Whether text holds a letter of the Cyrillic block (U+0400..U+04FF: lead bytes D0..D3).
bool HasCyrillic(std::string_view text) {
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0xD0 && b <= 0xD3) return true;
  }
  return false;
}

kc::TLanguage English() {
  const auto en = kc::FindLanguage("en");
  EXPECT_TRUE(en.has_value());
  return en.value_or(kc::kRussian);
}

// The environment a row gives, read through LanguageFromEnvironment's getter.
std::map<std::string, std::string> g_env;
const char* FakeEnv(const char* name) {
  const auto at = g_env.find(name);
  return at == g_env.end() ? nullptr : at->second.c_str();
}

TEST(Language, FromTheEnvironment) {
  struct Row {
    std::map<std::string, std::string> Env;
    std::string_view Code;
  };
  const Row rows[] = {
      {{}, "ru"},
      {{{"LANG", "C"}}, "ru"},
      {{{"LANG", "POSIX"}}, "ru"},
      {{{"LANG", "C.UTF-8"}}, "ru"},
      {{{"LANG", "ru_RU.UTF-8"}}, "ru"},
      {{{"LANG", "en_US.UTF-8"}}, "en"},
      {{{"LANG", "en_GB"}}, "en"},
      {{{"LANG", "en"}}, "en"},
      {{{"LANG", "de_DE.UTF-8"}}, "en"},  // no German: English rather than the source language
      {{{"LANG", ""}, {"LC_MESSAGES", "en_US.UTF-8"}}, "en"},
      {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}}, "ru"},
      {{{"LANG", "ru_RU.UTF-8"}, {"LC_ALL", "en_US.UTF-8"}}, "en"},
      {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", "C"}}, "ru"},
      {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "ru"}}, "ru"},
      {{{"LANG", "ru_RU.UTF-8"}, {"LANGUAGE", "de:en_GB:ru"}}, "en"},
      {{{"LANG", "ru_RU.UTF-8"}, {"LANGUAGE", "de"}}, "ru"},  // nothing there: the locale's
      {{{"LANG", "C"}, {"LANGUAGE", "en"}}, "ru"},  // as gettext: "C" ignores LANGUAGE
      {{{"LANGUAGE", "en"}}, "ru"},
      {{{"LANG", "en_US.UTF-8@euro"}}, "en"},
  };
  for (const Row& r : rows) {
    g_env = r.Env;
    std::string shown;
    for (const auto& [k, v] : r.Env) shown += k + "=" + v + " ";
    EXPECT_EQ(kc::LanguageCode(kc::LanguageFromEnvironment(FakeEnv)), r.Code) << shown;
  }
}

// A translation that keeps what the program relies on: its "%1", the line ends and the
// spaces at either end (the assigned message is followed by "X=5").
void ExpectTranslated(std::string_view context, std::string_view source) {
  const std::string_view en = Translate(English(), context, source);
  EXPECT_NE(en, source) << context << ": " << source;
  EXPECT_FALSE(HasCyrillic(en)) << context << ": " << en;
  EXPECT_EQ(en.find("%1") != en.npos, source.find("%1") != source.npos) << en;
  EXPECT_EQ(en.ends_with('\n'), source.ends_with('\n')) << en;
  EXPECT_EQ(en.ends_with(' '), source.ends_with(' ')) << en;
}

TEST(Language, EveryMessageTableHasItsTranslation) {
  for (uint16_t s = 1; s < kc::kStatusCount; ++s) ExpectTranslated(kc::kStatusContext, kc::StatusMessage(s));
  ExpectTranslated(kc::kLogContext, kc::kConversionOverflowLine);
  ExpectTranslated(kc::kLogContext, kc::kTextTooLongMessage);
  for (const std::string_view text : kc::cli::kTranslatedTexts) ExpectTranslated(kc::kCliContext, text);
  for (const std::string_view text : kc::cli::ReasonTexts()) ExpectTranslated(kc::kCliContext, text);
  // Russian is the source: its texts are the program's own.
  EXPECT_EQ(Translate(kc::kRussian, kc::kStatusContext, kc::StatusMessage(kc::stDivByZero)).data(),
            kc::StatusMessage(kc::stDivByZero).data());
}

// keshcalc-cli run with only LANG set (as on a machine where only C.UTF-8 is generated).
class EnglishLocale : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
      if (const char* v = std::getenv(name)) saved_[name] = v;
      unsetenv(name);
    }
    setenv("LANG", "en_US.UTF-8", 1);
  }
  void TearDown() override {
    unsetenv("LANG");
    for (const auto& [k, v] : saved_) setenv(k.c_str(), v.c_str(), 1);
  }
  std::map<std::string, std::string> saved_;
};

TEST_F(EnglishLocale, EveryStatusMessageOfTheLog) {
  // An expression for each message a calculation can give, in one session.
  const std::vector<std::string> exprs = {
      ".5", "!", "1E", "2 3", "", "((1)", "1/0", "0/0", "10^19 AND 1", "&X1", "&B102", "SQR(-4)", "&U1",
      "1,2", "DIM PI", "SIN 0", std::string(41, 'A'), "10^5000", "SIN(1,2)", "DIM X", "X=5", "LN(0)",
      "ARCSIN(2)", std::string(300, '1')};
  std::vector<std::string> args = {"--"};
  args.insert(args.end(), exprs.begin(), exprs.end());
  const auto run = kctest::RunCli(args);
  EXPECT_EQ(run.Exit, 0);
  EXPECT_FALSE(HasCyrillic(run.Out)) << run.Out;
  EXPECT_NE(run.Out.find("1/0  [Division by zero]\n"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("X=5  [Assigned X=5]\n"), std::string::npos) << run.Out;
  const auto overflow = kctest::RunCli({"-u", "3", "-b", "user", "10^300"});
  EXPECT_EQ(overflow.Out, std::string(Translate(English(), kc::kLogContext, kc::kConversionOverflowLine)) + "\n");
}

TEST_F(EnglishLocale, EveryMessageOfTheCommandLine) {
  kctest::TempDir dir;
  kctest::WriteAll(dir.Path("short.kcv"), "12345");
  const std::vector<std::vector<std::string>> cases = {
      {"--help"},
      {"--bogus"},
      {"-5x"},
      {"-b"},
      {"--degrees=1"},
      {"1", "--degrees"},
      {"-b", "nine"},
      {"--format", "xml"},
      {"-u", "99"},
      {"-b", "user"},
      {"--language", "xx"},
      {"--recalculate", dir.Path("none.kcl"), "1"},
      {"-i", "1"},
      {"--recalculate", dir.Path("none.kcl")},
      {"--load-vars", dir.Path("none.kcv")},
      {"--load-vars", dir.Path("short.kcv")},
      {"--save-vars", dir.Path("no/such/folder.kcv"), "1"},
  };
  for (const auto& args : cases) {
    const auto run = kctest::RunCli(args);
    EXPECT_FALSE(HasCyrillic(run.Out + run.Err)) << args[0] << ": " << run.Out << run.Err;
    EXPECT_FALSE((run.Out + run.Err).empty()) << args[0];
  }
  // --language before the environment, and before the messages of the options after it.
  EXPECT_EQ(kctest::RunCli({"--language", "ru", "1/0"}).Out, "1/0  [Попытка деления на ноль]\n");
  EXPECT_TRUE(HasCyrillic(kctest::RunCli({"--language=ru", "--bogus"}).Err));
}

// A log written in English is calculated again in Russian to the same answers, and back.
TEST(Language, ALogRecalculatesInTheOtherLanguage) {
  kctest::TempDir dir;
  kctest::WriteAll(dir.Path("en.kcl"), "DIM X  [Declared]\r\nX=5  [Assigned X=5]\r\nX*2=10\r\nVariables loaded\r\n1/0  [Division by zero]\r\n");
  const auto ru = kctest::RunCli({"--language", "ru", "--recalculate", dir.Path("en.kcl")});
  EXPECT_EQ(ru.Out, "DIM X  [Объявлено]\nX=5  [Присвоено X=5]\nX*2=10\nVariables loaded\n1/0  [Попытка деления на ноль]\n");
  kctest::WriteAll(dir.Path("ru.kcl"), "DIM X  [\xCE\xE1\xFA\xFF\xE2\xEB\xE5\xED\xEE]\r\n"
                                     "X=5  [\xCF\xF0\xE8\xF1\xE2\xEE\xE5\xED\xEE X=5]\r\nX*2=10\r\n");
  const auto en = kctest::RunCli({"--language", "en", "--recalculate", dir.Path("ru.kcl")});
  EXPECT_EQ(en.Out, "DIM X  [Declared]\nX=5  [Assigned X=5]\nX*2=10\n");
}

// A log's lines keep the wording they were written in; what kind a line is and whether
// it changed the variables reads the same in either language.
TEST(Language, LinesOfEitherLanguageReadTheSame) {
  for (const kc::TLanguage lang : {kc::kRussian, English()}) {
    const auto tr = [lang](uint16_t s) { return std::string(Translate(lang, kc::kStatusContext, kc::StatusMessage(s))); };
    const std::string overflow(Translate(lang, kc::kLogContext, kc::kConversionOverflowLine));
    EXPECT_EQ(kc::PartsOf(overflow).Kind, kc::TLineKind::Overflow) << overflow;
    const std::string declared = "DIM X  [" + tr(kc::stDeclared) + "]";
    const std::string assigned = "X=5  [" + tr(kc::stAssigned) + "X=5]";
    const std::string failed = "1/0  [" + tr(kc::stDivByZero) + "]";
    EXPECT_TRUE(kc::ChangedTheVariables(declared, kc::PartsOf(declared))) << declared;
    EXPECT_TRUE(kc::ChangedTheVariables(assigned, kc::PartsOf(assigned))) << assigned;
    EXPECT_FALSE(kc::ChangedTheVariables(failed, kc::PartsOf(failed))) << failed;
  }
}

// A line calculated in English carries the English message; back in Russian, the
// Russian one, byte for byte as before.
TEST(Language, CalculatedLinesSpeakTheCurrentLanguage) {
  struct Row {
    std::string_view Expr, Russian, English;
  };
  const Row rows[] = {
      {"1/0", "1/0  [Попытка деления на ноль]", "1/0  [Division by zero]"},
      {"DIM X", "DIM X  [Объявлено]", "DIM X  [Declared]"},
      {"X=2^3", "X=2^3  [Присвоено X=8]", "X=2^3  [Assigned X=8]"},
      {"X+1", "X+1=9", "X+1=9"},
  };
  for (const kc::TLanguage lang : {English(), kc::kRussian}) {
    kc::SetLanguage(lang);
    auto e = std::make_unique<kc::TCalcEngine>();
    kc::EngineInit(*e);
    for (const Row& r : rows)
      EXPECT_EQ(kc::CalcLineText(r.Expr, kc::CalculateLine(*e, r.Expr, {})), lang == kc::kRussian ? r.Russian : r.English);
  }
  kc::SetLanguage(kc::kRussian);
}

}  // namespace
