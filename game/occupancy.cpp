// Live balls per cell during a ball pass.
#include "game/occupancy.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "core/state.h"

namespace {

// The grid spans columns -1 .. WX (title balls step past the edges) and rows 0 .. WY - 1. It
// holds only while a pass runs: built from the live slots as the pass starts, changed with
// every ball the pass moves, frees or hatches, emptied as it ends. The tables stay the truth;
// whatever writes them between ticks cannot leave it stale. The storage is static, sized for
// the largest field start-up allows, so nothing is allocated.
constexpr int GridCells = (MaxFieldSize + 2) * MaxFieldSize;
std::uint16_t grid[GridCells];
int counted[BallSlots];  // the grid cell slot i is counted in, or -1
bool gridOn;

// The grid cell of a position, or -1 when it has none: off the grid, or not on a cell corner.
int GridCell(int x, int y)
{
    if (x % Cell || y % Cell)
        return -1;
    const int col = x / Cell, row = y / Cell;
    if (col < -1 || col > WX || row < 0 || row >= WY)
        return -1;
    return col + 1 + row * (WX + 2);
}

void GridOff()
{
    for (int& k : counted)
        if (k >= 0) {
            grid[k] = 0;
            k = -1;
        }
    gridOn = false;
}

// Counts slot i where it stands now; a ball the grid cannot hold turns the grid off.
void Count(int i)
{
    const int k = GridCell(tx[i], ty[i]);
    if (k < 0) {
        GridOff();
        return;
    }
    ++grid[k];
    counted[i] = k;
}

void Uncount(int i)
{
    if (counted[i] >= 0) {
        --grid[counted[i]];
        counted[i] = -1;
    }
}

}  // namespace

BallPass::BallPass(bool count)
{
    // Nested, switched off, or a field start-up would not make: scan instead.
    if (gridOn || !count || WX < 1 || WY < 1 || (static_cast<long long>(WX) + 2) * WY > GridCells)
        return;
    std::fill(std::begin(counted), std::end(counted), -1);
    gridOn = mine = true;
    for (int i = 0; i < BallSlots && gridOn; ++i)
        if (t[i] != bkNone)
            Count(i);
}

BallPass::~BallPass()
{
    if (mine)
        GridOff();
}

void Moved(int i)
{
    if (!gridOn)
        return;
    Uncount(i);
    Count(i);
}

void Freed(int i)
{
    if (gridOn)
        Uncount(i);
}

std::optional<bool> Occupied(int x, int y)
{
    if (!gridOn || x % Cell || y % Cell)
        return std::nullopt;
    // Every live ball stands on a grid cell, so a corner off the grid holds none.
    const int k = GridCell(x, y);
    return k >= 0 && grid[k] > 0;
}
