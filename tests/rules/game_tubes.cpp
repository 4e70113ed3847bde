// Tubes, armour and items placed at random cells.
#include <gtest/gtest.h>

#include "core/random.h"
#include "game/items.h"
#include "game/tubes.h"
#include "tests/support/game_scene.h"

namespace {

struct Pick {
    int col, row;
};

Pick Next()
{
    const int c = Rand() % (WX - 2);
    const int r = Rand() % (WY - 4);
    return {1 + c, 2 + r};
}

// A seed whose first cell lies in the given column (any column when col is 0).
unsigned SeedForColumn(int col)
{
    for (unsigned s = 1;; ++s) {
        Srand(s);
        if (col == 0 || Next().col == col)
            return s;
    }
}

void FillAreaWithTubes()
{
    for (int row = 2; row <= WY - 3; ++row)
        for (int col = 1; col <= WX - 2; ++col)
            At(col, row) = ccTube;
}

class Tubes : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeGame(1);
        Scene();
    }
};

TEST_F(Tubes, PlacesATubeWithCapacityTenInTheLowestFreeSlot)
{
    ii[0] = 4;  // slot 0 busy, slot 1 free
    Srand(9);
    const Pick p = Next();
    Srand(9);
    SetTutu();
    EXPECT_EQ(At(p.col, p.row), ccTube);
    EXPECT_EQ(ii[1], 10);
    EXPECT_EQ(ix[1], Cell * p.col);
    EXPECT_EQ(iy[1], Cell * p.row);
    EXPECT_EQ(ik, 1);
    EXPECT_EQ(lv, 1);
    EXPECT_TRUE(Shows(Background(), p.col, p.row, 2, 1));
}

struct ArmourCase {
    int lv;
    bool armour;
};

void PrintTo(const ArmourCase& c, std::ostream* os) { *os << "lv " << c.lv; }

class TubeArmour : public ::testing::TestWithParam<ArmourCase> {};

TEST_P(TubeArmour, FollowsTheLevelBeforeThePlacement)
{
    MakeGame(1);
    Scene(ccBrick);
    lv = GetParam().lv;
    const unsigned seed = SeedForColumn(5);
    Srand(seed);
    const Pick p = Next();
    Srand(seed);
    SetTutu();
    const TCellCode around = GetParam().armour ? ccArmour : ccBrick;
    EXPECT_EQ(At(p.col, p.row - 1), around);
    EXPECT_EQ(At(p.col + 1, p.row), around);
    EXPECT_EQ(At(p.col, p.row + 1), around);
    EXPECT_EQ(At(p.col - 1, p.row), around);
    if (GetParam().armour) {
        EXPECT_TRUE(Shows(Background(), p.col, p.row - 1, 2, 2));
    }
    EXPECT_EQ(lv, GetParam().lv + 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, TubeArmour,
                         ::testing::Values(ArmourCase{15, false}, ArmourCase{16, false}, ArmourCase{17, false},
                                           ArmourCase{18, true}, ArmourCase{21, true}, ArmourCase{27, true},
                                           ArmourCase{29, false}, ArmourCase{30, true}, ArmourCase{31, false},
                                           ArmourCase{32, true}, ArmourCase{101, false}, ArmourCase{1000, true}),
                         [](const auto& info) { return "lv" + std::to_string(info.param.lv); });

TEST_F(Tubes, ArmourNeverReplacesAWallOrAnotherTube)
{
    for (int col : {1, WX - 2}) {
        Scene();
        lv = 18;
        const unsigned seed = SeedForColumn(col);
        Srand(seed);
        const Pick p = Next();
        Tube(0, col == 1 ? 2 : WX - 3, p.row);  // the neighbour on the inner side is a tube
        Srand(seed);
        SetTutu();
        ASSERT_EQ(At(p.col, p.row), ccTube);
        EXPECT_EQ(At(0, p.row), ccWall);
        EXPECT_EQ(At(WX - 1, p.row), ccWall);
        EXPECT_EQ(At(col == 1 ? 2 : WX - 3, p.row), ccTube);
        EXPECT_EQ(At(p.col, p.row - 1), ccArmour) << "row " << p.row - 1 << ", even row 1 where balls enter";
        EXPECT_EQ(At(p.col, p.row + 1), ccArmour);
        EXPECT_EQ(ik, 2);
    }
}

TEST_F(Tubes, GivesUpAtTheHundredthDrawWithoutLookingAtIt)
{
    // Only the cell of the 100th draw is free: it is drawn but never taken.
    Srand(21);
    Pick p{};
    for (int k = 0; k < 100; ++k)
        p = Next();
    const int after = Rand();
    FillAreaWithTubes();
    At(p.col, p.row) = ccEmpty;
    Srand(21);
    SetTutu();
    EXPECT_EQ(At(p.col, p.row), ccEmpty);
    EXPECT_EQ(ik, 0);
    EXPECT_EQ(lv, 0);
    EXPECT_EQ(ii[0], 0);
    EXPECT_EQ(Rand(), after) << "exactly 100 cells drawn";
}

TEST_F(Tubes, TakesTheNinetyNinthCandidate)
{
    Srand(21);
    Pick p{};
    for (int k = 0; k < 99; ++k)
        p = Next();
    FillAreaWithTubes();
    At(p.col, p.row) = ccHeart;
    Srand(21);
    SetTutu();
    EXPECT_EQ(At(p.col, p.row), ccTube);
    EXPECT_EQ(ii[0], 10);
    EXPECT_EQ(lv, 1);
}

TEST_F(Tubes, FullTableStillDrawsACellButChangesNothing)
{
    for (int j = 0; j < TubeSlots; ++j)
        Tube(j, 1 + j, 3);
    Srand(5);
    const Pick p = Next();
    const int after = Rand();
    const TCellCode before = At(p.col, p.row);
    Srand(5);
    SetTutu();
    EXPECT_EQ(At(p.col, p.row), before);
    EXPECT_EQ(ik, 8);
    EXPECT_EQ(lv, 0);
    EXPECT_EQ(Rand(), after);
}

TEST_F(Tubes, ItemNeverReplacesATubeButAnythingElse)
{
    for (TCellCode under : {ccEmpty, ccBrick, ccArmour, ccSpikes, ccStar}) {
        FillAreaWithTubes();
        At(7, 5) = under;
        SetItem(ccSpikes);
        for (int row = 2; row <= WY - 3; ++row)
            for (int col = 1; col <= WX - 2; ++col)
                ASSERT_EQ(At(col, row), col == 7 && row == 5 ? ccSpikes : ccTube);
        EXPECT_TRUE(Shows(Background(), 7, 5, 1, 1));
    }
}

TEST_F(Tubes, RandomItemIsDrawnAfterItsCell)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        Srand(seed);
        const Pick p = Next();
        const int k = Rand() % 7;
        Srand(seed);
        SetItem(ccEmpty);
        const TCellCode want = ItemTable[k];
        ASSERT_EQ(At(p.col, p.row), want) << "seed " << seed;
        EXPECT_TRUE(Shows(Background(), p.col, p.row, want, 1));
    }
}

TEST_F(Tubes, ItemsAndTubesStayInsideThePlacementArea)
{
    Srand(3);
    for (int n = 0; n < 2000; ++n)
        SetItem(ccDiamond);
    for (int row = 0; row < WY; ++row)
        for (int col = 0; col < WX; ++col) {
            const bool inside = col >= 1 && col <= WX - 2 && row >= 2 && row <= WY - 3;
            if (!inside) {
                EXPECT_NE(At(col, row), ccDiamond) << col << "," << row;
            }
        }
}

}  // namespace
