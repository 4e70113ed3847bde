// Pointer input: the left button starts a game, toggles bricks, and leaves game over.
#include "app/form1.h"
#include "draw/sheet.h"
#include "game/state.h"

namespace {
// Truncates toward zero, so -1 .. -23 snap to 0 like 0 .. 23.
int Snap(int v) { return Cell * (v / Cell); }
}  // namespace

void TForm1::PaintBox1MouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y)
{
    if (Button != mbLeft)
        return;
    const int sx = Snap(X), sy = Snap(Y);
    switch (mo) {
    case moTitle:
        Shoki();  // the press that starts a game edits nothing
        break;
    case moPlay:
        PutChr(sx, sy);
        break;
    case moOver:
        if (die == 32)
            Title();
        break;
    default:
        break;
    }
}

void TForm1::PaintBox1MouseMove(TObject*, TShiftState Shift, int X, int Y)
{
    if (!Shift.Contains(ssLeft))
        return;
    const int sx = Snap(X), sy = Snap(Y);
    if (mo != moPlay)
        return;
    if (sx == sxx && sy == syy)
        return;
    PutChr(sx, sy);
}

void TForm1::PutChr(int x, int y)
{
    // The bottom row is editable while the top row is not: kept as the game always had it.
    if (x < Cell || y < Cell || x > Cell * WX - 2 * Cell || y > Cell * WY - Cell)
        return;
    sxx = x;
    syy = y;
    TCellCode& cell = g1[x / Cell + (y / Cell) * WX];
    if (cell == ccBrick) {
        cell = ccEmpty;
        PatBlt(Image3->Canvas(), x, y, Cell, Cell);
    } else if (cell == ccEmpty) {
        cell = ccBrick;
        BitBlt(Image3->Canvas(), x, y, Cell, Cell, Image2->Canvas(), Cell * BrickCellColumn, Cell * BrickCellRow,
               cmSrcCopy);
    }
}
