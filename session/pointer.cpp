// Pointer input: the left button starts a game, toggles bricks, and leaves game over.
#include "session/pointer.h"

#include "core/state.h"
#include "draw/sheet.h"
#include "field/new_game.h"
#include "field/title.h"
#include "game/over.h"

namespace {
// Truncates toward zero, so -1 .. -23 snap to 0 like 0 .. 23.
int Snap(int v) { return Cell * (v / Cell); }
}  // namespace

void PointerDown(bool left, int x, int y)
{
    if (!left)
        return;
    const int sx = Snap(x), sy = Snap(y);
    switch (mo) {
    case moTitle:
        Shoki();  // the press that starts a game edits nothing
        break;
    case moPlay:
        PutChr(sx, sy);
        break;
    case moOver:
        if (die == OverWait)
            Title();
        break;
    default:
        break;
    }
}

void PointerMove(bool left, int x, int y)
{
    if (!left)
        return;
    const int sx = Snap(x), sy = Snap(y);
    if (mo != moPlay)
        return;
    if (sx == sxx && sy == syy)
        return;
    PutChr(sx, sy);
}

void PutChr(int x, int y)
{
    // The bottom row is editable while the top row is not: kept as the game always had it.
    if (x < Cell || y < Cell || x > Cell * WX - 2 * Cell || y > Cell * WY - Cell)
        return;
    sxx = x;
    syy = y;
    const TCellCode cell = g1[x / Cell + (y / Cell) * WX];
    if (cell == ccBrick)
        SetCell(x, y, ccEmpty);
    else if (cell == ccEmpty)
        SetCell(x, y, ccBrick);
}
