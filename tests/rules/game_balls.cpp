// Balls in play: how they move, what they break, what cells do to them, tubes and spawns.
#include <gtest/gtest.h>


#include "core/random.h"
#include "game/balls.h"
#include "tests/support/game_scene.h"

namespace {

using Balls = QuietScene;

// Movement, one step from (5, 5): what lies below and beside decides.
struct MoveCase {
    // Cell codes for the ball's surroundings. Below is (5, 6), beside is (6, 5) on the side it
    // heads for, and own is the cell it stands in.
    const char* name;
    TCellCode below, beside, own;
    bool ballBelow, ballBeside;
    int col, row, h;  // afterwards
};

// GoogleTest finds this by argument lookup and prints the case name in failures instead of the
// struct's raw bytes.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class Movement : public ::testing::TestWithParam<MoveCase> {};

TEST_P(Movement, FallsTurnsOrRolls)
{
    MakeGame(1);
    Scene();
    const MoveCase& c = GetParam();
    Put(5, 6, c.below);
    Put(6, 5, c.beside);
    Put(5, 5, c.own);
    Put(4, 5, ccBrick);  // the other side is shut, so a turn shows as a turn
    // Slot 0 is kept for the ball under test, so the helpers count from 1. With both flags set,
    // the ball below gets slot 1 and the one beside gets slot 2.
    int slot = 1;
    if (c.ballBelow) {
        Put(5, 7, ccBrick);
        Put(4, 6, ccBrick);
        Put(6, 6, ccBrick);
        Ball(slot++, 5, 6);
    }
    if (c.ballBeside) {
        Put(6, 6, ccBrick);
        Put(7, 5, ccBrick);
        Ball(slot++, 6, 5);
    }
    Ball(0, 5, 5, bkGrey, +1);
    // Slot 0 takes a single step outside a tick, so the expected place and heading are the result
    // of one decision.
    StepBall(0);
    EXPECT_EQ(tx[0], Cell * c.col);
    EXPECT_EQ(ty[0], Cell * c.row);
    EXPECT_EQ(th[0], c.h);
}

// A turn uses up the whole step. In turnAtBrick the ball stays in (5, 5) and only its heading goes
// from +1 to -1. Spikes beside do not block, as rollOnArmour shows, and a brick in the ball's own
// cell changes nothing: the last two cases end like fall and rollOnBrick.
INSTANTIATE_TEST_SUITE_P(
    Rules, Movement,
    ::testing::Values(MoveCase{"fall", ccEmpty, ccEmpty, ccEmpty, false, false, 5, 6, 1},
                      MoveCase{"fallIntoItem", ccDiamond, ccEmpty, ccEmpty, false, false, 5, 6, 1},
                      MoveCase{"rollOnBrick", ccBrick, ccEmpty, ccEmpty, false, false, 6, 5, 1},
                      MoveCase{"rollOnArmour", ccArmour, ccSpikes, ccEmpty, false, false, 6, 5, 1},
                      MoveCase{"turnAtBrick", ccBrick, ccBrick, ccEmpty, false, false, 5, 5, -1},
                      MoveCase{"turnAtWall", ccWall, ccWall, ccEmpty, false, false, 5, 5, -1},
                      MoveCase{"turnAtArmour", ccBrick, ccArmour, ccEmpty, false, false, 5, 5, -1},
                      MoveCase{"rollOverABall", ccEmpty, ccEmpty, ccEmpty, true, false, 6, 5, 1},
                      MoveCase{"turnAtABall", ccBrick, ccEmpty, ccEmpty, false, true, 5, 5, -1},
                      MoveCase{"turnBetweenBalls", ccEmpty, ccEmpty, ccEmpty, true, true, 5, 5, -1},
                      MoveCase{"ownCellBecameBrick", ccEmpty, ccEmpty, ccBrick, false, false, 5, 6, 1},
                      MoveCase{"ownBrickOnFloor", ccBrick, ccEmpty, ccBrick, false, false, 6, 5, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Balls, TwoBallsRollingTowardsEachOtherTurnApart)
{
    // A floor under row 5 keeps both balls from falling, so only the sideways rules are at work.
    for (int col = 1; col < WX - 1; ++col)
        Put(col, 6, ccBrick);
    Ball(0, 5, 5, bkGrey, +1);
    Ball(1, 7, 5, bkGrey, -1);
    Calm(3);
    Tick();
    EXPECT_EQ(tx[0], 6 * Cell);
    EXPECT_EQ(tx[1], 7 * Cell);
    EXPECT_EQ(th[1], +1) << "ball 1 sees ball 0 where it has just moved";
    // Slot 0 goes first and still finds ball 1 in column 7, so it turns on the spot. Ball 1 then
    // rolls on to column 8. From here they move apart, which gives columns 5 and 9 after the third
    // tick.
    Tick();
    EXPECT_EQ(tx[0], 6 * Cell);
    EXPECT_EQ(th[0], -1);
    EXPECT_EQ(tx[1], 8 * Cell);
    Tick();
    EXPECT_EQ(tx[0], 5 * Cell);
    EXPECT_EQ(tx[1], 9 * Cell);
}

TEST_F(Balls, StuckBallTurnsEveryTick)
{
    Put(5, 6, ccBrick);
    Put(4, 5, ccBrick);
    Put(6, 5, ccWall);
    Ball(0, 5, 5);
    Calm(4);
    // The ball can neither fall nor roll, so each tick is spent on a turn: the heading runs -1,
    // +1, -1, +1 while the position stays put.
    for (int k = 0; k < 4; ++k) {
        Tick();
        EXPECT_EQ(tx[0], 5 * Cell);
        EXPECT_EQ(ty[0], 5 * Cell);
        EXPECT_EQ(th[0], k % 2 == 0 ? -1 : +1);
    }
}

TEST_F(Balls, MoveInSlotOrderSeeingEarlierBallsWhereTheyWent)
{
    for (int col = 1; col < WX - 1; ++col)
        Put(col, 7, ccBrick);
    Ball(0, 5, 6, bkGrey, +1);  // on the floor: rolls away first
    Ball(1, 5, 5, bkGrey, +1);  // on top of it: finds the cell below free
    Calm(1);
    // The order of the slots decides this. Were the two balls swapped, the upper one would step
    // first, find (5, 6) taken and roll right to (6, 5) instead of falling.
    Tick();
    EXPECT_EQ(tx[0], 6 * Cell);
    EXPECT_EQ(tx[1], 5 * Cell);
    EXPECT_EQ(ty[1], 6 * Cell);
}

TEST_F(Balls, CheckTSeesOnlyLiveBallsExactlyThere)
{
    // checkT takes pixel positions, hence the factor Cell. The three misses are one cell off to
    // the right, to the left and below.
    Ball(3, 4, 4);
    EXPECT_TRUE(checkT(4 * Cell, 4 * Cell));
    EXPECT_FALSE(checkT(5 * Cell, 4 * Cell));
    EXPECT_FALSE(checkT(3 * Cell, 4 * Cell));
    EXPECT_FALSE(checkT(4 * Cell, 5 * Cell));
    // Clearing the kind alone frees the slot. tx and ty keep their old values, so checkT has to
    // look at the kind as well as the place.
    t[3] = bkNone;
    EXPECT_FALSE(checkT(4 * Cell, 4 * Cell));
}

// A ball of a kind falls from (5, 4) into (5, 5) holding a code; bricks below keep it there.
struct EffectCase {
    // The score is the total after the tick, since the scene starts from 0, while power is a
    // change added to the starting 100.
    const char* name;
    TBallKind kind;
    TCellCode code;
    int score, power;
    TBallKind after;  // bkNone: the ball is gone
    TCellCode cell;   // the cell afterwards
    int burst;
};

void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.name; }

class CellEffect : public ::testing::TestWithParam<EffectCase> {};

TEST_P(CellEffect, ActsOnTheBallThatEnters)
{
    MakeGame(1);
    Scene();
    const EffectCase& c = GetParam();
    Put(5, 5, c.code);
    // Walls below and on both sides hold the ball in (5, 5), and no kind of ball breaks a wall
    // below it.
    Put(5, 6, ccWall);
    Put(4, 5, ccWall);
    Put(6, 5, ccWall);
    Ball(0, 5, 4, c.kind);
    Calm(1);
    Tick();
    EXPECT_EQ(sc, c.score);
    EXPECT_EQ(pw, 100 + c.power);
    EXPECT_EQ(t[0], c.after);
    EXPECT_EQ(At(5, 5), c.cell);
    EXPECT_EQ(macht, c.burst);
    if (c.cell == ccEmpty) {
        EXPECT_TRUE(Black(Background(), 5, 5));
    } else {
        // The cell code doubles as the column in row 1 of the picture sheet. Only greySpikes gets
        // here, as the one case that leaves its cell filled.
        EXPECT_TRUE(Shows(Background(), 5, 5, c.cell, 1));
    }
    if (c.after != bkNone) {
        EXPECT_EQ(ty[0], 5 * Cell);
        EXPECT_TRUE(Shows(Frame(), 5, 5, BallColumn(c.after), 0)) << "drawn by its new kind";
    } else {
        EXPECT_TRUE(Bare(5, 5, 1)) << "a lost ball is not drawn";
    }
}

// Spikes take a grey ball and 1 power and stay in place. The other kinds break them for 3 points
// and live on. Apple and capsule change the kind without scoring, whatever the ball was before.
INSTANTIATE_TEST_SUITE_P(
    Codes, CellEffect,
    ::testing::Values(EffectCase{"greySpikes", bkGrey, ccSpikes, 0, -1, bkNone, ccSpikes, 0},
                      EffectCase{"redSpikes", bkRed, ccSpikes, 3, 0, bkRed, ccEmpty, 0},
                      EffectCase{"blueSpikes", bkBlue, ccSpikes, 3, 0, bkBlue, ccEmpty, 0},
                      EffectCase{"birdSpikes", bkBird, ccSpikes, 3, 0, bkBird, ccEmpty, 0},
                      EffectCase{"greyApple", bkGrey, ccApple, 0, 0, bkRed, ccEmpty, 0},
                      EffectCase{"blueApple", bkBlue, ccApple, 0, 0, bkRed, ccEmpty, 0},
                      EffectCase{"birdApple", bkBird, ccApple, 0, 0, bkRed, ccEmpty, 0},
                      EffectCase{"greyCapsule", bkGrey, ccCapsule, 0, 0, bkBlue, ccEmpty, 0},
                      EffectCase{"redCapsule", bkRed, ccCapsule, 0, 0, bkBlue, ccEmpty, 0},
                      EffectCase{"birdCapsule", bkBird, ccCapsule, 0, 0, bkBlue, ccEmpty, 0},
                      EffectCase{"diamond", bkGrey, ccDiamond, 5, 0, bkGrey, ccEmpty, 0},
                      EffectCase{"heart", bkRed, ccHeart, 0, 10, bkRed, ccEmpty, 0},
                      EffectCase{"star", bkGrey, ccStar, 5, 0, bkGrey, ccEmpty, 30},
                      EffectCase{"empty", bkBlue, ccEmpty, 0, 0, bkBlue, ccEmpty, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Breaking before the move; the ball then moves into what it broke.
struct BreakCase {
    // Places are relative to a ball in (5, 5) heading right: below is (5, 6), ahead is (6, 5) and
    // behind is (4, 5). The After fields hold the same three cells once the tick is over.
    const char* name;
    TBallKind kind;
    TCellCode below, ahead, behind;
    TCellCode belowAfter, aheadAfter, behindAfter;
    int col, row;  // where the ball is afterwards
};

void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

class Breaking : public ::testing::TestWithParam<BreakCase> {};

TEST_P(Breaking, ByKindBeforeMoving)
{
    MakeGame(1);
    Scene();
    const BreakCase& c = GetParam();
    Put(5, 6, c.below);
    Put(6, 5, c.ahead);
    Put(4, 5, c.behind);
    Put(5, 7, ccWall);
    Put(6, 6, ccWall);
    Ball(0, 5, 5, c.kind, +1);
    Calm(1);
    Tick();
    EXPECT_EQ(At(5, 6), c.belowAfter);
    EXPECT_EQ(At(6, 5), c.aheadAfter);
    EXPECT_EQ(At(4, 5), c.behindAfter);
    // A broken cell must also be painted out of the background, or its old picture would stay on
    // screen although the map says empty.
    if (c.belowAfter != c.below) {
        EXPECT_TRUE(Black(Background(), 5, 6));
    }
    if (c.aheadAfter != c.ahead) {
        EXPECT_TRUE(Black(Background(), 6, 5));
    }
    EXPECT_EQ(tx[0], Cell * c.col);
    EXPECT_EQ(ty[0], Cell * c.row);
}

// Red and bird break armour below first, and armour ahead only when the ball has a floor. In
// redArmourAheadOverOpen the spikes are no floor, so the armour survives, the ball falls and the
// spikes go as it enters. Blue breaks brick or armour, but only below. A ball that can neither
// break nor roll stays in (5, 5) and turns.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Breaking,
    ::testing::Values(
        BreakCase{"redArmourBelow", bkRed, ccArmour, ccArmour, ccEmpty, ccEmpty, ccArmour, ccEmpty, 5, 6},
        BreakCase{"birdArmourBelow", bkBird, ccArmour, ccEmpty, ccEmpty, ccEmpty, ccEmpty, ccEmpty, 5, 6},
        BreakCase{"redArmourAheadOnBrick", bkRed, ccBrick, ccArmour, ccEmpty, ccBrick, ccEmpty, ccEmpty, 6, 5},
        BreakCase{"birdArmourAheadOnWall", bkBird, ccWall, ccArmour, ccEmpty, ccWall, ccEmpty, ccEmpty, 6, 5},
        BreakCase{"redArmourAheadOverOpen", bkRed, ccSpikes, ccArmour, ccEmpty, ccEmpty, ccArmour, ccEmpty, 5, 6},
        BreakCase{"redArmourBehindOnly", bkRed, ccBrick, ccBrick, ccArmour, ccBrick, ccBrick, ccArmour, 5, 5},
        BreakCase{"redBrickBelow", bkRed, ccBrick, ccBrick, ccEmpty, ccBrick, ccBrick, ccEmpty, 5, 5},
        BreakCase{"blueBrickBelow", bkBlue, ccBrick, ccEmpty, ccEmpty, ccEmpty, ccEmpty, ccEmpty, 5, 6},
        BreakCase{"blueArmourBelow", bkBlue, ccArmour, ccEmpty, ccEmpty, ccEmpty, ccEmpty, ccEmpty, 5, 6},
        BreakCase{"blueWallBelow", bkBlue, ccWall, ccArmour, ccEmpty, ccWall, ccArmour, ccEmpty, 5, 5},
        BreakCase{"blueBrickAhead", bkBlue, ccWall, ccBrick, ccEmpty, ccWall, ccBrick, ccEmpty, 5, 5},
        BreakCase{"greyArmourBelow", bkGrey, ccArmour, ccArmour, ccEmpty, ccArmour, ccArmour, ccEmpty, 5, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Balls, BlueBallDigsThroughAStackOneBrickPerTickAndStopsAtAWall)
{
    // Even rows get brick and odd rows armour, so the stack from row 6 down is brick, armour,
    // brick, armour.
    for (int row = 6; row <= 9; ++row)
        Put(5, row, row % 2 ? ccArmour : ccBrick);
    Put(5, 10, ccWall);
    // Side walls are needed only in row 9, where the ball meets the wall below and would otherwise
    // roll away. Higher up each break opens the cell below, so it falls.
    Put(4, 9, ccWall);
    Put(6, 9, ccWall);
    Ball(0, 5, 5, bkBlue);
    Calm(6);
    for (int row = 6; row <= 9; ++row) {
        Tick();
        EXPECT_EQ(At(5, row), ccEmpty);
        EXPECT_EQ(ty[0], Cell * row);
    }
    Tick();
    EXPECT_EQ(At(5, 10), ccWall);
    EXPECT_EQ(ty[0], Cell * 9);
}

TEST_F(Balls, BottomRowShowsOnceThenCostsPowerOnlyForGrey)
{
    for (TBallKind k : {bkGrey, bkRed, bkBlue, bkBird}) {
        // The scene is built afresh for each kind. The grey round ends with power 99, and the next
        // round expects to start from 100.
        Scene();
        Ball(0, 5, WY - 2, k);
        Calm(2);
        Tick();
        EXPECT_EQ(ty[0], Cell * (WY - 1));
        EXPECT_TRUE(Shows(Frame(), 5, WY - 1, BallColumn(k), 0));
        EXPECT_EQ(pw, 100);
        // The ball is freed at its next visit, not on arrival. That leaves one tick in which it is
        // drawn in the bottom row, and the power is taken only with the second tick.
        Tick();
        EXPECT_EQ(t[0], bkNone);
        EXPECT_TRUE(Bare(5, WY - 1, 1));
        EXPECT_EQ(pw, k == bkGrey ? 99 : 100) << "kind " << int(k);
    }
}

TEST_F(Balls, PowerNeverDropsBelowZero)
{
    pw = 0;
    // Two losses fall in the same tick: ball 0 already stands in the bottom row and leaves, and
    // ball 1 drops from (8, 5) onto spikes. Each would take 1 power from 0.
    Ball(0, 5, WY - 1);
    Put(8, 6, ccSpikes);
    Put(8, 7, ccWall);
    Ball(1, 8, 5);
    Calm(1);
    Tick();
    EXPECT_EQ(t[0], bkNone);
    EXPECT_EQ(t[1], bkNone);
    EXPECT_EQ(pw, 0);
}

// Tube capture: a ball of a kind falls from (5, 4) into a tube at (5, 5).
struct CaptureCase {
    const char* name;
    TBallKind kind;
    int score, power;
    const char* banner;  // nullptr: none
    int col;             // where it shows on row 10, centred on 24 columns: (24 - length) / 2
};

void PrintTo(const CaptureCase& c, std::ostream* os) { *os << c.name; }

class Capture : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(Capture, ScoresByKindAndTakesTheBall)
{
    MakeGame(1);
    Scene();
    const CaptureCase& c = GetParam();
    Tube(3, 5, 5, 10);
    // A second tube shows that the ball is counted against the tube at its own place: slot 3 goes
    // from 10 to 9 and slot 4 stays at 10.
    Tube(4, 9, 9, 10);
    Ball(0, 5, 4, c.kind);
    Calm(1);
    Tick();
    EXPECT_EQ(t[0], bkNone);
    EXPECT_EQ(sc, c.score);
    EXPECT_EQ(pw, 100 + c.power);
    EXPECT_EQ(ii[3], 9);
    EXPECT_EQ(ii[4], 10);
    EXPECT_EQ(At(5, 5), ccTube);
    EXPECT_TRUE(Shows(Background(), 5, 5, 2, 1));
    if (c.banner) {
        EXPECT_STREQ(mes, c.banner);
        EXPECT_EQ(me, 11) << "set to 12, then shown once in this tick";
        EXPECT_TRUE(Printed(c.col, 10, c.banner));
    } else {
        EXPECT_EQ(me, 0);
    }
}

// The banner writes the score with a zero added, so 30 points read as 300 and 10 as 100. Power is
// written as it is.
INSTANTIATE_TEST_SUITE_P(Kinds, Capture,
                         ::testing::Values(CaptureCase{"grey", bkGrey, 1, 0, nullptr, 0},
                                           CaptureCase{"red", bkRed, 1, 0, nullptr, 0},
                                           CaptureCase{"blue", bkBlue, 30, 0, "SC+300!", 8},         // 17 / 2
                                           CaptureCase{"bird", bkBird, 10, 3, "SC+100 PW+3!", 6}),  // 12 / 2
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Balls, TubeShowsNearFullAfterItsNinthBallAndVanishesAfterTheTenth)
{
    ASSERT_TRUE(Differ(NearFullColumn, NearFullRow, 2, 1)) << "the two tube pictures must differ";
    // The last argument is the number of balls the tube still takes. With 2 left, the next ball is
    // its ninth.
    Tube(0, 5, 5, 2);
    // Two more tubes stand by because losing a tube with only one other left would bring a refill
    // and change the map.
    Tube(1, 9, 9);
    Tube(2, 11, 9);
    Ball(0, 5, 4);
    Calm(3);
    Tick();
    EXPECT_EQ(ii[0], 1);
    EXPECT_EQ(At(5, 5), ccTube);
    EXPECT_TRUE(Shows(Background(), 5, 5, NearFullColumn, NearFullRow));
    Ball(0, 5, 4);
    Tick();
    EXPECT_EQ(ii[0], 0);
    EXPECT_EQ(At(5, 5), ccEmpty);
    EXPECT_TRUE(Black(Background(), 5, 5));
    EXPECT_EQ(ik, 2) << "two tubes left: no refill";
    EXPECT_EQ(sc, 2);
}

TEST_F(Balls, LastButOneTubeGoingBringsARefillOfTubesAndSpikes)
{
    Tube(0, 5, 5, 1);
    Tube(1, 9, 9);
    Ball(0, 5, 4);
    // Seed 17, worked out from the generator's values: five rounds of a tube cell and then a
    // spikes cell, a column (draw % 22) and a row (draw % 16) each; 1227918265 % 22 = 13 and
    // 3978157 % 16 = 13 put the first tube in column 14, row 15. The fifth spikes cell first
    // comes out as 9,9 (1559964282 % 22 = 8, 1484758023 % 16 = 7), where the old tube stands,
    // and is drawn again: 3,11.
    Srand(17);
    // Only the balls are stepped here, not a whole tick, so the refill gets the generator's values
    // from the first one after the seed.
    PassBalls();
    // Slot 0 comes first because the tube that just vanished has freed it. Slot 1 is skipped, as
    // the old tube at (9, 9) still holds it.
    const int tubes[5][3] = {{0, 14, 15}, {2, 4, 17}, {3, 10, 9}, {4, 14, 10}, {5, 9, 15}};  // slot, column, row
    const int spikes[5][2] = {{22, 5}, {16, 9}, {16, 15}, {19, 12}, {3, 11}};
    for (int n = 0; n < 5; ++n) {
        const auto [slot, col, row] = tubes[n];
        EXPECT_EQ(ii[slot], 10) << "round " << n;
        EXPECT_EQ(ix[slot], Cell * col);
        EXPECT_EQ(iy[slot], Cell * row);
        EXPECT_EQ(At(col, row), ccTube);
        EXPECT_TRUE(Shows(Background(), col, row, 2, 1));
        EXPECT_EQ(At(spikes[n][0], spikes[n][1]), ccSpikes) << "round " << n;
        EXPECT_TRUE(Shows(Background(), spikes[n][0], spikes[n][1], 1, 1));
    }
    EXPECT_EQ(At(9, 9), ccTube) << "spikes never land on a tube";
    EXPECT_EQ(ii[1], 10);
    EXPECT_EQ(ii[6], 0);
    EXPECT_EQ(ik, 6);
    EXPECT_EQ(lv, 5);
    EXPECT_EQ(Rand(), 808154853) << "22 draws: ten cells and the one drawn again";
    // Counting the whole map shows that nothing else was placed: five new tubes and the old one
    // make 6, and the five spikes all lie in different cells.
    int tubeCells = 0, spikeCells = 0;
    for (int i = 0; i < WX * WY; ++i) {
        tubeCells += g1[i] == ccTube;
        spikeCells += g1[i] == ccSpikes;
    }
    EXPECT_EQ(tubeCells, 6);
    EXPECT_EQ(spikeCells, 5);
}

TEST_F(Balls, RefillWithAHugeCountFromTheSettingsStillEnds)
{
    // The tube count comes from the settings, so the refill has to limit its rounds itself. One
    // round for each tube asked for would keep this test running practically for ever.
    pref[prTubes] = 2000000000;
    Tube(0, 5, 5, 1);
    Ball(0, 5, 4);
    Srand(8);
    PassBalls();
    EXPECT_EQ(ik, 8);
    int spikes = 0;
    for (int i = 0; i < WX * WY; ++i)
        spikes += g1[i] == ccSpikes;
    EXPECT_GT(spikes, 8) << "every round places its spikes even when no tube slot is left";
}

TEST_F(Balls, TubeCellWithoutItsSlotTakesTheBallForNothing)
{
    // Only the map cell is set, with no tube slot behind it. The ball is still taken, but the 30
    // points and the banner for a blue one depend on finding the slot.
    Put(5, 5, ccTube);
    Ball(0, 5, 4, bkBlue);
    Calm(1);
    Tick();
    EXPECT_EQ(t[0], bkNone);
    EXPECT_EQ(sc, 0);
    EXPECT_EQ(me, 0);
}

TEST_F(Balls, EggBringsFiveBirdsAtTheTop)
{
    Put(5, 5, ccEgg);
    Put(5, 6, ccWall);
    Ball(0, 5, 4);
    // Seed 3 gives five different columns, so that every bird can fall: each bird draws its
    // column, 1 + draw % 22, and its direction, odd right: 1205554746 % 22 = 0, 483147985 odd;
    // 844158168 % 22 = 18, 953350440 even; 612121425 % 22 = 3, 310914940 even;
    // 1210224072 % 22 = 2, 1856883376 even; 1922860801 % 22 = 15, 495649264 even.
    const int cols[5] = {1, 19, 4, 3, 16};
    const int dirs[5] = {1, -1, -1, -1, -1};
    Srand(3);
    PassBalls();
    EXPECT_EQ(At(5, 5), ccEmpty);
    // The ball that breaks the egg keeps its kind and its slot, so the birds fill slots 1 to 5.
    EXPECT_EQ(t[0], bkGrey);
    for (int n = 0; n < 5; ++n) {
        EXPECT_EQ(t[1 + n], bkBird);
        // Birds in higher slots step in this same pass: down one row from the empty top.
        EXPECT_EQ(tx[1 + n], Cell * cols[n]);
        EXPECT_EQ(ty[1 + n], Cell);
        EXPECT_EQ(th[1 + n], dirs[n]);
    }
}

TEST_F(Balls, EggWithThreeFreeSlotsBringsThreeBirdsAndDrawsOnlyForThem)
{
    // 508 balls stuck in a closed pocket, the egg ball in slot 508, three free slots after it.
    Put(3, 12, ccWall);
    Put(2, 11, ccWall);
    Put(4, 11, ccWall);
    // All of these share the one cell (3, 11), with walls below and on both sides, so they fill
    // slots without ever moving off.
    for (int i = 0; i < 508; ++i)
        Ball(i, 3, 11);
    Put(8, 5, ccEgg);
    Put(8, 6, ccWall);
    Ball(508, 8, 4);
    const int after = 668221829;  // seed 12's seventh draw: two for each bird
    Srand(12);
    PassBalls();
    // 508 stuck balls, the egg ball and three birds fill all 512 slots. Three birds use six draws,
    // where five would have used ten.
    EXPECT_EQ(LiveBalls(), 512);
    EXPECT_EQ(t[509], bkBird);
    EXPECT_EQ(t[511], bkBird);
    EXPECT_EQ(Rand(), after);
}

TEST_F(Balls, StarDuringABurstStartsItAfresh)
{
    // A burst already running would be at 11 after this tick. Ending at exactly 30 shows that the
    // star sets the count rather than adding to it, and that this tick's countdown does not touch
    // the new value.
    macht = 12;
    Put(5, 5, ccStar);
    Put(5, 6, ccWall);
    Ball(0, 5, 4);
    Calm(1);
    Tick();
    EXPECT_EQ(macht, 30);
    EXPECT_EQ(sc, 5);
}

TEST_F(Balls, BurstBringsABallEveryTickThenTheCountStartsAgain)
{
    // Starting at 3 tells a restart from a pause: a count that merely went on from 3 after the
    // burst would bring the next ball on tick 5, not on tick 8.
    tl = 3;
    macht = 30;
    Calm(40);
    // Balls already in the chute could push a new one aside; clear them before each tick.
    auto freeAll = [] {
        for (int i = 0; i < BallSlots; ++i)
            t[i] = bkNone;
    };
    for (int k = 1; k <= 30; ++k) {
        freeAll();
        Tick();
        EXPECT_TRUE(checkT(Cell, Cell)) << "burst tick " << k;
        EXPECT_EQ(macht, 30 - k);
    }
    for (int k = 1; k <= 8; ++k) {
        freeAll();
        Tick();
        EXPECT_EQ(checkT(Cell, Cell), k == 8) << "tick " << k << " after the burst";
    }
}

TEST_F(Balls, FirstPlayBallEntersOnTheEighthTickAtTheTopLeft)
{
    Shoki();
    Calm(8);
    for (int k = 1; k <= 7; ++k) {
        Tick();
        EXPECT_EQ(LiveBalls(), 0) << "tick " << k;
    }
    Tick();
    ASSERT_EQ(LiveBalls(), 1);
    EXPECT_EQ(tx[0], Cell);
    EXPECT_EQ(ty[0], Cell) << "row 1 is open: it falls in the tick it enters";
    EXPECT_EQ(th[0], +1);
    // The count is back at 0 once the ball has entered, ready for the next one.
    EXPECT_EQ(tl, 0);
}

TEST_F(Balls, FullTableSpawnsNothingButTheBurstCountsDown)
{
    Put(3, 12, ccWall);
    Put(2, 11, ccWall);
    Put(4, 11, ccWall);
    // Every slot is taken by a ball that cannot leave its pocket, so none comes free during the
    // tick.
    for (int i = 0; i < BallSlots; ++i)
        Ball(i, 3, 11);
    macht = 5;
    Calm(1);
    Tick();
    EXPECT_EQ(macht, 4);
    // Both cells are checked, the entry cell in row 0 and the one below it, because a new ball
    // falls in the tick it enters.
    EXPECT_FALSE(checkT(Cell, 0));
    EXPECT_FALSE(checkT(Cell, Cell));
}

}  // namespace
