// The 184-byte settings image: golden bytes for the defaults, a hand-made file loading
// into its fields and back byte for byte, the treatment of out-of-range values, and a
// short file's bytes surviving where the defaults do not write.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "settings_record.h"

namespace kc {
namespace {

// The designed font: colour system 8, height -11, "ms sans serif", 8 pt, no style.
#define DESIGNED_FONT                                                                        \
  0x08, 0x00, 0x00, 0x80, /* Color */ 0, 0, 0, 0, /* reserved */ 0xF5, 0xFF, 0xFF, 0xFF,      \
      /* Height -11 */ 13, 'm', 's', ' ', 's', 'a', 'n', 's', ' ', 's', 'e', 'r', 'i', 'f', 0, \
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, /* Name */ 0, 0, 0, 0,          \
      0, /* reserved */ 8, 0, 0, 0, /* Size */ 0 /* Style */

constexpr TSettingsImage kDefaults = {
    DESIGNED_FONT,                                   // InputFont, 0
    DESIGNED_FONT,                                   // LogFont, 55
    0x05, 0x00, 0x00, 0x80,                          // InputColor, 110: system 5
    0x0F, 0x00, 0x00, 0x80,                          // WindowColor, 114: system 15
    0x05, 0x00, 0x00, 0x80,                          // LogColor, 118: system 5
    0, 0, 0, 0, 0, 0, 0, 0, 200, 0, 0, 0, 0x90, 0x01, 0, 0, 0,  // main: Y 0, X 0, H 200, W 400
    0, 0, 0, 0, 0x90, 0x01, 0, 0, 200, 0, 0, 0, 200, 0, 0, 0, 0,  // variables: Y 0, X 400, 200 x 200
    200, 0, 0, 0, 0, 0, 0, 0, 232, 0, 0, 0, 0x37, 0x01, 0, 0, 0,  // buttons: Y 200, X 0, H 232, W 311
    0, 0, 1, 0, 0, 0, 0, 0, 0,                       // flags 173..181: only AutoSaveSettings
    2, 0,                                            // AnswerBase Dec, UserBase none
};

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

// A file written by hand with every field distinct, bytes in the reserved places and
// after the face names, negative numbers and every flag on.
constexpr TSettingsImage kCustom = {
    // InputFont: colour 0x00332211, reserved AA BB CC DD, height -16, "Arial" with a tail, reserved, 12 pt, bold+italic
    0x11, 0x22, 0x33, 0x00, 0xAA, 0xBB, 0xCC, 0xDD, 0xF0, 0xFF, 0xFF, 0xFF, 5, 'A', 'r', 'i', 'a', 'l', 'x', 'y', 'z',
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x7F,
    1, 2, 3, 4, 5, 12, 0, 0, 0, 0x03,
    // LogFont: system 8, height 20 (cell), 32-character name, size 15, underline+strike-out
    0x08, 0, 0, 0x80, 0, 0, 0, 0, 20, 0, 0, 0, 32, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N',
    'O', 'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', '0', '1', '2', '3', '4', '5', 0, 0, 0, 0, 9,
    15, 0, 0, 0, 0x0C,
    0x00, 0x00, 0xFF, 0x00,  // InputColor: blue
    0x0F, 0x00, 0x00, 0x80,  // WindowColor: system 15
    0x00, 0xFF, 0x00, 0x00,  // LogColor: green
    0xF6, 0xFF, 0xFF, 0xFF, 0x9C, 0xFF, 0xFF, 0xFF, 0x2C, 0x01, 0, 0, 0x20, 0x03, 0, 0, 1,  // main: Y -10, X -100, 300 x 800, maximized
    1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 0,  // variables: Y 1, X 2, H 3, W 4
    0x10, 0x27, 0, 0, 0x20, 0x4E, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0, 0,  // buttons: Y 10000, X 20000, H 5, W 6
    1, 1, 1, 1, 1, 1, 1, 1, 1,  // every flag on
    4, 7,                       // user base 7, answers in it
};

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
