// New game: the walled map, the first tubes, the banner, play mode and brick style 0.
#include <gtest/gtest.h>

#include <cstring>

#include "core/random.h"
#include "tests/support/game_scene.h"

namespace {

TEST(NewGame, MapAndTubesForAFixedSeed)
{
    MakeGame(5);
    Srand(11);
    Shoki();
    // Seed 11, worked out from the generator's values. Row 2 takes draws 0 to 21 and is a brick
    // unless the draw is a multiple of 3 (1989311423: brick; 665249397: empty). Row 3 takes
    // draws 22 to 43 through FillTable (373528117 % 9 = 1: empty; 36643621 % 9 = 4: brick;
    // 986310455 % 9 = 5: spikes). The map takes 18 x 22 = 396 draws; then each tube takes a
    // column and a row (55825803 % 22 = 11 and 1893914977 % 16 = 1: column 12, row 3).
    EXPECT_EQ(MapRow(0), "#......................#");
    EXPECT_EQ(MapRow(1), "#......................#");
    EXPECT_EQ(MapRow(2), "#BB.B.BBBBBB.BBBBBBB.TB#");
    EXPECT_EQ(MapRow(3), "#.B^B.^..^BBTB.BB......#");
    EXPECT_EQ(MapRow(WY - 1), "#^^^B.B.BBB.BBBB^B..B.^#");
    const int tubes[5][2] = {{12, 3}, {18, 9}, {4, 5}, {21, 2}, {6, 9}};
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(ii[j], 10);
        EXPECT_EQ(ix[j], Cell * tubes[j][0]);
        EXPECT_EQ(iy[j], Cell * tubes[j][1]);
    }
    EXPECT_EQ(ii[5], 0);
    EXPECT_EQ(ik, 5);
    EXPECT_EQ(lv, 5);
    EXPECT_EQ(Rand(), 1838760899) << "nothing drawn after the fifth tube";
    int bricks = 0, spikes = 0, tubeCells = 0;
    for (int row = 0; row < WY; ++row)
        for (int col = 0; col < WX; ++col) {
            const TCellCode c = At(col, row);
            EXPECT_TRUE(Shows(Background(), col, row, CodeColumn(c), CodeRow(c))) << col << "," << row;
            bricks += c == ccBrick;
            spikes += c == ccSpikes;
            tubeCells += c == ccTube;
        }
    // Near the odds: 2 in 3 bricks in row 2, 4 in 9 below it, and spikes 1 in 9.
    EXPECT_EQ(bricks, 176);
    EXPECT_EQ(spikes, 42);
    EXPECT_EQ(tubeCells, 5);
}

TEST(NewGame, ShapeWallsAtTheSidesAndTwoOpenRowsOnTop)
{
    MakeGame(2);
    Shoki();
    int bottomOpen = 0;
    for (int row = 0; row < WY; ++row) {
        EXPECT_EQ(At(0, row), ccWall);
        EXPECT_EQ(At(WX - 1, row), ccWall);
        for (int col = 1; col < WX - 1; ++col) {
            const TCellCode c = At(col, row);
            if (row < 2) {
                EXPECT_EQ(c, ccEmpty);
            }
            else if (row == 2)
                EXPECT_TRUE(c == ccEmpty || c == ccBrick || c == ccTube);
            else {
                EXPECT_TRUE(c == ccEmpty || c == ccBrick || c == ccSpikes || c == ccTube);
            }
            if (c == ccTube) {
                EXPECT_TRUE(row >= 2 && row <= WY - 3);
            }
            bottomOpen += row == WY - 1 && c != ccWall;
        }
    }
    EXPECT_EQ(bottomOpen, WX - 2) << "no wall row at the bottom";
}

TEST(NewGame, PostsTheStartBannerAndEntersPlayWithTheScoreLine)
{
    MakeGame(2);
    die = 32;
    macht = 9;
    tl = 5;
    Shoki();
    EXPECT_STREQ(mes, "Start");
    EXPECT_EQ(me, 12);
    EXPECT_EQ(mo, moPlay);
    EXPECT_EQ(macht, 0);
    EXPECT_EQ(tl, 0);
    EXPECT_EQ(die, 0);
    EXPECT_EQ(sc, 0);
    EXPECT_EQ(pw, 100);
    // The frame was blackened, so only the score line is on it.
    Pixels black(SCX * SCY, 0);
    EXPECT_TRUE(PrintedOver(black, 5, 0, "S-    00 P-100"));
}

TEST(NewGame, EveryTableIsFreeWhateverTheLastGameLeft)
{
    MakeGame(2);
    for (int i = 0; i < BallSlots; ++i)
        Ball(i, 3, 3);
    for (int i = 0; i < DiggerSlots; ++i)
        Digger(i, 2, hdUp, 4, 4);
    for (int i = 0; i < TubeSlots; ++i)
        ii[i] = 3;
    ik = 8;
    pref[prTubes] = 8;
    Shoki();
    EXPECT_EQ(LiveBalls(), 0);
    for (int i = 0; i < DiggerSlots; ++i)
        EXPECT_EQ(d[i], 0);
    for (int i = 0; i < TubeSlots; ++i)
        EXPECT_EQ(ii[i], 10) << "all eight slots were open to the new tubes";
    EXPECT_EQ(ik, 8);
}

TEST(NewGame, RestoresBrickStyleZeroBeforeDrawing)
{
    MakeGame(2);
    Restyle(5);
    Shoki();
    EXPECT_TRUE(Shows(Sheet(), BrickCellColumn, BrickCellRow, 0, StyleRow));
    for (int row = 0; row < WY; ++row)
        for (int col = 0; col < WX; ++col)
            if (At(col, row) == ccBrick) {
                ASSERT_TRUE(Shows(Background(), col, row, 0, StyleRow));
            }
}

struct TubeCount {
    std::int32_t perRound;
    int tubes;
};

void PrintTo(const TubeCount& c, std::ostream* os) { *os << c.perRound << " per round"; }

class NewGameTubes : public ::testing::TestWithParam<TubeCount> {};

TEST_P(NewGameTubes, PlacesThatManyUpToEightSlots)
{
    Prefs p = DefaultTestPrefs;
    p[prTubes] = GetParam().perRound;
    MakeGame(4, p);
    Shoki();
    int cells = 0;
    for (int i = 0; i < WX * WY; ++i)
        cells += g1[i] == ccTube;
    EXPECT_EQ(ik, GetParam().tubes);
    EXPECT_EQ(cells, GetParam().tubes);
    EXPECT_EQ(lv, GetParam().tubes);
}

// A count from a broken settings file must neither hang nor place more than the slots hold.
INSTANTIATE_TEST_SUITE_P(Counts, NewGameTubes,
                         ::testing::Values(TubeCount{5, 5}, TubeCount{1, 1}, TubeCount{8, 8}, TubeCount{20, 8},
                                           TubeCount{2000000000, 8}, TubeCount{0, 0}, TubeCount{-7, 0}),
                         [](const auto& info) {
                             const std::int32_t n = info.param.perRound;
                             return (n < 0 ? "minus" : "") + std::to_string(n < 0 ? -n : n);
                         });

}  // namespace
