// The placement mend: a window that overlaps any screen stays where it is; one that lies
// wholly outside every screen moves onto the primary screen with its size unchanged.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kc
