// Tubes, their armour and items, placed in columns 1 .. WX-2 and rows 2 .. WY-3.
#include "field/tubes.h"


#include "draw/sheet.h"
#include "game/random.h"
#include "game/state.h"

namespace {

// Tubes and items stand in columns 1 .. WX - 2 and rows 2 .. WY - 3: never an empty range.
static_assert(MinFieldSize - 2 > 0 && MinFieldSize - 4 > 0);
// SetItem draws until a cell holds no tube, which ends: fewer tube slots than cells.
static_assert(TubeSlots < (MinFieldSize - 2) * (MinFieldSize - 4));

// One random candidate cell: the column is drawn before the row.
void RandomCell(int& col, int& row)
{
    const int c = Rand() % (WX - 2);
    col = 1 + c;
    const int r = Rand() % (WY - 4);
    row = 2 + r;
}

TCellCode& At(int col, int row) { return g1[col + row * WX]; }

void Put(int col, int row, TCellCode code)
{
    At(col, row) = code;
    PaintCell(Cell * col, Cell * row, code);
}

bool ArmourDue()
{
    return (lv > 15 && lv < 30 && lv % 3 == 0) || (lv > 29 && lv % 2 == 0);
}

void Armour(int col, int row)
{
    if (At(col, row) != ccTube)
        Put(col, row, ccArmour);
}

}  // namespace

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
    int i = 0;
    while (i < TubeSlots && ii[i] != 0)
        ++i;
    if (i == TubeSlots)
        return;
    Put(col, row, ccTube);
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

void SetItem(TCellCode code)
{
    int col = 0, row = 0;
    // Ends: fewer tubes than cells in the area (asserted above).
    do
        RandomCell(col, row);
    while (At(col, row) == ccTube);
    if (code == ccEmpty) {
        const int r = Rand() % 7;
        code = ItemTable[r];
    }
    Put(col, row, code);
}
