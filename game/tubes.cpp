// Tubes: placed with their armour in columns 1 .. WX-2 and rows 2 .. WY-3, filled by balls,
// refilled when fewer than two are left.
#include "game/tubes.h"

#include "core/random.h"
#include "core/state.h"
#include "draw/draw.h"
#include "draw/sheet.h"
#include "draw/surfaces.h"
#include "game/items.h"
#include "game/score.h"
#include "settings/prefs.h"

namespace {

// Tubes and items stand in columns 1 .. WX - 2 and rows 2 .. WY - 3: never an empty range.
static_assert(MinFieldSize - 2 > 0 && MinFieldSize - 4 > 0);

TCellCode At(int col, int row) { return g1[col + row * WX]; }

bool ArmourDue()
{
    return (lv > 15 && lv < 30 && lv % 3 == 0) || (lv > 29 && lv % 2 == 0);
}

void Armour(int col, int row)
{
    if (At(col, row) != ccTube)
        SetCell(Cell * col, Cell * row, ccArmour);
}

// Every new tube brings a spikes cell with it.
void Refill()
{
    const int n = UsedTubes(pref[prTubes]);
    for (int k = 0; k < n; ++k) {
        SetTutu();
        SetItem(ccSpikes);
    }
}

}  // namespace

void RandomCell(int& col, int& row)
{
    const int c = Rand() % (WX - 2);
    col = 1 + c;
    const int r = Rand() % (WY - 4);
    row = 2 + r;
}

void SetTutu()
{
    int col = 0, row = 0;
    for (int n = 1;; ++n) {
        RandomCell(col, row);
        if (n == 100)
            return;  // the 100th candidate is drawn but never looked at
        if (At(col, row) != ccTube)
            break;
    }
    const int i = FreeSlot(ii);
    if (i < 0)
        return;
    SetCell(Cell * col, Cell * row, ccTube);
    ii[i] = 10;
    ix[i] = Cell * col;
    iy[i] = Cell * row;
    ++ik;
    if (ArmourDue()) {
        // Above and below stay inside the map: tubes stand in rows 2 .. WY-3.
        Armour(col, row - 1);
        if (col != WX - 2)
            Armour(col + 1, row);  // never the right wall
        Armour(col, row + 1);
        if (col != 1)
            Armour(col - 1, row);  // never the left wall
    }
    ++lv;
}

void Capture(TBallKind kind, int x, int y)
{
    int j = 0;
    while (j < TubeSlots && !(ii[j] != 0 && ix[j] == x && iy[j] == y))
        ++j;
    if (j == TubeSlots)
        return;
    Reward(kind);
    ii[j] -= 1;
    if (ii[j] == 0) {
        SetCell(x, y, ccEmpty);
        --ik;
        if (ik < 2)
            Refill();
    }
    if (ii[j] == 1)
        BitBlt(Surfaces.background, x, y, Cell, Cell, Surfaces.sheet, Cell * NearFullColumn, Cell * NearFullRow,
               cmSrcCopy);
}
