// SPDX-License-Identifier: GPL-3.0-or-later
// The 184-byte settings image: golden bytes for the defaults, a hand-made file loading
// into its fields and back byte for byte, the treatment of out-of-range values, and a
// short file's bytes surviving where the defaults do not write.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "tests/files/settings_fixtures.h"
#include "files/settings_record.h"

namespace kc {
namespace {

using fixtures::kCustom;
using fixtures::kDefaults;

TEST(SettingsImage, DefaultsGiveTheGoldenBytes) {
  TCalcSettings s{};
  SetDefaultPlacements(s);
  s.InputFont = DesignedFont();
  s.LogFont = DesignedFont();
  SetDefaultOptions(s);
  s.LogColor = kClWindow;
  s.InputColor = kClWindow;
  s.WindowColor = kClBtnFace;
  EXPECT_EQ(SettingsToImage(s), kDefaults);
}

TEST(SettingsImage, HandWrittenFileLoadsIntoItsFields) {
  TCalcSettings s{};
  LoadSettingsImage(s, kCustom.data(), kCustom.size());
  EXPECT_EQ(s.InputFont.Color, 0x00332211);
  EXPECT_EQ(s.InputFont.Height, -16);
  EXPECT_EQ(s.InputFont.NameView(), "Arial");
  EXPECT_EQ(s.InputFont.Size, 12);
  EXPECT_EQ(s.InputFont.Style, fsBold | fsItalic);
  EXPECT_EQ(s.LogFont.Color, kClWindowText);
  EXPECT_EQ(s.LogFont.Height, 20);
  EXPECT_EQ(s.LogFont.NameView(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
  EXPECT_EQ(s.LogFont.Size, 15);
  EXPECT_EQ(s.LogFont.Style, fsUnderline | fsStrikeOut);
  EXPECT_EQ(s.InputColor, 0x00FF0000);
  EXPECT_EQ(s.WindowColor, kClBtnFace);
  EXPECT_EQ(s.LogColor, 0x0000FF00);
  const TFormPlacement& m = s.MainPlacement;
  EXPECT_EQ(std::vector<int32_t>({m.Y, m.X, m.Height, m.Width}), std::vector<int32_t>({-10, -100, 300, 800}));
  EXPECT_TRUE(m.Maximized);
  const TFormPlacement& v = s.VarPanelPlacement;
  EXPECT_EQ(std::vector<int32_t>({v.Y, v.X, v.Height, v.Width}), std::vector<int32_t>({1, 2, 3, 4}));
  const TFormPlacement& b = s.ButtonPanelPlacement;
  EXPECT_EQ(std::vector<int32_t>({b.Y, b.X, b.Height, b.Width}), std::vector<int32_t>({10000, 20000, 5, 6}));
  EXPECT_FALSE(v.Maximized || b.Maximized);
  for (bool flag : {s.AutoFocusInput, s.AutoSelectExpr, s.AutoSaveSettings, s.CopiedFromLog, s.AnglesInDegrees,
                    s.ChainCalc, s.AnswerInTitle, s.ShowVarPanel, s.ShowButtonPanel})
    EXPECT_TRUE(flag);
  EXPECT_EQ(s.AnswerBase, 4);
  EXPECT_EQ(s.UserBase, 7);
  // Reserved bytes and name tails are held and written back as they were read.
  EXPECT_EQ(SettingsToImage(s), kCustom);
}

// Out-of-range values of a loaded file, and how the record writes them back.
struct TLoadCase {
  const char* Name;
  std::vector<std::pair<size_t, uint8_t>> Stored;   // bytes changed in the defaults file
  std::vector<std::pair<size_t, uint8_t>> Written;  // the same bytes as the record writes them
};

class LoadedValues : public testing::TestWithParam<TLoadCase> {};

TEST_P(LoadedValues, AreBroughtIntoRange) {
  TSettingsImage stored = kDefaults, written = kDefaults;
  for (auto [at, value] : GetParam().Stored) stored[at] = value;
  for (auto [at, value] : GetParam().Written) written[at] = value;
  TCalcSettings s{};
  LoadSettingsImage(s, stored.data(), stored.size());
  EXPECT_EQ(SettingsToImage(s), written);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, LoadedValues,
    testing::Values(
        TLoadCase{"FlagTwoIsOnWrittenAsOne", {{178, 2}}, {{178, 1}}},
        TLoadCase{"FlagFFIsOnWrittenAsOne", {{173, 0xFF}, {181, 0x80}}, {{173, 1}, {181, 1}}},
        TLoadCase{"MaximizedFlagAboveOne", {{138, 7}}, {{138, 1}}},
        TLoadCase{"AnswerBaseSixIsDec", {{182, 6}}, {{182, 2}}},
        TLoadCase{"AnswerBase255IsDec", {{182, 255}}, {{182, 2}}},
        TLoadCase{"AnswerBaseAllIsKept", {{182, 5}}, {{182, 5}}},
        TLoadCase{"UserModeWithoutUserBaseIsDec", {{182, 4}, {183, 0}}, {{182, 2}, {183, 0}}},
        TLoadCase{"UserModeWithUserBaseIsKept", {{182, 4}, {183, 36}}, {{182, 4}, {183, 36}}},
        TLoadCase{"UserBaseOneIsNone", {{183, 1}}, {{183, 0}}},
        TLoadCase{"UserBaseTwoIsKept", {{183, 2}}, {{183, 2}}},
        TLoadCase{"UserBase37IsNone", {{183, 37}}, {{183, 0}}},
        TLoadCase{"UserBase37InUserModeIsDecWithNone", {{182, 4}, {183, 37}}, {{182, 2}, {183, 0}}},
        TLoadCase{"FaceNameLength40IsCutTo32", {{12, 40}}, {{12, 32}}},
        TLoadCase{"FaceNameLength255IsCutTo32", {{55 + 12, 255}}, {{55 + 12, 32}}},
        TLoadCase{"StyleBitsAboveThreeAreHeld", {{54, 0xF1}}, {{54, 0xF1}}}),
    [](const testing::TestParamInfo<TLoadCase>& info) { return std::string(info.param.Name); });

TEST(SettingsImage, FaceNameLongerThan32IsNeverReadBeyond32) {
  TSettingsImage stored = kCustom;
  stored[12] = 200;
  TCalcSettings s{};
  LoadSettingsImage(s, stored.data(), stored.size());
  EXPECT_EQ(s.InputFont.NameView().size(), 32u);
  EXPECT_EQ(s.InputFont.NameView().substr(0, 8), std::string_view("Arialxyz", 8));
}

TEST(SettingsImage, ShortFileLeavesItsBytesInReservedPlacesAndNameTails) {
  // A file cut after 60 bytes: the first font whole, then five bytes of the second.
  TCalcSettings s{};
  LoadSettingsImage(s, kCustom.data(), 60);
  EXPECT_EQ(s.InputFont.NameView(), "Arial");
  EXPECT_EQ(s.LogFont.Color, kClWindowText);
  EXPECT_EQ(s.LogFont.Reserved4[0], 0);
  EXPECT_EQ(s.MainPlacement.Width, 0);
  // The defaults then write every field but the reserved bytes and the name tails.
  SetDefaultPlacements(s);
  s.InputFont.SetName("ms sans serif");
  s.InputFont.Color = kClWindowText;
  EXPECT_EQ(std::memcmp(s.InputFont.Reserved4, "\xAA\xBB\xCC\xDD", 4), 0);
  EXPECT_EQ(uint8_t(s.InputFont.Name[31]), 0x7F) << "the name tail from the file";
  EXPECT_EQ(s.InputFont.Reserved45[0], 1);
  EXPECT_EQ(s.MainPlacement.Width, 400);
}

TEST(SettingsImage, SetNameCutsAt32AndKeepsTheTail) {
  TFontSettings f{};
  f.SetName("0123456789012345678901234567890123456789");
  EXPECT_EQ(f.NameView(), "01234567890123456789012345678901");
  f.SetName("ab");
  EXPECT_EQ(f.NameView(), "ab");
  EXPECT_EQ(f.Name[2], '2') << "bytes beyond the length stay as held";
}

}  // namespace
}  // namespace kc
