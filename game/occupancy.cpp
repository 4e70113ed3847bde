// Live balls per cell during a ball pass.
#include "game/occupancy.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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
bool checking;
std::string fault;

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
    if (!mine)
        return;
#ifdef PEBBLORAMA_CHECK_BALL_COUNT
    constexpr bool always = true;
#else
    constexpr bool always = false;
#endif
    if (always || checking) {
        const std::string wrong = CountMismatch();
        if (!wrong.empty() && always) {
            std::fprintf(stderr, "ball pass: the count does not match the ball table: %s\n", wrong.c_str());
            std::abort();
        }
        if (fault.empty())
            fault = wrong;
    }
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

std::string CountMismatch()
{
    if (!gridOn)
        return "";
    std::string wrong;
    const auto note = [&wrong](int i, const char* what) {
        if (wrong.empty())
            wrong = "slot " + std::to_string(i) + " at " + std::to_string(tx[i]) + "," + std::to_string(ty[i]) + ": " + what;
    };
    // Each live ball takes one off its cell's count, which must not run out; a count left over
    // where a slot was counted stands for no live ball. The counts are put back after.
    static int took[BallSlots];
    for (int i = 0; i < BallSlots; ++i) {
        took[i] = -1;
        if (t[i] == bkNone) {
            if (counted[i] >= 0)
                note(i, "freed, still counted");
            continue;
        }
        const int k = GridCell(tx[i], ty[i]);
        if (k < 0)
            note(i, "live where the grid has no cell");
        else if (grid[k] == 0)
            note(i, "live, not counted in its cell");
        else
            --grid[took[i] = k];
        if (counted[i] != k)
            note(i, "counted in another cell");
    }
    for (int i = 0; i < BallSlots; ++i)
        if (counted[i] >= 0 && grid[counted[i]] != 0)
            note(i, "counted where no live ball stands");
    for (const int k : took)
        if (k >= 0)
            ++grid[k];
    return wrong;
}

void CheckEveryPass(bool on)
{
    checking = on;
    fault.clear();
}

const std::string& CountFault() { return fault; }
