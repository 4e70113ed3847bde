// The pointer's rule without a window: what a press and a drag do in each mode, which cells may
// be edited, and how a pixel snaps to its cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/over.h"
#include "session/pointer.h"
#include "tests/support/game_scene.h"

namespace {

// A pixel inside cell n, away from its corner.
int In(int n) { return Cell * n + 7; }

using PointerRule = QuietScene;

std::vector<TCellCode> Map() { return {g1, g1 + WX * WY}; }

}  // namespace

// Each mode against a left press and a left drag into the next cell, and the other buttons.
TEST_F(PointerRule, EachModeTakesPressesAndDragsItsOwnWay)
{
    const struct {
        TGameMode mode;
        int die;
        TGameMode after;   // the mode after the press
        bool pressEdits;   // the pressed cell turns to brick
        bool dragEdits;    // a drag into the next cell turns it to brick
    } cases[] = {
        {moPlay, 0, moPlay, true, true},
        {moPause, 0, moPause, false, false},
        {moOver, 31, moOver, false, false},   // the wait has not run out
        {moOver, 32, moTitle, false, false},  // back to the title, which a drag does not edit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << ", die " << c.die);
        Scene();
        mo = c.mode;
        die = c.die;
        PointerDown(false, In(5), In(5));
        PointerMove(false, In(6), In(5));
        EXPECT_EQ(mo, c.mode) << "a button other than the left one";
        EXPECT_EQ(At(5, 5), ccEmpty);
        EXPECT_EQ(At(6, 5), ccEmpty);

        PointerDown(true, In(5), In(5));
        EXPECT_EQ(mo, c.after);
        if (c.after == moTitle)
            continue;  // the title screen draws its own field
        EXPECT_EQ(At(5, 5), c.pressEdits ? ccBrick : ccEmpty);
        PointerMove(true, In(6), In(5));
        EXPECT_EQ(At(6, 5), c.dragEdits ? ccBrick : ccEmpty);
    }
}

// The press that starts a game from the title edits nothing of the game it starts; the drag
// that follows does.
TEST_F(PointerRule, ThePressOnTheTitleStartsAGameAndEditsNothing)
{
    Title();
    ASSERT_EQ(mo, moTitle);
    Srand(4);
    PointerDown(true, In(6), In(6));
    ASSERT_EQ(mo, moPlay);
    // The same game drawn again from the same seed: the press changed no cell.
    const std::vector<TCellCode> made = Map();
    Srand(4);
    Shoki();
    EXPECT_EQ(Map(), made);
    PointerDown(false, In(5), In(5));
    EXPECT_EQ(Map(), made);
}

// A left press anywhere, even off the view, starts a game from the title and leaves game over
// once the wait has run out.
TEST_F(PointerRule, APressAnywhereStartsAGameOrLeavesGameOver)
{
    const struct {
        int x, y;
    } presses[] = {{0, 3}, {SCX - 1, 3}, {-5, 9999}, {-3, SCY + 50}};
    for (const auto& p : presses) {
        SCOPED_TRACE(testing::Message() << "pixel " << p.x << "," << p.y);
        Title();
        PointerDown(true, p.x, p.y);
        EXPECT_EQ(mo, moPlay);
        Scene();
        mo = moOver;
        die = OverWait;
        pw = 0;
        PointerDown(true, p.x, p.y);
        EXPECT_EQ(mo, moTitle);
        EXPECT_EQ(pw, 100);
    }
}

// The last accepted cell outlives games. With none yet this run, the first move of the button
// still held after the starting press toggles the cell under it, even within the pressed cell;
// when the previous game's last cell is that cell, it toggles nothing.
TEST_F(PointerRule, TheFirstMoveAfterTheStartingPressFollowsTheLastCell)
{
    Title();
    sxx = syy = 0;
    PointerDown(true, In(6), In(6));
    ASSERT_EQ(mo, moPlay);
    Put(6, 6, ccEmpty);
    PointerMove(true, In(6) + 1, In(6));
    EXPECT_EQ(At(6, 6), ccBrick);
    EXPECT_EQ(sxx, 6 * Cell);

    Title();
    PointerDown(true, In(6), In(6));
    ASSERT_EQ(mo, moPlay);
    Put(6, 6, ccEmpty);
    PointerMove(true, In(6) + 1, In(6));
    EXPECT_EQ(At(6, 6), ccEmpty) << "the previous game's last cell";
}

// Cells 1 .. WX-2 across, 1 .. WY-1 down: the bottom row is editable, the top row is not.
TEST_F(PointerRule, OnlyInnerColumnsAndTheRowsBelowTheTopAreEdited)
{
    const struct {
        int col, row;
        bool edits;
    } cells[] = {
        {1, 1, true},       {WX - 2, 1, true},  {1, WY - 1, true},  {WX - 2, WY - 1, true},
        {5, 0, false},      {0, 5, false},      {WX - 1, 5, false}, {5, WY, false},
        {WX, 5, false},     {0, 0, false},      {-1, 5, false},     {5, -1, false},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(testing::Message() << "cell " << c.col << "," << c.row);
        Scene(ccEmpty, false);
        mo = moPlay;
        sxx = syy = 4 * Cell;
        PutChr(Cell * c.col, Cell * c.row);
        if (c.col >= 0 && c.row >= 0 && c.col < WX && c.row < WY) {
            EXPECT_EQ(At(c.col, c.row), c.edits ? ccBrick : ccEmpty);
        }
        EXPECT_EQ(sxx, c.edits ? Cell * c.col : 4 * Cell);
        EXPECT_EQ(syy, c.edits ? Cell * c.row : 4 * Cell);
        const std::vector<TCellCode> after = Map();
        const int edited = static_cast<int>(std::count(after.begin(), after.end(), ccBrick));
        EXPECT_EQ(edited, c.edits ? 1 : 0) << "no other cell is touched";
    }
}

