// SPDX-License-Identifier: GPL-3.0-or-later
// keshcalc.conf: the options read from INI text as the toolkit's settings class and the
// program write it, defaults for what is missing or not understood, other entries kept
// when the file is written again, and a file that cannot be written reported.
#include <gtest/gtest.h>

#include <string>

#include "cli_support.h"
#include "conf_options.h"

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

TEST(ConfWrite, AFolderThatCannotHoldTheFileIsReported) {
  kctest::TempDir dir;
  kctest::WriteAll(dir.Path("file"), "x");
  TConfOptions conf(dir.Path("file") + "/keshcalc.conf");
  EXPECT_FALSE(conf.SetKeepSession(false));
  EXPECT_FALSE(conf.KeepSession());  // the choice holds until the program ends
  EXPECT_EQ(kctest::ReadAll(dir.Path("file")), "x");
}

}  // namespace
}  // namespace kc
