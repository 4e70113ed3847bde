// The title screen: its map, its counters, its balls and its texts.
#include <gtest/gtest.h>


#include "core/random.h"
#include "game/balls.h"
#include "tests/support/game_scene.h"

namespace {

TEST(TitleScreen, MapIsBricksScatteredInsideWithEmptyTopRowAndSides)
{
    MakeGame(7);
    int bricks = 0;
    for (int row = 0; row < WY; ++row)
        for (int col = 0; col < WX; ++col) {
            const TCellCode c = At(col, row);
            ASSERT_TRUE(c == ccEmpty || c == ccBrick) << col << "," << row;
            if (row == 0 || col == 0 || col == WX - 1) {
                EXPECT_EQ(c, ccEmpty) << col << "," << row;
            }
            if (c == ccBrick) {
                EXPECT_TRUE(Shows(Background(), col, row, BrickCellColumn, BrickCellRow));
            } else {
                EXPECT_TRUE(Black(Background(), col, row));
            }
            bricks += c == ccBrick;
        }
    // Seed 7, worked out from the generator's values: row 0 takes draws 0 to 21 and throws
    // them away (draw 8, 1291851600, is a multiple of 4 and still leaves column 9 empty);
    // row 1 takes draws 22 to 43 and has a brick wherever the draw is a multiple of 4
    // (732145788, 1094870504, 561287884, ...). 93 of the 418 cells below row 0 are bricks,
    // near the one in four the odds give, one of them in the bottom row.
    EXPECT_EQ(MapRow(1), ".BB.B.B.....B...B.B.B.B.");
    EXPECT_EQ(MapRow(WY - 1), "..................B.....") << "the bottom row can hold bricks";
    EXPECT_EQ(bricks, 93);
    EXPECT_EQ(Rand(), 1529046049) << "one draw for each of the 22 x 20 inner cells, row 0 included";
    EXPECT_EQ(mo, moTitle);
    EXPECT_TRUE(TestTimer.enabled);
}

TEST(TitleScreen, ResetsTheCountersOfAGameAndFreesEveryBall)
{
    MakeGame(1);
    Scene();
    sc = 77;
    pw = 3;
    lv = 40;
    up = 1299;
    upc = 6;
    tl = 2;
    Ball(0, 3, 3);
    Ball(511, 4, 4);
    Digger(2, 1, hdLeft, 5, 5);
    Tube(1, 6, 6);
    Title();
    EXPECT_EQ(LiveBalls(), 0);
    EXPECT_EQ(mo, moTitle);
    EXPECT_EQ(lv, 0);
    EXPECT_EQ(sc, 0);
    EXPECT_EQ(pw, 100);
    EXPECT_EQ(up, 99);
    EXPECT_EQ(upc, 0);
    EXPECT_EQ(tl, 0);
    // Tubes and diggers are left for the next game to clear.
    EXPECT_EQ(d[2], 1);
    EXPECT_EQ(ii[1], 10);
}

TEST(TitleScreen, FirstBallEntersOnTheThirdTickAndStepsAtOnce)
{
    MakeGame(1);
    for (int row = 0; row < WY; ++row)
        for (int col = 0; col < WX; ++col)
            At(col, row) = ccEmpty;
    DrawMap();
    Tick();
    Tick();
    EXPECT_EQ(LiveBalls(), 0);
    // After seed 1 the draws are 1804289383, 846930886, 1681692777: column 1 + 1804289383 % 24
    // = 8, inside the field so the ball is kept; heading 846930886 % 2 = 0, to the left.
    ASSERT_EQ(WX, 24);
    const int col = 8;
    const int h = -1;
    Srand(1);
    Tick();
    EXPECT_EQ(Rand(), 1681692777) << "the title tick draws the column and the direction, nothing else";
    ASSERT_EQ(LiveBalls(), 1);
    EXPECT_EQ(t[0], bkGrey);
    EXPECT_EQ(tx[0], Cell * col);
    EXPECT_EQ(ty[0], Cell) << "it falls in the tick it enters";
    EXPECT_EQ(th[0], h);
    EXPECT_TRUE(Shows(Frame(), col, 1, BallColumn(bkGrey), 0));
    Tick();
    Tick();
    EXPECT_EQ(LiveBalls(), 1) << "one ball every third tick";
    Tick();
    EXPECT_EQ(LiveBalls(), 2);
}

TEST(TitleScreen, BallOnTheBottomRowShowsOnceThenGoesWithoutCost)
{
    MakeGame(1);
    for (int i = 0; i < WX * WY; ++i)
        g1[i] = ccEmpty;
    DrawMap();
    tl = -1000;
    Ball(0, 5, WY - 2);
    Tick();
    EXPECT_EQ(ty[0], Cell * (WY - 1));
    EXPECT_TRUE(Shows(Frame(), 5, WY - 1, BallColumn(bkGrey), 0));
    Tick();
    EXPECT_EQ(t[0], bkNone);
    EXPECT_TRUE(Bare(5, WY - 1, 1));
    EXPECT_EQ(pw, 100);
}

// Title balls at the side edges: outside the field's columns a ball is freed when visited,
// and the cells beside the field read as empty.
TEST(TitleScreen, BallsLeavingTheSidesAreFreedAtTheirNextVisit)
{
    MakeGame(1);
    for (int i = 0; i < WX * WY; ++i)
        g1[i] = ccEmpty;
    for (int col = 0; col < WX; ++col)
        g1[col + 6 * WX] = ccBrick;  // a floor under row 5
    DrawMap();
    tl = -1000;
    Ball(0, WX - 1, 5, bkGrey, +1);
    Ball(1, 0, 5, bkGrey, -1);
    Ball(2, WX, 0, bkGrey, +1);  // as a title ball entering in column WX
    Tick();
    EXPECT_EQ(tx[0], Cell * WX);
    EXPECT_EQ(tx[1], -Cell);
    EXPECT_EQ(t[2], bkNone) << "a ball past the right edge is freed before its step";
    EXPECT_EQ(ty[2], 0);
    EXPECT_EQ(t[0], bkGrey);
    EXPECT_EQ(t[1], bkGrey);
    Tick();
    EXPECT_EQ(t[0], bkNone);
    EXPECT_EQ(t[1], bkNone);
}

TEST(TitleScreen, TextsSitCentredOverTheBalls)
{
    MakeGame(1, {123, 100, 24, 20, 5});
    for (int i = 0; i < WX * WY; ++i)
        g1[i] = ccEmpty;
    DrawMap();
    tl = -1000;
    Ball(0, 9, 3);  // falls under the title line
    Tick();
    ASSERT_EQ(ty[0], 4 * Cell);
    Pixels under = Copy(Background());
    for (int y = 0; y < Cell; ++y)
        for (int x = 0; x < Cell; ++x)
            under[(4 * Cell + y) * SCX + 9 * Cell + x] = Rgb(Sheet(), Cell * BallColumn(bkGrey) + x, y);
    EXPECT_TRUE(PrintedOver(under, 8, 0, "HS-1230"));
    EXPECT_TRUE(PrintedOver(under, 7, 4, "Pebblorama"));
    EXPECT_TRUE(PrintedOver(under, 5, 10, "Click to start"));
    EXPECT_TRUE(PrintedOver(under, 8, 17, "(c) 2026"));
}

TEST(TitleScreen, HighScoreLineIsMeasuredEveryTick)
{
    MakeGame(1);
    tl = -1000;
    Tick();
    EXPECT_TRUE(Printed(9, 0, "HS-00"));
    pref[prHighScore] = 4567;
    Tick();
    EXPECT_TRUE(Printed(8, 0, "HS-45670"));
}

TEST(TitleScreen, ResetOnTheTitleScreenDrawsANewMap)
{
    MakeGame(3);
    const auto first = std::vector<TCellCode>(g1, g1 + WX * WY);
    sc = 5;
    Title();
    EXPECT_NE(std::vector<TCellCode>(g1, g1 + WX * WY), first);
    EXPECT_EQ(sc, 0);
    EXPECT_EQ(mo, moTitle);
}

}  // namespace
