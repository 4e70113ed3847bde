// Pointer input: starting a game, toggling bricks by press and drag, leaving game over.
#include <gtest/gtest.h>

#include "core/random.h"
#include "tests/support/fixture.h"
#include "tests/support/game_scene.h"

namespace {

void Down(int x, int y, TMouseButton b = mbLeft)
{
    Form1->PaintBox1MouseDown(nullptr, b, TShiftState{}, x, y);
}

void Move(int x, int y, unsigned held = ssLeft)
{
    Form1->PaintBox1MouseMove(nullptr, TShiftState{held}, x, y);
}

// Pixel position inside cell (col, row), a few pixels off its corner.
int In(int cell) { return Cell * cell + 7; }

class Pointer : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeForm(1);
        Scene();
    }
};

TEST_F(Pointer, PressTogglesACellAndItsPicture)
{
    Down(In(5), In(5));
    EXPECT_EQ(At(5, 5), ccBrick);
    EXPECT_TRUE(Shows(Background(), 5, 5, BrickCellColumn, BrickCellRow));
    EXPECT_EQ(sxx, 5 * Cell);
    EXPECT_EQ(syy, 5 * Cell);
    Down(In(5) + 10, In(5) + 10);
    EXPECT_EQ(At(5, 5), ccEmpty);
    EXPECT_TRUE(Black(Background(), 5, 5));
}

TEST_F(Pointer, OtherButtonsDoNothingInAnyMode)
{
    for (TGameMode m : {moTitle, moPlay, moOver, moPause}) {
        mo = m;
        die = 32;
        Down(In(5), In(5), mbRight);
        Down(In(5), In(5), mbMiddle);
        Move(In(6), In(6), ssRight);
        Move(In(7), In(7), ssMiddle);
        EXPECT_EQ(mo, m);
        EXPECT_EQ(At(5, 5), ccEmpty);
        EXPECT_EQ(At(6, 6), ccEmpty);
        EXPECT_EQ(At(7, 7), ccEmpty);
    }
}

TEST_F(Pointer, MovingWithinTheCellAfterAPressTogglesNothingMore)
{
    Down(In(5), In(5));
    Move(In(5) + 5, In(5) + 3);
    Move(Cell * 5, Cell * 5);
    Move(Cell * 6 - 1, Cell * 6 - 1);
    EXPECT_EQ(At(5, 5), ccBrick);
}

TEST_F(Pointer, DragBackAndForthTogglesEachCellEntered)
{
    Down(In(5), In(5));
    Move(In(6), In(5));
    Move(In(5), In(5));
    EXPECT_EQ(At(5, 5), ccEmpty) << "A, B, then A again";
    EXPECT_EQ(At(6, 5), ccBrick);
    Move(In(6), In(5));
    EXPECT_EQ(At(6, 5), ccEmpty);
}

TEST_F(Pointer, OtherCodesStayButBecomeTheLastCell)
{
    for (TCellCode code : {ccTube, ccSpikes, ccArmour, ccHeart, ccWall}) {
        Scene();
        Put(6, 5, code);
        Down(In(5), In(5));
        Move(In(6), In(5));
        EXPECT_EQ(At(6, 5), code);
        EXPECT_TRUE(Shows(Background(), 6, 5, code & 15, code / 16 + 1));
        EXPECT_EQ(sxx, 6 * Cell);
        Move(In(5), In(5));
        EXPECT_EQ(At(5, 5), ccEmpty) << "toggled again on the way back";
    }
}

TEST_F(Pointer, DragOutOfTheViewAndBack)
{
    Down(In(1), In(1));
    ASSERT_EQ(At(1, 1), ccBrick);
    // Left of and above the view: -1 .. -23 snap to 0, further out to negative cells.
    for (int v : {-1, -23, -24, -30, -100000})
        Move(v, In(1));
    for (int v : {-1, -23, -24, -30})
        Move(In(1), v);
    Move(SCX + 5, In(3));
    Move(In(3), SCY + 5);
    Move(2147483647, -2147483647 - 1);
    EXPECT_EQ(sxx, Cell);
    EXPECT_EQ(syy, Cell);
    Move(In(1), In(1));
    EXPECT_EQ(At(1, 1), ccBrick) << "back on the same cell: nothing";
    Move(-5, In(1));
    Move(In(2), In(1));
    EXPECT_EQ(At(2, 1), ccBrick) << "back on another cell: toggled";
    EXPECT_EQ(At(1, 1), ccBrick);
}

