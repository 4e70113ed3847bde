// Diggers: their odds and kinds by level, entry, digging, moving, spikes and leaving.
#include <gtest/gtest.h>

#include <set>

#include "core/random.h"
#include "game/diggers.h"
#include "tests/support/game_scene.h"

namespace {

using Diggers = QuietScene;

// Whether a new digger stands on the edge its heading enters by, in the cells allowed there.
::testing::AssertionResult OnItsEntryEdge(int h, int x, int y)
{
    const bool inColumns = x % Cell == 0 && x >= Cell && x <= Cell * (WX - 2);
    const bool inRows = y % Cell == 0 && y >= 2 * Cell && y <= Cell * (WY - 1);
    const bool ok = h == hdUp      ? inColumns && y == Cell * (WY - 1)
                    : h == hdRight ? x == 0 && inRows
                    : h == hdDown  ? inColumns && y == 0
                    : h == hdLeft  ? x == Cell * (WX - 1) && inRows
                                   : false;
    if (ok)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "heading " << h << " at " << x << "," << y;
}

struct Level {
    int lv, odds, kinds;
    int spawns;  // how many of seeds 1 .. 6000 bring a digger
    unsigned first;  // the first of them
};

void PrintTo(const Level& c, std::ostream* os) { *os << "lv " << c.lv; }

class SpawnOdds : public ::testing::TestWithParam<Level> {};

// The chance is the step's first draw: a digger comes exactly when it is a multiple of the
// level's odds. The spawns and the first seed are counted off the seeds' first draws (at lv 0,
// seed 589 draws 1215450112 = 256 x 4747852 first). What comes is then only checked for what it
// may be: every allowed kind and every heading turn up, and each digger stands on its entry edge.
TEST_P(SpawnOdds, FollowTheLevel)
{
    MakeGame(1);
    Scene();
    lv = GetParam().lv;
    int spawns = 0;
    unsigned first = 0;
    std::set<int> kinds, headings;
    for (unsigned seed = 1; seed <= 6000; ++seed) {
        d[0] = 0;
        dl[0] = 3;
        Srand(seed);
        SpawnDigger();
        if (d[0] == 0)
            continue;
        if (!first)
            first = seed;
        ++spawns;
        kinds.insert(d[0]);
        headings.insert(dh[0]);
        ASSERT_TRUE(OnItsEntryEdge(dh[0], dx[0], dy[0])) << "seed " << seed;
        ASSERT_EQ(dl[0], 0);
    }
    EXPECT_EQ(first, GetParam().first) << "odds 1 in " << GetParam().odds;
    EXPECT_EQ(spawns, GetParam().spawns) << "odds 1 in " << GetParam().odds;
    ASSERT_EQ(static_cast<int>(kinds.size()), GetParam().kinds);
    EXPECT_EQ(*kinds.begin(), 1);
    EXPECT_EQ(*kinds.rbegin(), GetParam().kinds);
    EXPECT_EQ(headings, (std::set<int>{hdUp, hdRight, hdDown, hdLeft}));
}

INSTANTIATE_TEST_SUITE_P(Levels, SpawnOdds,
                         ::testing::Values(Level{0, 256, 1, 14, 589}, Level{5, 236, 1, 23, 54},
                                           Level{11, 212, 1, 34, 132}, Level{12, 208, 2, 30, 208},
                                           Level{23, 164, 2, 37, 327}, Level{24, 160, 3, 26, 95},
                                           Level{35, 116, 3, 50, 321}, Level{36, 112, 4, 41, 156},
                                           Level{58, 24, 4, 230, 78}, Level{59, 20, 4, 299, 12},
                                           Level{500, 20, 4, 299, 12}),
                         [](const auto& info) { return "lv" + std::to_string(info.param.lv); });

// Two spawns at lv 36 (odds 1 in 112, four kinds), worked out from the generator's values:
// chance, kind, heading, then the column or row.
TEST_F(Diggers, SpawnTakesKindHeadingAndPlaceFromTheDrawsInOrder)
{
    const struct {
        unsigned seed;
        int kind;
        THeading h;
        int col, row;
    } cases[] = {
        // 1317034208 = 112 x 11759234; 1204735046 % 4 = 2: kind 3; 281380784 % 4 = 0: up;
        // 1187310099 % 22 = 19: column 20, on the bottom row.
        {511, 3, hdUp, 20, WY - 1},
        // 1136669856 = 112 x 10148838; 658291703 % 4 = 3: kind 4; 1522704983 % 4 = 3: left;
        // 329202378 % 18 = 0: row 2, the highest a digger enters by the side.
        {1486, 4, hdLeft, WX - 1, 2},
    };
    lv = 36;
    for (const auto& c : cases) {
        d[0] = 0;
        Srand(c.seed);
        SpawnDigger();
        EXPECT_EQ(d[0], c.kind) << "seed " << c.seed;
        EXPECT_EQ(dh[0], c.h);
        EXPECT_EQ(dx[0], Cell * c.col);
        EXPECT_EQ(dy[0], Cell * c.row);
    }
}

// Seed 589 draws 1215450112 = 256 x 4747852 first, so a digger is due at lv 0; with no free
// slot the next draw, 1675340830, is left for whatever comes after.
TEST_F(Diggers, FullTableStopsAfterTheFirstDraw)
{
    for (int j = 0; j < DiggerSlots; ++j)
        Digger(j, 1, hdRight, 0, 5);
    Srand(589);
    SpawnDigger();
    EXPECT_EQ(Rand(), 1675340830);
}

// Seed 133 at lv 0: 1396673875 % 40 = 35, no item; 909733888 = 256 x 3553648, a digger;
// 506016297 its kind, the only one; 123505101 % 4 = 1, heading right; 445534247 % 18 = 11:
// row 13. Its next draw is 1825189355.
constexpr unsigned EntrySeed = 133;
constexpr int EntryRow = 13;

TEST_F(Diggers, EnteringAtTheLeftWallStandsInColumnOneAfterItsFirstTick)
{
    Srand(EntrySeed);
    Tick();
    ASSERT_EQ(d[0], 1);
    EXPECT_EQ(dh[0], hdRight);
    EXPECT_EQ(dx[0], Cell);
    EXPECT_EQ(dy[0], Cell * EntryRow);
    EXPECT_TRUE(Shows(Frame(), 1, EntryRow, DiggerColumn(1), 0));
    EXPECT_EQ(Rand(), 1825189355) << "a kind 1 digger draws nothing when it moves";
}

TEST_F(Diggers, EnteringAtTheLeftWallFacingABrickIsDrawnOnTheWall)
{
    Put(1, EntryRow, ccBrick);
    Srand(EntrySeed);
    Tick();
    EXPECT_EQ(dx[0], 0);
    EXPECT_EQ(dl[0], 1);
    EXPECT_TRUE(Shows(Frame(), 0, EntryRow, DiggerColumn(1), 0));
}

TEST_F(Diggers, BrickHoldsADiggerFiveTicksAndItStepsInOnTheSixth)
{
    Put(6, 8, ccBrick);
    Digger(0, 1, hdRight, 5, 8);
    Calm(6);
    for (int k = 1; k <= 4; ++k) {
        Tick();
        EXPECT_EQ(dl[0], k);
        EXPECT_EQ(dx[0], 5 * Cell);
        EXPECT_EQ(At(6, 8), ccBrick);
    }
    Tick();
    EXPECT_EQ(dl[0], 0);
    EXPECT_EQ(dx[0], 5 * Cell);
    EXPECT_EQ(At(6, 8), ccEmpty);
    EXPECT_TRUE(Black(Background(), 6, 8));
    Tick();
    EXPECT_EQ(dx[0], 6 * Cell);
    EXPECT_TRUE(Shows(Frame(), 6, 8, DiggerColumn(1), 0));
}

TEST_F(Diggers, DigCountIsKeptAcrossMoves)
{
    Digger(0, 1, hdDown, 5, 3, 3);
    Put(5, 5, ccBrick);
    Calm(4);
    Tick();
    EXPECT_EQ(dy[0], 4 * Cell);
    EXPECT_EQ(dl[0], 3);
    Tick();
    EXPECT_EQ(At(5, 5), ccBrick);
    Tick();
    EXPECT_EQ(At(5, 5), ccEmpty) << "the brick falls on the second tick against it";
}

TEST_F(Diggers, ReachingTheFarEdgeShowsOnceThenLeaves)
{
    const struct {
        THeading h;
        int col, row, endCol, endRow;
    } cases[] = {{hdRight, WX - 2, 5, WX - 1, 5},
                 {hdLeft, 1, 5, 0, 5},
                 {hdUp, 5, 1, 5, 0},
                 {hdDown, 5, WY - 2, 5, WY - 1}};
    for (const auto& c : cases) {
        Scene();
        Digger(3, 1, c.h, c.col, c.row);
        PassDiggers();
        EXPECT_EQ(dx[3], Cell * c.endCol);
        EXPECT_EQ(dy[3], Cell * c.endRow);
        EXPECT_TRUE(Shows(Frame(), c.endCol, c.endRow, DiggerColumn(1), 0));
        BitBlt(Frame(), 0, 0, SCX, SCY, Background(), 0, 0, cmSrcCopy);
        PassDiggers();
        EXPECT_EQ(d[3], 0) << "heading " << c.h;
        EXPECT_TRUE(Bare(c.endCol, c.endRow, 1));
    }
}

TEST_F(Diggers, WalksThroughArmourTubesWallsAndItemsLeavingThemAlone)
{
    Put(3, 6, ccArmour);
    Tube(0, 4, 6);
    Put(5, 6, ccArmour);
    Put(6, 6, ccStar);
    Put(7, 6, ccSpikes);
    Digger(0, 1, hdRight, 0, 6);
    Calm(8);
    for (int k = 1; k <= 7; ++k) {
        Tick();
        EXPECT_EQ(dx[0], Cell * k);
    }
    EXPECT_EQ(At(0, 6), ccWall);
    EXPECT_EQ(At(3, 6), ccArmour);
    EXPECT_EQ(At(4, 6), ccTube);
    EXPECT_EQ(At(5, 6), ccArmour);
    EXPECT_EQ(At(6, 6), ccStar);
    EXPECT_EQ(At(7, 6), ccSpikes);
    EXPECT_EQ(ii[0], 10);
}

TEST_F(Diggers, DrawsOverABallInItsCell)
{
    Put(5, 9, ccWall);
    Put(4, 8, ccWall);
    Put(6, 8, ccWall);
    Ball(0, 5, 8);
    Digger(0, 1, hdDown, 5, 7);
    Calm(1);
    Tick();
    EXPECT_EQ(dy[0], 8 * Cell);
    EXPECT_EQ(t[0], bkGrey);
    EXPECT_TRUE(Shows(Frame(), 5, 8, DiggerColumn(1), 0));
}

// Spikes: a tick whose draws are no item, no new digger, and then the spike chance comes up.
// Seed 3: 1205554746 % 40 = 26, 483147985 % 256 = 209, then 844158168 = 12 x 70346514 =
// 8 x 105519771 (kinds 2 and 4). Seed 5: 590011675 % 40 = 35, 99788765 % 256 = 221, then
// 2131925610 = 10 x 213192561 (kind 3).
unsigned SeedForSpikes(int kind) { return kind == 3 ? 5 : 3; }

struct SpikeCase {
    const char* name;
    int kind;
    THeading h;
    int col, row;  // where the digger steps to
    bool drops;
};

void PrintTo(const SpikeCase& c, std::ostream* os) { *os << c.name; }

class Spikes : public ::testing::TestWithParam<SpikeCase> {};

TEST_P(Spikes, OnlyInEmptyInnerCellsBelowRowTwo)
{
    MakeGame(1);
    Scene(ccEmpty, false);  // no walls: the border columns are empty here
    const SpikeCase& c = GetParam();
    const int fromCol = c.h == hdRight ? c.col - 1 : c.h == hdLeft ? c.col + 1 : c.col;
    const int fromRow = c.h == hdDown ? c.row - 1 : c.h == hdUp ? c.row + 1 : c.row;
    Digger(0, c.kind, c.h, fromCol, fromRow);
    Srand(SeedForSpikes(c.kind));
    Tick();
    ASSERT_EQ(dx[0], Cell * c.col);
    ASSERT_EQ(dy[0], Cell * c.row);
    EXPECT_EQ(At(c.col, c.row), c.drops ? ccSpikes : ccEmpty);
    if (c.drops) {
        EXPECT_TRUE(Shows(Background(), c.col, c.row, 1, 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Places, Spikes,
                         ::testing::Values(SpikeCase{"kind2Inner", 2, hdRight, 5, 3, true},
                                           SpikeCase{"kind3Inner", 3, hdUp, 7, 10, true},
                                           SpikeCase{"kind4Inner", 4, hdDown, 9, 12, true},
                                           SpikeCase{"rowTwo", 4, hdRight, 5, 2, false},
                                           SpikeCase{"intoRowTwo", 4, hdUp, 5, 2, false},
                                           SpikeCase{"leftColumn", 4, hdDown, 0, 8, false},
                                           SpikeCase{"rightColumn", 4, hdDown, 23, 8, false},  // WX - 1 at 24 columns
                                           SpikeCase{"kind1Never", 1, hdRight, 5, 8, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Diggers, SpikesNeverReplaceAnItem)
{
    Put(5, 8, ccHeart);
    Digger(0, 4, hdRight, 4, 8);
    Srand(SeedForSpikes(4));
    Tick();
    EXPECT_EQ(dx[0], 5 * Cell);
    EXPECT_EQ(At(5, 8), ccHeart);
}

}  // namespace
