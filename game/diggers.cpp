// Diggers: walk straight across, five ticks per brick, spikes behind them by kind.
#include "game/diggers.h"

#include "core/random.h"
#include "core/state.h"
#include "draw/sheet.h"

namespace {

constexpr int StepX[4] = {0, 1, 0, -1};  // by THeading
constexpr int StepY[4] = {-1, 0, 1, 0};
constexpr int SpikeOdds[5] = {0, 0, 12, 10, 8};  // by kind; kind 1 never drops spikes

bool AtFarEdge(int x, int y, int h)
{
    switch (h) {
    case hdUp:
        return y == 0;
    case hdRight:
        return x == Cell * (WX - 1);
    case hdDown:
        return y == Cell * (WY - 1);
    default:
        return x == 0;
    }
}

TCellCode CellOf(int x, int y) { return g1[x / Cell + (y / Cell) * WX]; }

// After a move: spikes only in empty inner cells below row 2.
void MaybeSpikes(int kind, int x, int y)
{
    if (SpikeOdds[kind] == 0)
        return;
    const int r = Rand() % SpikeOdds[kind];
    if (r != 0)
        return;
    if (y > 2 * Cell && x != 0 && x != Cell * (WX - 1) && CellOf(x, y) == ccEmpty)
        SetCell(x, y, ccSpikes);
}

}  // namespace

// A digger enters in column 1 .. WX - 2 or row 2 .. WY - 1: never an empty range.
static_assert(MinFieldSize - 2 > 0);

void SpawnDigger()
{
    const int g = lv >= 59 ? 20 : 256 - 4 * lv;
    const int chance = Rand() % g;
    if (chance != 0)
        return;
    const int j = FreeSlot(d);
    if (j < 0)
        return;
    int m = lv / 12 + 1;
    if (m > 4)
        m = 4;
    const int kind = Rand() % m;
    d[j] = static_cast<std::uint8_t>(1 + kind);
    const int h = Rand() % 4;
    dh[j] = h;
    int x = 0, y = 0;
    if (h == hdUp || h == hdDown) {
        const int col = Rand() % (WX - 2);
        x = Cell * (1 + col);
        y = h == hdUp ? Cell * (WY - 1) : 0;
    } else {
        const int row = Rand() % (WY - 2);
        x = h == hdRight ? 0 : Cell * (WX - 1);
        y = Cell * (2 + row);
    }
    dx[j] = x;
    dy[j] = y;
    dl[j] = 0;
}

void PassDiggers()
{
    for (int j = 0; j < DiggerSlots; ++j) {
        if (d[j] == 0)
            continue;
        int x = dx[j], y = dy[j];
        const int h = dh[j] & 3;
        // First, so that the cell ahead always lies inside the map.
        if (AtFarEdge(x, y, h)) {
            d[j] = 0;
            continue;
        }
        const int ax = x + Cell * StepX[h], ay = y + Cell * StepY[h];
        if (CellOf(ax, ay) == ccBrick) {
            // dl survives moves: a brick removed mid-dig leaves the count part-way.
            if (++dl[j] == 5) {
                dl[j] = 0;
                SetCell(ax, ay, ccEmpty);
            }
        } else {
            x = ax;
            y = ay;
            MaybeSpikes(d[j], x, y);
        }
        DrawSprite(DiggerColumn(d[j]), x, y);
        dx[j] = x;
        dy[j] = y;
    }
}
