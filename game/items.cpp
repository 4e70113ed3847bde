// Items: spikes, apple, diamond, heart, capsule, egg and star, where they appear and what they do.
#include "game/items.h"

#include <iterator>

#include "core/random.h"
#include "core/state.h"
#include "draw/sheet.h"
#include "game/balls.h"
#include "game/occupancy.h"
#include "game/score.h"
#include "game/tubes.h"

namespace {

// SetItem draws until a cell holds no tube, which ends: fewer tube slots than cells.
static_assert(TubeSlots < (MinFieldSize - 2) * (MinFieldSize - 4));

// The egg: five birds on the top row, as many as there are free slots.
void Hatch()
{
    for (int n = 0; n < 5; ++n) {
        const int j = FreeSlot(t);
        if (j < 0)
            continue;
        Drop(j, bkBird, WX - 2);
        Moved(j);
    }
}

}  // namespace

void SetItem(TCellCode code)
{
    int col = 0, row = 0;
    // Ends: fewer tubes than cells in the area (asserted above).
    do
        RandomCell(col, row);
    while (g1[col + row * WX] == ccTube);
    if (code == ccEmpty) {
        const int r = Rand() % static_cast<int>(std::size(ItemTable));
        code = ItemTable[r];
    }
    SetCell(Cell * col, Cell * row, code);
}

void RandomItem()
{
    const int r = Rand() % 40;
    if (r == 0)
        SetItem(ccEmpty);
}

void Effect(int i)
{
    const int col = tx[i] / Cell, row = ty[i] / Cell;
    const int x = Cell * col, y = Cell * row;
    switch (CellAt(col, row)) {
    case ccSpikes:
        if (t[i] == bkGrey) {
            Drain();
            FreeBall(i);
        } else {
            sc += 3;
            SetCell(x, y, ccEmpty);
        }
        break;
    case ccTube:
        Capture(t[i], tx[i], ty[i]);
        FreeBall(i);
        break;
    case ccApple:
        t[i] = bkRed;
        SetCell(x, y, ccEmpty);
        break;
    case ccDiamond:
        sc += 5;
        SetCell(x, y, ccEmpty);
        break;
    case ccHeart:
        pw += 10;
        SetCell(x, y, ccEmpty);
        break;
    case ccCapsule:
        t[i] = bkBlue;
        SetCell(x, y, ccEmpty);
        break;
    case ccEgg:
        SetCell(x, y, ccEmpty);
        Hatch();
        break;
    case ccStar:
        SetCell(x, y, ccEmpty);
        sc += 5;
        macht = 30;  // a star during a burst starts it afresh
        break;
    default:
        break;
    }
}