TEST_F(Pointer, BoundsAdmitInnerColumnsAndRowsOneToTheBottom)
{
    const struct {
        int col, row;
        bool edits;
    } cells[] = {{1, 1, true},       {WX - 2, 1, true}, {1, WY - 1, true}, {WX - 2, WY - 1, true},
                 {5, 0, false},      {0, 5, false},     {WX - 1, 5, false}, {5, WY, false},
                 {WX, 5, false},     {0, 0, false}};
    for (const auto& c : cells) {
        Scene(ccEmpty, false);
        sxx = syy = 4 * Cell;
        Down(In(c.col), In(c.row));
        const bool inMap = c.col < WX && c.row < WY;
        if (inMap) {
            EXPECT_EQ(At(c.col, c.row), c.edits ? ccBrick : ccEmpty) << c.col << "," << c.row;
        }
        EXPECT_EQ(sxx, c.edits ? Cell * c.col : 4 * Cell);
        EXPECT_EQ(syy, c.edits ? Cell * c.row : 4 * Cell);
    }
}

TEST_F(Pointer, CellUnderABallOrDiggerIsToggledAllTheSame)
{
    Ball(0, 5, 5);
    Digger(0, 1, hdRight, 6, 5);
    Down(In(5), In(5));
    Move(In(6), In(5));
    EXPECT_EQ(At(5, 5), ccBrick);
    EXPECT_EQ(At(6, 5), ccBrick);
}

TEST_F(Pointer, PauseIgnoresPressesAndDrags)
{
    mo = moPause;
    Down(In(5), In(5));
    Move(In(6), In(5));
    EXPECT_EQ(At(5, 5), ccEmpty);
    EXPECT_EQ(At(6, 5), ccEmpty);
    EXPECT_EQ(mo, moPause);
}

TEST_F(Pointer, GameOverPressCountsOnlyOnceTheWaitHasRunOut)
{
    mo = moOver;
    die = 31;
    Down(In(5), In(5));
    EXPECT_EQ(mo, moOver);
    EXPECT_EQ(At(5, 5), ccEmpty);
    Move(In(6), In(5));
    EXPECT_EQ(At(6, 5), ccEmpty);
    die = 32;
    Down(-3, SCY + 50);  // anywhere
    EXPECT_EQ(mo, moTitle);
    EXPECT_EQ(pw, 100);
}

TEST_F(Pointer, PressOnTheTitleStartsAGameAndEditsNothing)
{
    Title();
    sxx = syy = 0;
    Srand(4);
    Down(In(6), In(6));
    ASSERT_EQ(mo, moPlay);
    // The same game drawn again from the same seed: the press changed no cell.
    const std::vector<TCellCode> made(g1, g1 + WX * WY);
    Srand(4);
    Shoki();
    EXPECT_EQ(std::vector<TCellCode>(g1, g1 + WX * WY), made);
    // The button still held: the first move, even in the same cell, toggles it.
    const TCellCode under = At(6, 6);
    Move(In(6) + 1, In(6));
    if (under == ccEmpty || under == ccBrick) {
        EXPECT_NE(At(6, 6), under);
    }
    EXPECT_EQ(sxx, 6 * Cell);
}

TEST_F(Pointer, FirstMoveOnTheLastCellOfThePreviousGameTogglesNothing)
{
    Down(In(6), In(6));  // the previous game's last accepted cell
    Title();
    Down(In(6), In(6));
    ASSERT_EQ(mo, moPlay);
    const TCellCode under = At(6, 6);
    Move(In(6) + 1, In(6));
    EXPECT_EQ(At(6, 6), under);
}

TEST_F(Pointer, PressAnywhereOnTheTitleStartsAGame)
{
    for (int x : {0, SCX - 1, -5}) {
        Title();
        Down(x, x < 0 ? 9999 : 3);
        EXPECT_EQ(mo, moPlay);
    }
}

}  // namespace
