// SPDX-License-Identifier: GPL-3.0-or-later
// The placement mend: a window whole on a screen stays where it is; one partly off every
// screen moves whole onto the screen holding most of it, one wholly off every screen onto
// the primary screen, its size unchanged.
// The settings bounds: crafted and random records. The panels' places beside the main
// window: crafted layouts, and random ones, where no two windows overlap.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "files/placement_mend.h"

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

TEST_P(Mend, KeepsEveryPlacementWholeOnAScreen) {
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
        TMendCase{"PartlyOffAboveAndLeftMovesToCorner", {-150, -300, 200, 400, false}, {kHd}, true, 0, 0},
        TMendCase{"PastTheBottomMovesUp", {900, 100, 400, 200, false}, {kHd}, true, 100, 680},
        TMendCase{"PastTheRightMovesLeft", {10, 1800, 200, 400, false}, {kHd}, true, 1520, 10},
        TMendCase{"TouchingTheEdgesStays", {680, 1720, 400, 200, false}, {kHd}, false, 1720, 680},
        TMendCase{"AcrossTwoScreensGoesOntoTheOneHoldingMore", {10, 1800, 200, 400, false}, {kHd, kRightOfHd}, true,
                  1920, 10},
        TMendCase{"PastTheSecondScreensBottomStaysOnIt", {900, 2500, 200, 400, false}, {kHd, kRightOfHd}, true, 2500,
                  824},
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

// The panels around the main window's outer frame, then onto the area where they stick out.
struct TArrangeCase {
  const char* Name;
  TScreenRect Main;
  TWindowSize Vars, Buttons, Bits;
  TScreenRect Area;
  TScreenPoint VarPanel, ButtonPanel, BitView;
};

class Arrange : public testing::TestWithParam<TArrangeCase> {};

TEST_P(Arrange, PanelsBesideTheMainWindow) {
  const TArrangeCase& c = GetParam();
  const TPanelPlaces p = ArrangePanels(c.Main, c.Vars, c.Buttons, c.Bits, c.Area);
  EXPECT_EQ(p.VarPanel, c.VarPanel);
  EXPECT_EQ(p.ButtonPanel, c.ButtonPanel);
  EXPECT_EQ(p.BitView, c.BitView);
}

const TScreenRect kXga{0, 0, 1024, 768};
const TWindowSize kVars{200, 200}, kButtons{311, 232}, kBits{300, 190};

INSTANTIATE_TEST_SUITE_P(
    Layouts, Arrange,
    testing::Values(
        // The bit view under the variables panel, not on it (it used to open right of the
        // main window, exactly where the variables panel goes).
        TArrangeCase{"DefaultsAroundACentredWindow", {312, 284, 400, 200}, kVars, kButtons, kBits, kXga,
                     {712, 284}, {312, 484}, {712, 484}},
        TArrangeCase{"TallerVariablesPanel", {100, 100, 400, 250}, {200, 300}, kButtons, kBits, kXga,
                     {500, 100}, {100, 350}, {500, 400}},
        // Narrower than the button panel and lower than the variables panel: the
        // variables panel and the bit view move right of the button panel.
        TArrangeCase{"NarrowMainWindow", {50, 50, 250, 150}, {200, 300}, kButtons, kBits, kXga,
                     {361, 50}, {50, 200}, {361, 350}},
        TArrangeCase{"NarrowMainWindowTallerThanTheVariablesPanel", {50, 50, 250, 250}, kVars, kButtons, kBits,
                     kXga, {300, 50}, {50, 300}, {361, 250}},
        // Near the right and bottom edges: each panel moved back onto the screen.
        TArrangeCase{"AtTheBottomRight", {600, 500, 400, 200}, kVars, kButtons, kBits, kXga,
                     {824, 500}, {600, 536}, {724, 578}},
        TArrangeCase{"OnASecondScreen", {1100, 100, 400, 200}, kVars, kButtons, kBits, {1024, 0, 1280, 1024},
                     {1500, 100}, {1100, 300}, {1500, 300}},
        TArrangeCase{"NoAreaMovesNothingBack", {INT32_MAX - 10, 0, 400, 200}, kVars, kButtons, kBits, {0, 0, 0, 0},
                     {INT32_MAX, 0}, {INT32_MAX - 10, 200}, {INT32_MAX, 200}}),
    [](const testing::TestParamInfo<TArrangeCase>& info) { return std::string(info.param.Name); });

bool Overlap(const TScreenRect& a, const TScreenRect& b) {
  return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
}

// Any sizes, on a screen with room for them: the four windows never share a pixel.
TEST(Arrange, RandomLayoutsNeverOverlap) {
  std::mt19937 random(311);
  const auto size = [&random](TWindowSize min) {
    return TWindowSize{min.Width + int32_t(random() % 900), min.Height + int32_t(random() % 700)};
  };
  for (int round = 0; round < 5000; ++round) {
    const TWindowSize m = size(kMainWindowMin), v = size(kVarPanelMin), b = size(kButtonPanelMin), bits = size({50, 50});
    const TScreenRect main{int32_t(random() % 400), int32_t(random() % 400), m.Width, m.Height};
    const TPanelPlaces p = ArrangePanels(main, v, b, bits, {0, 0, 8000, 8000});
    const TScreenRect windows[] = {main,
                                   {p.VarPanel.X, p.VarPanel.Y, v.Width, v.Height},
                                   {p.ButtonPanel.X, p.ButtonPanel.Y, b.Width, b.Height},
                                   {p.BitView.X, p.BitView.Y, bits.Width, bits.Height}};
    for (size_t i = 0; i < 4; ++i)
      for (size_t j = i + 1; j < 4; ++j) ASSERT_FALSE(Overlap(windows[i], windows[j])) << "round " << round << ": " << i << ", " << j;
  }
}

// Whether stored places moved onto the screen left two windows over each other: windows
// that only touch, and empty ones, share no pixel; far out coordinates do not overflow.
TEST(Overlap, AnyTwoOfTheFrames) {
  struct TCase {
    const char* Name;
    std::vector<TScreenRect> Frames;
    bool Overlap;
  };
  const TCase cases[] = {
      {"None", {}, false},
      {"One", {{0, 0, 400, 200}}, false},
      {"SideBySide", {{0, 0, 400, 200}, {400, 0, 200, 200}, {0, 200, 311, 232}}, false},
      {"OnePixelShared", {{0, 0, 400, 200}, {399, 199, 200, 200}}, true},
      {"LastTwoOfThree", {{0, 0, 10, 10}, {100, 100, 50, 50}, {120, 140, 300, 10}}, true},
      {"InsideAnother", {{0, 0, 960, 540}, {100, 100, 10, 10}}, true},
      {"EmptyInsideAnother", {{0, 0, 960, 540}, {100, 100, 0, 10}}, false},
      {"FarOut", {{INT32_MAX - 10, INT32_MAX - 10, INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}},
       false},
  };
  for (const TCase& c : cases) EXPECT_EQ(AnyTwoOverlap(c.Frames), c.Overlap) << c.Name;
}

// The main window's place for "Выровнять" and the first start: where it is unless the
// panels moved back onto the screen would cover a window, else moved as little as lets
// the whole group fit.
struct TRoomCase {
  const char* Name;
  TScreenRect Main;
  TScreenRect Area;
  TScreenPoint Corner;
};

class Room : public testing::TestWithParam<TRoomCase> {};

TEST_P(Room, MainWindowMovedOnlyForRoom) {
  const TRoomCase& c = GetParam();
  EXPECT_EQ(PlaceForPanels(c.Main, kVars, kButtons, kBits, c.Area), c.Corner);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, Room,
    testing::Values(TRoomCase{"RoomAroundIt", {312, 284, 400, 200}, kXga, {312, 284}},
                    // The bit view alone moved back onto the screen covers nothing: all stays.
                    TRoomCase{"MovingBackSuffices", {100, 50, 400, 200}, {0, 0, 800, 600}, {100, 50}},
                    // Panels moved back would cover the main window: the group (700 x 432)
                    // moves up and left just onto the screen.
                    TRoomCase{"AtTheBottomRight", {600, 500, 400, 200}, kXga, {324, 336}},
                    TRoomCase{"OnASecondScreen", {2100, 900, 400, 200}, {1024, 0, 1280, 1024}, {1604, 592}},
                    // Wider and higher than the screen: the group's left and top edges on the screen's.
                    TRoomCase{"GroupLargerThanTheScreen", {100, 100, 400, 200}, {0, 0, 600, 400}, {0, 0}},
                    TRoomCase{"NoArea", {600, 500, 400, 200}, {0, 0, 0, 0}, {600, 500}}),
    [](const testing::TestParamInfo<TRoomCase>& info) { return std::string(info.param.Name); });

// Small screens in logical pixels (1366 x 768 at 1.25, 1920 x 1080 at 2, each less a panel
// bar), the windows' frames as a window manager draws them, the main window anywhere on the
// screen: after the move every window is whole on the screen and none covers another.
TEST(Room, SmallScreensHoldEveryWindowWholeWithoutOverlap) {
  const TWindowSize vars{222, 272}, buttons{313, 254}, bits{364, 214};
  for (const TScreenRect area : {TScreenRect{0, 0, 1093, 590}, TScreenRect{0, 0, 960, 516}}) {
    for (int x = 0; x + 402 <= area.Width; x += 37) {
      for (int y = 0; y + 222 <= area.Height; y += 29) {
        const TScreenPoint m = PlaceForPanels({x, y, 402, 222}, vars, buttons, bits, area);
        const TScreenRect main{m.X, m.Y, 402, 222};
        const TPanelPlaces p = ArrangePanels(main, vars, buttons, bits, area);
        const TScreenRect windows[] = {main,
                                       {p.VarPanel.X, p.VarPanel.Y, vars.Width, vars.Height},
                                       {p.ButtonPanel.X, p.ButtonPanel.Y, buttons.Width, buttons.Height},
                                       {p.BitView.X, p.BitView.Y, bits.Width, bits.Height}};
        for (size_t i = 0; i < 4; ++i) {
          const TScreenRect& w = windows[i];
          ASSERT_TRUE(w.X >= area.X && w.Y >= area.Y && w.X + w.Width <= area.X + area.Width &&
                      w.Y + w.Height <= area.Y + area.Height)
              << area.Width << "x" << area.Height << " from " << x << "," << y << ": window " << i;
          for (size_t j = i + 1; j < 4; ++j)
            ASSERT_FALSE(Overlap(w, windows[j])) << area.Width << " from " << x << "," << y << ": " << i << ", " << j;
        }
      }
    }
  }
}

}  // namespace
}  // namespace kc
