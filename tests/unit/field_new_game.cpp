// New game: the walled map, the first tubes, the banner, play mode and brick style 0.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <utility>

#include "tests/unit/game_scene.h"

namespace {

struct Game {
    std::vector<TCellCode> map;
    std::vector<std::pair<int, int>> tubes;  // column, row, in slot order
};

// The map and tubes New game makes from the generator's sequence after srand(seed).
Game Predict(unsigned seed, int tubeCalls)
{
    std::srand(seed);
    Game g;
    g.map.assign(WX * WY, ccEmpty);
    for (int row = 0; row < WY; ++row) {
        g.map[row * WX] = ccWall;
        g.map[row * WX + WX - 1] = ccWall;
        // The side columns and rows 0 and 1 draw nothing, so the first number belongs to column 1
        // of row 2.
        for (int col = 1; col < WX - 1 && row >= 2; ++col) {
            if (row == 2) {
                // One outcome in three leaves the cell empty, the other two make brick.
                const int r = std::rand() % 3;
                g.map[col + row * WX] = r == 0 ? ccEmpty : ccBrick;
            } else {
                const int r = std::rand() % 9;
                g.map[col + row * WX] = FillTable[r];
            }
        }
    }
    for (int n = 0; n < tubeCalls; ++n) {
        for (int k = 1; k <= 100; ++k) {
            // Columns run from 1 to WX - 2 and rows from 2 to WY - 3, which keeps tubes off the
            // side walls, the open top and the two lowest rows.
            const int col = 1 + std::rand() % (WX - 2);
            const int row = 2 + std::rand() % (WY - 4);
            // The hundredth try still draws its column and row before giving up, so a call that
            // finds no place uses 200 numbers.
            if (k == 100)
                break;
            if (g.map[col + row * WX] != ccTube) {
                // With eight tubes standing, a call that hits a cell without a tube ends there and
                // places nothing, but its draws are spent.
                if (g.tubes.size() < 8) {
                    g.map[col + row * WX] = ccTube;
                    g.tubes.emplace_back(col, row);
                }
                break;
            }
        }
    }
    return g;
}

TEST(NewGame, MapAndTubesFollowTheDrawsInOrder)
{
    MakeForm(5);
    // Seeded after MakeForm, so that any draws made there do not count. Predict seeds the same
    // generator again and therefore runs only after Shoki is done.
    std::srand(11);
    Form1->Shoki();
    const Game want = Predict(11, 5);
    for (int row = 0; row < WY; ++row)
        for (int col = 0; col < WX; ++col) {
            ASSERT_EQ(At(col, row), want.map[col + row * WX]) << col << "," << row;
            const TCellCode c = At(col, row);
            EXPECT_TRUE(Shows(Background(), col, row, CodeColumn(c), CodeRow(c))) << col << "," << row;
        }
    ASSERT_EQ(want.tubes.size(), 5u);
    for (int j = 0; j < 5; ++j) {
        // A new tube starts with 10 in ii, and its position is in pixels: column and row times
        // Cell.
        EXPECT_EQ(ii[j], 10);
        EXPECT_EQ(ix[j], Cell * want.tubes[j].first);
        EXPECT_EQ(iy[j], Cell * want.tubes[j].second);
    }
    EXPECT_EQ(ii[5], 0);
    EXPECT_EQ(ik, 5);
    EXPECT_EQ(lv, 5);
}

TEST(NewGame, ShapeWallsAtTheSidesAndTwoOpenRowsOnTop)
{
    MakeForm(2);
    Form1->Shoki();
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
            // Counts the cells of the last row that are not wall. Only the two side cells may be,
            // hence WX - 2.
            bottomOpen += row == WY - 1 && c != ccWall;
        }
    }
    EXPECT_EQ(bottomOpen, WX - 2) << "no wall row at the bottom";
}

TEST(NewGame, PostsTheStartBannerAndEntersPlayWithTheScoreLine)
{
    MakeForm(2);
    // These start away from zero, so the zeros expected below show that Shoki cleared them.
    die = 32;
    macht = 9;
    tl = 5;
    Form1->Shoki();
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
    MakeForm(2);
    for (int i = 0; i < BallSlots; ++i)
        Ball(i, 3, 3);
    for (int i = 0; i < DiggerSlots; ++i)
        Digger(i, 2, hdUp, 4, 4);
    for (int i = 0; i < TubeSlots; ++i)
        ii[i] = 3;
    ik = 8;
    // Asks for eight tubes, as many as there are slots: all of them fit only if the old ones were
    // let go first.
    pref[4] = 8;
    Form1->Shoki();
    EXPECT_EQ(LiveBalls(), 0);
    for (int i = 0; i < DiggerSlots; ++i)
        EXPECT_EQ(d[i], 0);
    for (int i = 0; i < TubeSlots; ++i)
        EXPECT_EQ(ii[i], 10) << "all eight slots were open to the new tubes";
    EXPECT_EQ(ik, 8);
}

TEST(NewGame, RestoresBrickStyleZeroBeforeDrawing)
{
    MakeForm(2);
    // Another brick style is put on the sheet first; style 0 must then be back both in the sheet's
    // brick cell and in every brick already drawn on the background.
    Restyle(5);
    Form1->Shoki();
    EXPECT_TRUE(Shows(Sheet(), BrickCellColumn, BrickCellRow, 0, StyleRow));
    for (int row = 0; row < WY; ++row)
        for (int col = 0; col < WX; ++col)
            if (At(col, row) == ccBrick) {
                ASSERT_TRUE(Shows(Background(), col, row, 0, StyleRow));
            }
}

// perRound is the setting put into pref[4], tubes the number expected on the map.
struct TubeCount {
    std::int32_t perRound;
    int tubes;
};

// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of
// TubeCount.
void PrintTo(const TubeCount& c, std::ostream* os) { *os << c.perRound << " per round"; }

class NewGameTubes : public ::testing::TestWithParam<TubeCount> {};

TEST_P(NewGameTubes, PlacesThatManyUpToEightSlots)
{
    Prefs p = DefaultTestPrefs;
    p[4] = GetParam().perRound;
    MakeForm(4, p);
    Form1->Shoki();
    int cells = 0;
    // Counted on the map itself, apart from ik: two tubes sharing a cell would make this number
    // the smaller one.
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
                             // A test name may not hold a minus sign, so -7 becomes "minus7".
                             const std::int32_t n = info.param.perRound;
                             return (n < 0 ? "minus" : "") + std::to_string(n < 0 ? -n : n);
                         });

}  // namespace
