// Tubes, armour and items placed at random cells.
#include <gtest/gtest.h>

#include "core/random.h"
#include "game/items.h"
#include "game/tubes.h"
#include "tests/support/game_scene.h"

namespace {

// A random cell on 24 x 20 is two draws: column 1 + draw % 22, row 2 + draw % 16. The cells
// below are worked out so from each seed's first draws (core_random checks the generator).
struct Pick {
    int col, row;
};

// Writes the map codes only and leaves the slots in ii alone, so SetTutu still finds a free slot
// and can fail only for want of a cell. The bounds are those of the random cell: columns 1 to 22
// and rows 2 to 17 on 24 x 20, 352 cells in all.
void FillAreaWithTubes()
{
    for (int row = 2; row <= WY - 3; ++row)
        for (int col = 1; col <= WX - 2; ++col)
            At(col, row) = ccTube;
}

using Tubes = QuietScene;

TEST_F(Tubes, PlacesATubeWithCapacityTenInTheLowestFreeSlot)
{
    // Written straight into the table, so ik does not count this slot and ends at 1 below. The
    // Tube helper does count the tubes it sets up.
    ii[0] = 4;  // slot 0 busy, slot 1 free
    const Pick p{4, 4};  // seed 9: 444454915 % 22 = 3, 1502197874 % 16 = 2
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
    // The neighbours start as bricks, so a level without armour must leave bricks there and a
    // level with armour must replace all four.
    Scene(ccBrick);
    lv = GetParam().lv;
    const Pick p{5, 16};  // seed 23: 1562469902 % 22 = 4, 1039845534 % 16 = 14
    Srand(23);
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

// In these cases 15 to 17 give no armour and 18, 21 and 27 do. From 29 on the odd levels 29, 31
// and 101 give none, while the even ones 30, 32 and 1000 do.
INSTANTIATE_TEST_SUITE_P(Levels, TubeArmour,
                         ::testing::Values(ArmourCase{15, false}, ArmourCase{16, false}, ArmourCase{17, false},
                                           ArmourCase{18, true}, ArmourCase{21, true}, ArmourCase{27, true},
                                           ArmourCase{29, false}, ArmourCase{30, true}, ArmourCase{31, false},
                                           ArmourCase{32, true}, ArmourCase{101, false}, ArmourCase{1000, true}),
                         [](const auto& info) { return "lv" + std::to_string(info.param.lv); });

TEST_F(Tubes, ArmourNeverReplacesAWallOrAnotherTube)
{
    // Seed 3: 1205554746 % 22 = 0, 483147985 % 16 = 1; seed 20: 319571911 % 22 = 21,
    // 1589394258 % 16 = 2.
    const struct {
        unsigned seed;
        Pick p;
    } cases[] = {{3, {1, 3}}, {20, {22, 4}}};
    for (const auto& [seed, p] : cases) {
        const int col = p.col;
        // Each case needs a fresh scene, because ik must end at 2 in both: the helper's tube and
        // the one placed here.
        Scene();
        // The lowest level at which TubeArmour expects armour. It is set again for each case
        // because a placement raises lv by one.
        lv = 18;
        // In column 1 the outer neighbour is the wall in column 0 and the inner one is column 2.
        // In column 22 they are the wall in column 23 and column 21.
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
    // Only the cell of the 100th draw is free: it is drawn but never taken. Seed 21's draws 199
    // and 200: 113908816 % 22 = 10, 1575688248 % 16 = 8; its 201st is 303295044.
    const Pick p{11, 10};
    const int after = 303295044;
    FillAreaWithTubes();
    At(p.col, p.row) = ccEmpty;
    Srand(21);
    SetTutu();
    EXPECT_EQ(At(p.col, p.row), ccEmpty);
    EXPECT_EQ(ik, 0);
    EXPECT_EQ(lv, 0);
    EXPECT_EQ(ii[0], 0);
    // Two draws a cell make 200 for 100 cells, so the next one is the 201st. Stopping after 99
    // cells would leave the 199th here.
    EXPECT_EQ(Rand(), after) << "exactly 100 cells drawn";
}

TEST_F(Tubes, TakesTheNinetyNinthCandidate)
{
    // Seed 21's draws 197 and 198: 1653451363 % 22 = 3, 2109417248 % 16 = 0.
    const Pick p{4, 2};
    FillAreaWithTubes();
    // A heart rather than an empty cell, so the test also shows that a tube may replace an item.
    At(p.col, p.row) = ccHeart;
    Srand(21);
    SetTutu();
    EXPECT_EQ(At(p.col, p.row), ccTube);
    EXPECT_EQ(ii[0], 10);
    EXPECT_EQ(lv, 1);
}

TEST_F(Tubes, FullTableStillDrawsACellButChangesNothing)
{
    // The tubes stand in row 3, away from the cell this seed draws, so that cell stays as it is
    // because no slot is free and not because a tube is in the way.
    for (int j = 0; j < TubeSlots; ++j)
        Tube(j, 1 + j, 3);
    const Pick p{12, 15};  // seed 5: 590011675 % 22 = 11, 99788765 % 16 = 13
    const int after = 2131925610;  // its third draw
    const TCellCode before = At(p.col, p.row);
    Srand(5);
    SetTutu();
    EXPECT_EQ(At(p.col, p.row), before);
    EXPECT_EQ(ik, 8);
    EXPECT_EQ(lv, 0);
    // The two draws for the cell are used up even though nothing is placed. Leaving them out would
    // shift every later random result of the same seed.
    EXPECT_EQ(Rand(), after);
}

TEST_F(Tubes, ItemNeverReplacesATubeButAnythingElse)
{
    for (TCellCode under : {ccEmpty, ccBrick, ccArmour, ccSpikes, ccStar}) {
        FillAreaWithTubes();
        // This is the one cell of 352 that SetItem may take, so it has to go on drawing until it
        // hits it. A limit of 100 cells, as in SetTutu, would miss it more often than not.
        At(7, 5) = under;
        SetItem(ccSpikes);
        for (int row = 2; row <= WY - 3; ++row)
            for (int col = 1; col <= WX - 2; ++col)
                ASSERT_EQ(At(col, row), col == 7 && row == 5 ? ccSpikes : ccTube);
        EXPECT_TRUE(Shows(Background(), 7, 5, 1, 1));
    }
}

// The cell's two draws, then the item's: entry draw % 7 of spikes, apple, diamond, heart,
// capsule, egg, star (seed 1: 1804289383 % 22 = 17, 846930886 % 16 = 6, 1681692777 % 7 = 2).
TEST_F(Tubes, RandomItemIsDrawnAfterItsCell)
{
    const struct {
        unsigned seed;
        Pick p;
        TCellCode item;
    } cases[] = {
        {1, {18, 8}, ccDiamond},   {2, {9, 17}, ccEgg},       {3, {1, 3}, ccSpikes},     {4, {14, 5}, ccStar},
        {5, {12, 15}, ccHeart},    {6, {2, 11}, ccSpikes},    {7, {16, 5}, ccHeart},     {8, {7, 10}, ccDiamond},
        {9, {4, 4}, ccHeart},      {10, {12, 10}, ccEgg},     {11, {12, 8}, ccApple},    {12, {9, 4}, ccSpikes},
        {13, {9, 15}, ccSpikes},   {14, {4, 6}, ccStar},      {15, {18, 8}, ccDiamond},  {16, {17, 15}, ccEgg},
        {17, {14, 15}, ccDiamond}, {18, {17, 16}, ccCapsule}, {19, {10, 10}, ccDiamond}, {20, {22, 4}, ccSpikes},
        {21, {17, 17}, ccStar},    {22, {11, 4}, ccHeart},    {23, {5, 16}, ccDiamond},  {24, {16, 13}, ccHeart},
        {25, {12, 14}, ccCapsule}, {26, {8, 16}, ccStar},     {27, {8, 12}, ccHeart},    {28, {22, 11}, ccEgg},
        {29, {2, 17}, ccDiamond},  {30, {12, 13}, ccHeart},   {31, {19, 16}, ccEgg},     {32, {11, 12}, ccApple},
        {33, {12, 7}, ccSpikes},   {34, {15, 10}, ccStar},    {35, {11, 17}, ccHeart},   {36, {17, 10}, ccSpikes},
        {37, {8, 11}, ccSpikes},   {38, {11, 6}, ccCapsule},  {39, {21, 10}, ccApple},   {40, {5, 11}, ccDiamond},
    };
    for (const auto& c : cases) {
        // A scene without tubes lets the first cell drawn be taken. A rejected cell would cost two
        // more draws, and the item would no longer come from the third.
        Scene();
        Srand(c.seed);
        // ccEmpty asks for a random item, while any other code in these tests is placed as given.
        // For seed 1 the cell is column 1 + 17 = 18, row 2 + 6 = 8, and entry 2, counted from 0,
        // is the diamond.
        SetItem(ccEmpty);
        ASSERT_EQ(At(c.p.col, c.p.row), c.item) << "seed " << c.seed;
        EXPECT_TRUE(Shows(Background(), c.p.col, c.p.row, c.item, 1));
    }
}

TEST_F(Tubes, ItemsAndTubesStayInsideThePlacementArea)
{
    Srand(3);
    // Diamonds may land on diamonds, so the area never fills up. 2000 of them over 352 cells come
    // to between five and six a cell, enough to reach the edges of the area.
    for (int n = 0; n < 2000; ++n)
        SetItem(ccDiamond);
    for (int row = 0; row < WY; ++row)
        for (int col = 0; col < WX; ++col) {
            // Outside lie the side columns, rows 0 and 1 at the top, and the last two rows.
            const bool inside = col >= 1 && col <= WX - 2 && row >= 2 && row <= WY - 3;
            if (!inside) {
                EXPECT_NE(At(col, row), ccDiamond) << col << "," << row;
            }
        }
}

}  // namespace
