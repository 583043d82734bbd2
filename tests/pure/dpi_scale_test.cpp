#include <gtest/gtest.h>

#include "app/dpi_scale.h"

namespace {

// Lengths of the layout at the common scales, worked out by hand.
TEST(DpiScale, ScalesByDpiOver96RoundingHalvesAwayFromZero) {
    struct Case { int designed, dpi, scaled; };
    const Case cases[] = {
        {435, 96, 435},  {618, 96, 618},   {-12, 96, -12},  {-1, 96, -1},    {0, 144, 0},
        {435, 120, 544},  // 543.75
        {435, 144, 653},  // 652.5: a half goes up
        {435, 192, 870},
        {27, 120, 34},    // 33.75
        {414, 120, 518},  // 517.5
        {-12, 120, -15},  {-12, 144, -18}, {-12, 192, -24}, {-12, 168, -21},
        {-1, 120, -1},    // -1.25
        {-1, 144, -2},    // -1.5: a half goes away from zero
        {3, 120, 4},      // 3.75
        {65, 144, 98},    // 97.5
        {45, 120, 56},    // 56.25
        {16, 120, 20},    {16, 144, 24},   {16, 192, 32},   {7, 144, 11},    {8, 168, 14},
    };
    for (const Case& c : cases) EXPECT_EQ(ScaleToDpi(c.designed, c.dpi), c.scaled) << c.designed << " at " << c.dpi;
}

// A scaled length gives its designed length back, so a layout scaled to one
// DPI and then to another ends where it would have from the design.
TEST(DpiScale, UnscaleGivesTheDesignedLengthBack) {
    for (int dpi : {96, 100, 120, 125, 144, 168, 192, 240, 288, 480})
        for (int designed = -700; designed <= 700; ++designed)
            ASSERT_EQ(UnscaleFromDpi(ScaleToDpi(designed, dpi), dpi), designed) << designed << " at " << dpi;
}

TEST(DpiScale, NoDpiMeansTheDesign) {
    EXPECT_EQ(ScaleToDpi(435, 0), 435);
    EXPECT_EQ(UnscaleFromDpi(435, -5), 435);
}

TEST(DpiScale, PicturesAreDrawnAtSixteenTwentyTwentyFourOrThirtyTwo) {
    struct Case { int dpi, size; };
    const Case cases[] = {{72, 16},  {96, 16},  {110, 16}, {119, 16}, {120, 20}, {132, 20}, {144, 24},
                          {168, 24}, {191, 24}, {192, 32}, {240, 32}, {288, 32}};
    for (const Case& c : cases) EXPECT_EQ(PictureSizeForDpi(c.dpi), c.size) << c.dpi;
}

TEST(DpiScale, PictureLengthsFollowThePictureSize) {
    struct Case { int designed, size, scaled; };
    const Case cases[] = {{8, 16, 8}, {7, 16, 7}, {8, 20, 10}, {7, 20, 9}, {8, 24, 12}, {7, 24, 11}, {8, 32, 16}, {7, 32, 14}};
    for (const Case& c : cases) EXPECT_EQ(ScaleToPictureSize(c.designed, c.size), c.scaled) << c.designed << " at " << c.size;
}

}  // namespace