// Every pixel of a cell is that cell; -1 .. -23 truncate to 0 (an uneditable edge), not to -1.
TEST_F(PointerRule, PixelsSnapToTheirCell)
{
    const struct {
        int x, y;
        int col, row;  // the cell edited; -1: none
    } presses[] = {
        {Cell * 5, Cell * 5, 5, 5},         {Cell * 6 - 1, Cell * 6 - 1, 5, 5}, {Cell * 6, Cell * 5, 6, 5},
        {Cell + 23, Cell * WY - 1, 1, WY - 1}, {-1, In(5), -1, -1},         {-23, In(5), -1, -1},
        {In(5), -24, -1, -1},              {Cell - 1, In(5), -1, -1},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(testing::Message() << "pixel " << p.x << "," << p.y);
        Scene();
        sxx = syy = 0;
        PointerDown(true, p.x, p.y);
        const std::vector<TCellCode> after = Map();
        if (p.col < 0) {
            EXPECT_EQ(std::count(after.begin(), after.end(), ccBrick), 0);
            continue;
        }
        EXPECT_EQ(At(p.col, p.row), ccBrick);
        EXPECT_EQ(sxx, Cell * p.col);
        EXPECT_EQ(syy, Cell * p.row);
    }
}

// A drag toggles each cell it enters once, brick and empty alike, and shows it on the
// background; other codes stay but still count as the last cell.
TEST_F(PointerRule, ADragTogglesEachCellEnteredAndShowsIt)
{
    Put(7, 5, ccTube);
    PointerDown(true, In(5), In(5));
    PointerMove(true, In(5) + 10, In(5) + 10);  // same cell: nothing more
    EXPECT_EQ(At(5, 5), ccBrick);
    EXPECT_TRUE(Shows(Background(), 5, 5, BrickCellColumn, BrickCellRow));
    PointerMove(true, In(6), In(5));
    PointerMove(true, In(5), In(5));
    EXPECT_EQ(At(5, 5), ccEmpty) << "entered again";
    EXPECT_TRUE(Black(Background(), 5, 5));
    EXPECT_EQ(At(6, 5), ccBrick);
    PointerMove(true, In(5), In(6));
    EXPECT_EQ(At(5, 6), ccBrick) << "the cell below";
    PointerMove(true, In(7), In(5));
    EXPECT_EQ(At(7, 5), ccTube);
    EXPECT_EQ(sxx, 7 * Cell);
    PointerMove(true, In(7), In(5) + 3);
    PointerMove(true, In(6), In(5));
    EXPECT_EQ(At(6, 5), ccEmpty) << "back from the tube: toggled again";
    // Off the view and back onto the last cell toggles nothing; onto another cell does.
    PointerMove(true, -30, In(5));
    PointerMove(true, In(6), In(5));
    EXPECT_EQ(At(6, 5), ccEmpty);
    PointerMove(true, 2147483647, -2147483647 - 1);
    PointerMove(true, In(8), In(5));
    EXPECT_EQ(At(8, 5), ccBrick);
}

// Codes other than brick and empty stay, with their pictures, but count as the last cell: the
// way back toggles the cell left.
TEST_F(PointerRule, OtherCodesStayButBecomeTheLastCell)
{
    for (TCellCode code : {ccTube, ccSpikes, ccArmour, ccHeart, ccWall}) {
        SCOPED_TRACE(static_cast<int>(code));
        Scene();
        Put(6, 5, code);
        PointerDown(true, In(5), In(5));
        PointerMove(true, In(6), In(5));
        EXPECT_EQ(At(6, 5), code);
        EXPECT_TRUE(Shows(Background(), 6, 5, code & 15, code / 16 + 1));
        EXPECT_EQ(sxx, 6 * Cell);
        PointerMove(true, In(5), In(5));
        EXPECT_EQ(At(5, 5), ccEmpty) << "toggled again on the way back";
    }
}

// Left of and above the view, -1 .. -23 snap to cell 0 and further out to negative cells; none
// is edited nor becomes the last cell, so the way back onto it toggles nothing.
TEST_F(PointerRule, ADragOffTheViewAndBack)
{
    PointerDown(true, In(1), In(1));
    ASSERT_EQ(At(1, 1), ccBrick);
    for (int v : {-1, -23, -24, -30, -100000})
        PointerMove(true, v, In(1));
    for (int v : {-1, -23, -24, -30})
        PointerMove(true, In(1), v);
    PointerMove(true, SCX + 5, In(3));
    PointerMove(true, In(3), SCY + 5);
    PointerMove(true, 2147483647, -2147483647 - 1);
    EXPECT_EQ(sxx, Cell);
    EXPECT_EQ(syy, Cell);
    EXPECT_EQ(std::count(g1, g1 + WX * WY, ccBrick), 1);
    PointerMove(true, In(1), In(1));
    EXPECT_EQ(At(1, 1), ccBrick) << "back on the same cell: nothing";
    PointerMove(true, -5, In(1));
    PointerMove(true, In(2), In(1));
    EXPECT_EQ(At(2, 1), ccBrick) << "back on another cell: toggled";
    EXPECT_EQ(At(1, 1), ccBrick);
}

// Balls and diggers are not the map's: the cell under them toggles all the same.
TEST_F(PointerRule, ACellUnderABallOrDiggerIsToggledAllTheSame)
{
    Ball(0, 5, 5);
    Digger(0, 1, hdRight, 6, 5);
    PointerDown(true, In(5), In(5));
    PointerMove(true, In(6), In(5));
    EXPECT_EQ(At(5, 5), ccBrick);
    EXPECT_EQ(At(6, 5), ccBrick);
}
