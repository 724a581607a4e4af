// SPDX-License-Identifier: GPL-3.0-or-later
// keshcalc.conf: the options read from INI text as the toolkit's settings class and the
// program write it, defaults for what is missing or not understood, other entries kept
// when the file is written again, and a file that cannot be written reported.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/cli/cli_support.h"
#include "files/conf_options.h"

namespace kc {
namespace {

struct TReadCase {
  const char* Name;
  std::string Text;
  bool Exact;
  TCopyStyle Style;
  bool Keep;
  TBitViewPlacement Bits;
  friend void PrintTo(const TReadCase& c, std::ostream* os) { *os << c.Name; }
};

class ConfRead : public testing::TestWithParam<TReadCase> {};

TEST_P(ConfRead, OptionsAndDefaults) {
  kctest::TempDir dir;
  const TReadCase& c = GetParam();
  if (!c.Text.empty()) kctest::WriteAll(dir.Path("keshcalc.conf"), c.Text);
  const TConfOptions conf(dir.Path("keshcalc.conf"));
  EXPECT_EQ(conf.ExactIntegers(), c.Exact);
  EXPECT_EQ(int(conf.CopyStyle()), int(c.Style));
  EXPECT_EQ(conf.KeepSession(), c.Keep);
  const TBitViewPlacement p = conf.BitViewPlacement();
  EXPECT_EQ(p.Known, c.Bits.Known);
  if (p.Known) {
    EXPECT_EQ(std::pair(p.X, p.Y), std::pair(c.Bits.X, c.Bits.Y));
  }
  EXPECT_EQ(p.Shown, c.Bits.Shown);
}

INSTANTIATE_TEST_SUITE_P(
    Conf, ConfRead,
    testing::Values(
        TReadCase{"missing_file", "", false, TCopyStyle::AsShown, true, {}},
        TReadCase{"every_option",
                  "[Answer]\nCopyStyle=basic\nExactIntegers=true\n\n[BitView]\nShown=true\nX=-12\nY=345\n\n"
                  "[Session]\nKeep=false\n",
                  true, TCopyStyle::Basic, false, {true, -12, 345, true}},
        TReadCase{"crlf_spaces_comments_and_quotes",
                  "; written by hand\r\n[Answer]\r\n  CopyStyle = \"digits\" \r\n# nothing\r\n[General]\r\nx=1\r\n",
                  false, TCopyStyle::Digits, true, {}},
        TReadCase{"words_not_understood", "[Answer]\nCopyStyle=hex\nExactIntegers=1\n[Session]\nKeep=no\n[BitView]\nX=1\nY=2x\n",
                  false, TCopyStyle::AsShown, true, {}},
        TReadCase{"a_key_outside_its_group", "Keep=false\n[Answer]\n[Session]\n", false, TCopyStyle::AsShown, true, {}}),
    [](const testing::TestParamInfo<TReadCase>& info) { return std::string(info.param.Name); });

TEST(ConfWrite, KeepsOtherEntriesAndReadsBack) {
  kctest::TempDir dir;
  const std::string path = dir.Path("keshcalc.conf");
  kctest::WriteAll(path, "[Answer]\nCopyStyle=c\nFuture=1\n\n[Other]\nkey=value\n");
  TConfOptions conf(path);
  ASSERT_TRUE(conf.SetExactIntegers(true));
  ASSERT_TRUE(conf.SetBitViewPlacement({true, 10, 20, true}));
  EXPECT_EQ(kctest::ReadAll(path),
            "[Answer]\nCopyStyle=c\nFuture=1\nExactIntegers=true\n\n[Other]\nkey=value\n\n"
            "[BitView]\nX=10\nY=20\nShown=true\n");
  const TConfOptions again(path);
  EXPECT_TRUE(again.ExactIntegers());
  EXPECT_EQ(again.CopyStyle(), TCopyStyle::C);
  EXPECT_EQ(again.BitViewPlacement().Y, 20);
}

// The word by its name; a name not understood is the standard word, and so is a missing key.
TEST(ConfWord, ReadsItsNamesAndWritesThemBack) {
  kctest::TempDir dir;
  const std::string path = dir.Path("keshcalc.conf");
  const std::pair<const char*, TWordSize> rows[] = {
      {"[Answer]\nWord=64u\n", {64, true}}, {"[Answer]\nWord=16S\n", {16, false}},
      {"[Answer]\nWord=8\n", {8, false}},   {"[Answer]\nWord=128u\n", {}},
      {"[Answer]\nWord=standard\n", {}},    {"[Answer]\nCopyStyle=c\n", {}},
  };
  for (const auto& [text, word] : rows) {
    kctest::WriteAll(path, text);
    EXPECT_EQ(TConfOptions(path).WordSize(), word) << text;
  }
  TConfOptions conf(path);
  ASSERT_TRUE(conf.SetWordSize({32, true}));
  EXPECT_EQ(kctest::ReadAll(path), "[Answer]\nCopyStyle=c\nWord=32u\n");
  ASSERT_TRUE(conf.SetWordSize({}));
  EXPECT_EQ(kctest::ReadAll(path), "[Answer]\nCopyStyle=c\nWord=standard\n");
}

TEST(ConfOptions, StaysOnTopIsOffUnlessTrue) {
  kctest::TempDir dir;
  const std::string path = dir.Path("keshcalc.conf");
  for (const auto& [text, on] : {std::pair("", false), std::pair("[Window]\nStaysOnTop=true\n", true),
                                 std::pair("[Window]\nStaysOnTop=1\n", false), std::pair("StaysOnTop=true\n", false)}) {
    kctest::WriteAll(path, text);
    EXPECT_EQ(TConfOptions(path).StaysOnTop(), on) << text;
  }
  kctest::WriteAll(path, "[Answer]\nCopyStyle=c\n");
  TConfOptions conf(path);
  ASSERT_TRUE(conf.SetStaysOnTop(true));
  EXPECT_EQ(kctest::ReadAll(path), "[Answer]\nCopyStyle=c\n\n[Window]\nStaysOnTop=true\n");
  EXPECT_TRUE(TConfOptions(path).StaysOnTop());
}

TEST(ConfWrite, AFolderThatCannotHoldTheFileIsReported) {
  kctest::TempDir dir;
  kctest::WriteAll(dir.Path("file"), "x");
  TConfOptions conf(dir.Path("file") + "/keshcalc.conf");
  EXPECT_FALSE(conf.SetKeepSession(false));
  EXPECT_FALSE(conf.KeepSession());  // the choice holds until the program ends
  EXPECT_EQ(kctest::ReadAll(dir.Path("file")), "x");
}

// What may stand in the file's place: a pipe (which would block a plain read for ever), a
// file of 84 MB (read only as far as the bound), a folder whose name is not text. The
// options come back at once, and a write either fails (the window says so) or lands in
// the right place.
struct TPlaceCase {
  const char* Name;
  bool Fifo;
  std::string Start;   // the file's first bytes; with Huge it then runs on to 84 MB
  bool Huge;
  std::string Folder;  // below the test's folder
  bool Exact;          // ExactIntegers read
  bool Writes;         // a setter succeeds
  friend void PrintTo(const TPlaceCase& c, std::ostream* os) { *os << c.Name; }
};

class ConfPlace : public testing::TestWithParam<TPlaceCase> {};

TEST_P(ConfPlace, ReadsAtOnceAndWritesWhereItShould) {
  const TPlaceCase& c = GetParam();
  kctest::TempDir dir;
  const std::string folder = dir.Path(c.Folder);
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  const std::string path = folder + "/keshcalc.conf";
  if (c.Fifo) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  }
  if (!c.Start.empty()) kctest::WriteAll(path, c.Start);
  if (c.Huge) {
    ASSERT_EQ(::truncate(path.c_str(), off_t(84) << 20), 0);
  }
  TConfOptions conf(path);
  EXPECT_EQ(conf.ExactIntegers(), c.Exact);
  EXPECT_EQ(conf.SetCopyStyle(TCopyStyle::Digits), c.Writes);
  struct stat st{};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(S_ISFIFO(st.st_mode), c.Fifo);
  if (c.Writes) {
    EXPECT_EQ(TConfOptions(path).CopyStyle(), TCopyStyle::Digits);
  }
  EXPECT_EQ(dir.Names(), std::vector<std::string>{c.Folder});
}

INSTANTIATE_TEST_SUITE_P(
    Conf, ConfPlace,
    testing::Values(TPlaceCase{"a_pipe", true, "", false, "conf", false, false},
                    TPlaceCase{"eighty_four_megabytes", false, "[Answer]\nExactIntegers=true\n", true, "conf", true, true},
                    TPlaceCase{"a_folder_name_that_is_no_text", false, "[Answer]\nExactIntegers=true\n", false,
                               "home\xff\xfe", true, true}),
    [](const testing::TestParamInfo<TPlaceCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace kc
