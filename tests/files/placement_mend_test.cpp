// SPDX-License-Identifier: GPL-3.0-or-later
// The placement mend: a window that overlaps any screen stays where it is; one that lies
// wholly outside every screen moves onto the primary screen with its size unchanged.
// The settings bounds: crafted and random records.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "placement_mend.h"

namespace kc {
namespace {

struct TMendCase {
  const char* Name;
  TFormPlacement Stored;
  std::vector<TScreenRect> Screens;  // the first is the primary one
  bool Moved;
  int32_t X, Y;
};

class Mend : public testing::TestWithParam<TMendCase> {};

TEST_P(Mend, MovesOnlyPlacementsOffEveryScreen) {
  const TMendCase& c = GetParam();
  TFormPlacement p = c.Stored;
  EXPECT_EQ(MendPlacement(p, c.Screens, c.Screens.front()), c.Moved);
  EXPECT_EQ(p.X, c.X);
  EXPECT_EQ(p.Y, c.Y);
  EXPECT_EQ(p.Width, c.Stored.Width);
  EXPECT_EQ(p.Height, c.Stored.Height);
}

const TScreenRect kHd{0, 0, 1920, 1080};
const TScreenRect kRightOfHd{1920, 0, 1280, 1024};

INSTANTIATE_TEST_SUITE_P(
    Placements, Mend,
    testing::Values(
        TMendCase{"OnScreenStays", {100, 200, 200, 400, false}, {kHd}, false, 200, 100},
        TMendCase{"PartlyOffStays", {-150, -300, 200, 400, false}, {kHd}, false, -300, -150},
        TMendCase{"OnSecondScreenStays", {10, 2500, 200, 400, false}, {kHd, kRightOfHd}, false, 2500, 10},
        TMendCase{"SecondScreenRemovedMovesToRightEdge", {10, 2500, 200, 400, false}, {kHd}, true, 1520, 10},
        TMendCase{"FarAboveAndLeftMovesToCorner", {-5000, -5000, 200, 400, false}, {kHd}, true, 0, 0},
        TMendCase{"FarBelowMovesToBottomEdge", {90000, 30, 200, 400, false}, {kHd}, true, 30, 880},
        TMendCase{"JustTouchingTheEdgeIsOff", {0, 1920, 200, 400, false}, {kHd}, true, 1520, 0},
        TMendCase{"LargerThanTheScreenGoesToItsCorner", {0, 5000, 3000, 3000, false}, {kHd}, true, 0, 0},
        TMendCase{"ExtremeValuesDoNotOverflow", {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, true}, {kHd}, true, 0, 0},
        TMendCase{"ZeroSizeOnScreenStays", {5, 5, 0, 0, false}, {kHd}, false, 5, 5}),
    [](const testing::TestParamInfo<TMendCase>& info) { return std::string(info.param.Name); });

// Settings bounds: window sizes between their minimums and the usable screen area,
// nonzero font heights within 6..200 pixels (sign kept), positive sizes within 5..150
// points; anything else stays as it is.
struct TBoundCase {
  const char* Name;
  int32_t MainW, MainH, FontHeight, FontSize;
  TWindowSize Usable;
  int32_t BoundW, BoundH, BoundHeight, BoundSize;
  bool Changed;
};

class Bounds : public testing::TestWithParam<TBoundCase> {};

TEST_P(Bounds, SizesAndFontHeights) {
  const TBoundCase& c = GetParam();
  TCalcSettings s{};
  SetDefaultPlacements(s);
  s.InputFont = s.LogFont = DesignedFont();
  s.MainPlacement.Width = c.MainW;
  s.MainPlacement.Height = c.MainH;
  s.LogFont.Height = c.FontHeight;
  s.LogFont.Size = c.FontSize;
  EXPECT_EQ(BoundSettings(s, c.Usable), c.Changed);
  EXPECT_EQ(s.MainPlacement.Width, c.BoundW);
  EXPECT_EQ(s.MainPlacement.Height, c.BoundH);
  EXPECT_EQ(s.LogFont.Height, c.BoundHeight);
  EXPECT_EQ(s.LogFont.Size, c.BoundSize);
  EXPECT_EQ(s.InputFont.Height, -11);
}

const TWindowSize kHdArea{1920, 1040};

INSTANTIATE_TEST_SUITE_P(
    Records, Bounds,
    testing::Values(
        TBoundCase{"DefaultsStay", 400, 200, -11, 8, kHdArea, 400, 200, -11, 8, false},
        TBoundCase{"ZeroSizeGrowsToTheMinimum", 0, 0, -11, 8, kHdArea, 200, 120, -11, 8, true},
        TBoundCase{"NegativeSize", -5, INT32_MIN, -11, 8, kHdArea, 200, 120, -11, 8, true},
        TBoundCase{"HugeSizeShrinksToTheScreen", 100000, 100000, -11, 8, kHdArea, 1920, 1040, -11, 8, true},
        TBoundCase{"ScreenSmallerThanTheMinimumWins", 400, 200, -11, 8, {150, 100}, 150, 100, -11, 8, true},
        TBoundCase{"NoScreenBoundsOnlyBelow", 100000, 5, -11, 8, {0, 0}, 100000, 120, -11, 8, true},
        TBoundCase{"HugePixelHeight", 400, 200, -1000, 8, kHdArea, 400, 200, -200, 8, true},
        TBoundCase{"TinyCellHeight", 400, 200, 1, 8, kHdArea, 400, 200, 6, 8, true},
        TBoundCase{"MostNegativeHeight", 400, 200, INT32_MIN, 8, kHdArea, 400, 200, -200, 8, true},
        TBoundCase{"ZeroHeightHugeSize", 400, 200, 0, 100000, kHdArea, 400, 200, 0, 150, true},
        TBoundCase{"TinySize", 400, 200, -11, 1, kHdArea, 400, 200, -11, 5, true},
        TBoundCase{"NonPositiveSizeIsIgnored", 400, 200, -11, -7, kHdArea, 400, 200, -11, -7, false}),
    [](const testing::TestParamInfo<TBoundCase>& info) { return std::string(info.param.Name); });

// Random 184-byte records: every window then fits its bounds, every font is readable,
// and bounding again changes nothing.
TEST(Bounds, RandomRecordsComeOutUsable) {
  std::mt19937 random(184);
  for (int round = 0; round < 2000; ++round) {
    TSettingsImage img;
    for (uint8_t& b : img) b = uint8_t(random());
    TCalcSettings s{};
    LoadSettingsImage(s, img.data(), img.size());
    BoundSettings(s, kHdArea);
    const std::pair<const TFormPlacement*, TWindowSize> windows[] = {
        {&s.MainPlacement, kMainWindowMin}, {&s.VarPanelPlacement, kVarPanelMin}, {&s.ButtonPanelPlacement, kButtonPanelMin}};
    for (const auto& [p, min] : windows) {
      ASSERT_GE(p->Width, min.Width);
      ASSERT_LE(p->Width, kHdArea.Width);
      ASSERT_GE(p->Height, min.Height);
      ASSERT_LE(p->Height, kHdArea.Height);
    }
    for (const TFontSettings* f : {&s.InputFont, &s.LogFont}) {
      if (f->Height != 0) {
        ASSERT_TRUE(std::abs(f->Height) >= 6 && std::abs(f->Height) <= 200) << f->Height;
      }
      if (f->Size > 0) {
        ASSERT_TRUE(f->Size >= 5 && f->Size <= 150) << f->Size;
      }
    }
    ASSERT_FALSE(BoundSettings(s, kHdArea)) << "round " << round;
  }
}

}  // namespace
}  // namespace kc
