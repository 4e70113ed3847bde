// The wall style that follows the score.
#include <gtest/gtest.h>

#include "session/pointer.h"
#include "tests/support/game_scene.h"

namespace {

using Style = QuietScene;

// Wall style: bricks change look when the score passes the next threshold.
struct StyleCase {
    const char* name;
    int score, up, upc;
    int upAfter, upcAfter;
};

void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.name; }

class WallStyle : public ::testing::TestWithParam<StyleCase> {};

TEST_P(WallStyle, OneStepPerTickAtMost)
{
    MakeGame(1);
    Scene();
    const StyleCase& c = GetParam();
    // The pictures must start in the case's own style before the bricks are put down: at299 takes
    // no step, yet the sheet and the bricks are still expected to show style 1.
    Restyle(c.upc);
    Put(4, 8, ccBrick);
    Put(5, 8, ccArmour);
    Put(6, 8, ccBrick);
    sc = c.score;
    up = c.up;
    upc = c.upc;
    Calm(1);
    Tick();
    EXPECT_EQ(up, c.upAfter);
    EXPECT_EQ(upc, c.upcAfter);
    EXPECT_TRUE(Shows(Sheet(), BrickCellColumn, BrickCellRow, c.upcAfter, StyleRow));
    EXPECT_TRUE(Shows(Background(), 4, 8, c.upcAfter, StyleRow));
    EXPECT_TRUE(Shows(Background(), 6, 8, c.upcAfter, StyleRow));
    EXPECT_TRUE(Shows(Background(), 5, 8, 2, 2)) << "armour keeps its look";
    EXPECT_TRUE(Shows(Background(), 0, 8, 1, 2)) << "walls keep their look";
}

// Only a score above the threshold steps: 299 against 299 stays, 300 moves on. The threshold then
// rises by 200 from its old value, not from the score, so 5000 against 99 still gives 299 and a
// single step.
INSTANTIATE_TEST_SUITE_P(Thresholds, WallStyle,
                         ::testing::Values(StyleCase{"from125", 125, 99, 0, 299, 1},
                                           StyleCase{"at299", 299, 299, 1, 299, 1},
                                           StyleCase{"at300", 300, 299, 1, 499, 2},
                                           StyleCase{"far", 5000, 99, 0, 299, 1},
                                           StyleCase{"wraps", 3100, 3099, 15, 3299, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Style, ScoreJumpingFrom95To125TakesOneStep)
{
    sc = 95;
    up = 99;
    Tube(0, 5, 5);
    Tube(1, 9, 9);
    Ball(0, 5, 4, bkBlue);
    Calm(2);
    Tick();
    // On entry 95 was still below 99, so the step in this same tick shows that the threshold is
    // compared after the balls have scored.
    EXPECT_EQ(sc, 125);
    EXPECT_EQ(up, 299);
    EXPECT_EQ(upc, 1);
    Tick();
    EXPECT_EQ(upc, 1);
}

TEST_F(Style, SixteenStepsBringStyleZeroBack)
{
    // If the two styles looked the same, the picture checks below could pass without any
    // repainting.
    ASSERT_TRUE(Differ(0, StyleRow, 1, StyleRow));
    sc = 95;
    up = 99;
    Calm(20);
    Tick();
    EXPECT_EQ(upc, 0);
    // From here the score stays 26 above the threshold before each tick: 125 against 99, then 325
    // against 299, and so on, so each tick takes one step.
    sc = 125;
    for (int k = 1; k <= 16; ++k) {
        Tick();
        EXPECT_EQ(upc, k % 16);
        EXPECT_TRUE(Shows(Sheet(), BrickCellColumn, BrickCellRow, k % 16, StyleRow));
        sc += 200;
    }
}

TEST_F(Style, TitleKeepsTheLastStyleAndTheNextGameStartsWithStyleZero)
{
    ASSERT_TRUE(Differ(0, StyleRow, 5, StyleRow));
    for (int k = 0; k < 5; ++k) {
        // One above the threshold is the smallest score that steps, so five ticks give style 5.
        sc = up + 1;
        Calm(1);
        Tick();
    }
    ASSERT_EQ(upc, 5);
    Title();
    // The number is back to 0 while the pictures keep style 5; the two agree again only after
    // Shoki.
    EXPECT_EQ(upc, 0);
    int bricks = 0;
    for (int row = 0; row < WY; ++row)
        for (int col = 0; col < WX; ++col)
            if (At(col, row) == ccBrick) {
                ++bricks;
                ASSERT_TRUE(Shows(Background(), col, row, 5, StyleRow));
            }
    // Without a brick on the title the loop above would have checked nothing.
    EXPECT_GT(bricks, 0);
    Shoki();
    EXPECT_TRUE(Shows(Sheet(), BrickCellColumn, BrickCellRow, 0, StyleRow));
    // The first change of the new game gives style 1.
    sc = 100;
    Calm(1);
    Tick();
    EXPECT_EQ(upc, 1);
    EXPECT_TRUE(Shows(Sheet(), BrickCellColumn, BrickCellRow, 1, StyleRow));
}

TEST_F(Style, PlayerBricksTakeTheCurrentStyle)
{
    Restyle(7);
    PutChr(5 * Cell, 5 * Cell);
    EXPECT_TRUE(Shows(Background(), 5, 5, 7, StyleRow));
}

}  // namespace
