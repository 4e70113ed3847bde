// The closing steps of a play tick: random item, banner, score line, game over, wall style.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "core/random.h"
#include "session/pointer.h"
#include "tests/support/game_scene.h"

namespace {

class Score : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeGame(1);
        Scene();
    }
};

// Text rows and columns: 24 x 20 and a height of 21 give the same rows.
class TextPlaces : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        MakeGame(1, {0, 100, 24, GetParam(), 5});
        Scene();
    }
};

TEST_P(TextPlaces, GameOverTextsAtRowsNineAndEleven)
{
    pw = 0;
    Calm(1);
    Tick();
    EXPECT_TRUE(Printed(7, 9, "Game Over"));
    EXPECT_TRUE(Printed(9, 11, "HS-00"));
    EXPECT_EQ(mo, moOver);
}

TEST_P(TextPlaces, BannersOnRowTen)
{
    const struct {
        const char* text;
        int col;
    } banners[] = {{"Start", 9}, {"SC+100 PW+3!", 6}, {"SC+300!", 8}};
    for (const auto& b : banners) {
        std::snprintf(mes, sizeof mes, "%s", b.text);
        me = 12;
        Calm(1);
        Tick();
        EXPECT_TRUE(Printed(b.col, 10, b.text));
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, TextPlaces, ::testing::Values(20, 21),
                         [](const auto& info) { return "rows" + std::to_string(info.param); });

TEST_F(Score, ScoreLineShowsTheValuesAfterThisTicksBalls)
{
    sc = 12345;
    pw = 7;
    Put(5, 5, ccDiamond);
    Put(5, 6, ccWall);
    Ball(0, 5, 4);
    Calm(1);
    Tick();
    EXPECT_TRUE(Printed(5, 0, "S-123500 P- 7"));
}

struct OverCase {
    int high, score, kept;
};

void PrintTo(const OverCase& c, std::ostream* os)
{
    *os << "high " << c.high << ", score " << c.score;
}

class GameOver : public ::testing::TestWithParam<OverCase> {};

TEST_P(GameOver, RecordsOnlyAHigherScore)
{
    MakeGame(1);
    Scene();
    pref[0] = GetParam().high;
    sc = GetParam().score;
    pw = 0;
    Calm(1);
    Tick();
    EXPECT_EQ(pref[0], GetParam().kept);
    EXPECT_EQ(mo, moOver);
    char line[24];
    std::snprintf(line, sizeof line, "HS-%d0", GetParam().kept);
    EXPECT_TRUE(Printed((WX - static_cast<int>(std::strlen(line))) / 2, WY / 2 + 1, line));
}

INSTANTIATE_TEST_SUITE_P(Scores, GameOver,
                         ::testing::Values(OverCase{50, 50, 50}, OverCase{50, 51, 51}, OverCase{123, 20, 123},
                                           OverCase{0, 0, 0}),
                         [](const auto& info) {
                             return "high" + std::to_string(info.param.high) + "score" + std::to_string(info.param.score);
                         });

TEST_F(Score, TheTickThatEndsTheGameStillRunsItsLaterSteps)
{
    pw = 1;
    sc = 150;
    up = 99;
    Put(5, 5, ccSpikes);
    Put(5, 6, ccWall);
    Ball(0, 5, 4);
    Calm(1);
    Tick();
    EXPECT_EQ(pw, 0);
    EXPECT_EQ(mo, moOver);
    EXPECT_EQ(upc, 1) << "the wall style still steps after the game-over texts";
    EXPECT_TRUE(Printed(7, 9, "Game Over"));
    EXPECT_TRUE(Printed(5, 0, "S-  1500 P- 0"));
}

TEST_F(Score, BannerShowsForTwelveTicksAndFreezesInPause)
{
    std::snprintf(mes, sizeof mes, "%s", "Start");
    me = 12;
    Calm(13);
    for (int k = 1; k <= 6; ++k) {
        Tick();
        EXPECT_TRUE(Printed(9, 10, "Start")) << "tick " << k;
    }
    mo = moPause;
    Tick();
    Tick();
    EXPECT_EQ(me, 6);
    mo = moPlay;
    for (int k = 7; k <= 12; ++k) {
        Tick();
        EXPECT_TRUE(Printed(9, 10, "Start")) << "tick " << k;
    }
    EXPECT_EQ(me, 0);
    Tick();
    EXPECT_TRUE(Bare(9, 10, 5));
}

TEST_F(Score, RandomItemComesWithOneChanceInForty)
{
    // Seeds whose first draw gives 0 and 1 modulo 40; the digger's draw follows.
    unsigned hit = 0, miss = 0;
    for (unsigned s = 1; !hit || !miss; ++s) {
        Srand(s);
        const int r = Rand() % 40;
        if (r == 0 && !hit)
            hit = s;
        if (r == 1 && !miss)
            miss = s;
    }
    Srand(miss);
    Tick();
    for (int i = 0; i < WX * WY; ++i)
        ASSERT_TRUE(g1[i] == ccEmpty || g1[i] == ccWall);

    Srand(hit);
    Rand();
    const int col = 1 + Rand() % (WX - 2);
    const int row = 2 + Rand() % (WY - 4);
    const TCellCode item = ItemTable[Rand() % 7];
    Srand(hit);
    Tick();
    EXPECT_EQ(At(col, row), item);
    EXPECT_TRUE(Shows(Background(), col, row, item, 1));
    EXPECT_TRUE(Black(Frame(), col, row)) << "it shows from the next tick on";
}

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

INSTANTIATE_TEST_SUITE_P(Thresholds, WallStyle,
                         ::testing::Values(StyleCase{"from125", 125, 99, 0, 299, 1},
                                           StyleCase{"at299", 299, 299, 1, 299, 1},
                                           StyleCase{"at300", 300, 299, 1, 499, 2},
                                           StyleCase{"far", 5000, 99, 0, 299, 1},
                                           StyleCase{"wraps", 3100, 3099, 15, 3299, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Score, ScoreJumpingFrom95To125TakesOneStep)
{
    sc = 95;
    up = 99;
    Tube(0, 5, 5);
    Tube(1, 9, 9);
    Ball(0, 5, 4, bkBlue);
    Calm(2);
    Tick();
    EXPECT_EQ(sc, 125);
    EXPECT_EQ(up, 299);
    EXPECT_EQ(upc, 1);
    Tick();
    EXPECT_EQ(upc, 1);
}

TEST_F(Score, SixteenStepsBringStyleZeroBack)
{
    ASSERT_TRUE(Differ(0, StyleRow, 1, StyleRow));
    sc = 95;
    up = 99;
    Calm(20);
    Tick();
    EXPECT_EQ(upc, 0);
    sc = 125;
    for (int k = 1; k <= 16; ++k) {
        Tick();
        EXPECT_EQ(upc, k % 16);
        EXPECT_TRUE(Shows(Sheet(), BrickCellColumn, BrickCellRow, k % 16, StyleRow));
        sc += 200;
    }
}

TEST_F(Score, TitleKeepsTheLastStyleAndTheNextGameStartsWithStyleZero)
{
    ASSERT_TRUE(Differ(0, StyleRow, 5, StyleRow));
    for (int k = 0; k < 5; ++k) {
        sc = up + 1;
        Calm(1);
        Tick();
    }
    ASSERT_EQ(upc, 5);
    Title();
    EXPECT_EQ(upc, 0);
    int bricks = 0;
    for (int row = 0; row < WY; ++row)
        for (int col = 0; col < WX; ++col)
            if (At(col, row) == ccBrick) {
                ++bricks;
                ASSERT_TRUE(Shows(Background(), col, row, 5, StyleRow));
            }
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

TEST_F(Score, PlayerBricksTakeTheCurrentStyle)
{
    Restyle(7);
    PutChr(5 * Cell, 5 * Cell);
    EXPECT_TRUE(Shows(Background(), 5, 5, 7, StyleRow));
}

}  // namespace
