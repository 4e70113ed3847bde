// The view's mouse handlers: a left press and a left drag reach the pointer's rules with their
// pixel, other buttons do nothing. The rules themselves: tests/rules/session_pointer.cpp.
#include <gtest/gtest.h>

#include "game/over.h"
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

// A press toggles the cell under it and a held drag each cell it enters, pictures too.
TEST_F(Pointer, APressAndADragReachTheRules)
{
    Down(In(5), In(5));
    EXPECT_EQ(At(5, 5), ccBrick);
    EXPECT_TRUE(Shows(Background(), 5, 5, BrickCellColumn, BrickCellRow));
    EXPECT_EQ(sxx, 5 * Cell);
    EXPECT_EQ(syy, 5 * Cell);
    Move(In(5) + 5, In(5) + 3);
    EXPECT_EQ(At(5, 5), ccBrick) << "the same cell";
    Move(In(6), In(5));
    EXPECT_EQ(At(6, 5), ccBrick);
    Move(In(5), In(5));
    EXPECT_EQ(At(5, 5), ccEmpty);
    EXPECT_TRUE(Black(Background(), 5, 5));
    Move(In(7), In(5), 0);
    EXPECT_EQ(At(7, 5), ccEmpty) << "no button held";
}

TEST_F(Pointer, OtherButtonsDoNothingInAnyMode)
{
    for (TGameMode m : {moTitle, moPlay, moOver, moPause}) {
        mo = m;
        die = OverWait;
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

// Off the view too: the handler passes the pixel on as it is.
TEST_F(Pointer, ALeftPressAnywhereStartsAGame)
{
    for (int x : {0, SCX - 1, -5}) {
        Title();
        Down(x, x < 0 ? 9999 : 3);
        EXPECT_EQ(mo, moPlay);
    }
}

}  // namespace
