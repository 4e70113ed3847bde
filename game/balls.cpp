// Balls: how they move, what they break, what the cells they reach do to them.
#include "game/balls.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/form1.h"
#include "draw/sheet.h"
#include "field/tubes.h"
#include "game/state.h"
#include "settings/prefs.h"

namespace {

// Title balls may stand at or step past the side edges; what lies outside reads as empty,
// so the map is never read out of range.
TCellCode CellAt(int col, int row)
{
    if (col < 0 || col >= WX || row < 0 || row >= WY)
        return ccEmpty;
    return g1[col + row * WX];
}

// Only called for cells inside the map.
void Clear(int col, int row)
{
    g1[col + row * WX] = ccEmpty;
    ClearCell(Cell * col, Cell * row);
}

// Occupancy: live balls per cell over columns -1 .. WX (title balls step past the edges) and
// rows 0 .. WY - 1, so that checkT need not scan all 512 slots twice for every ball. It holds
// only while a ball pass runs: built from the live slots as the pass starts, changed with
// every ball the pass moves, frees or hatches, emptied as it ends. The tables stay the truth;
// whatever writes them between ticks cannot leave it stale. The storage is static, sized for
// the largest field start-up allows, so nothing is allocated.
constexpr int GridCells = (1000 + 2) * 1000;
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

void Moved(int i)
{
    if (!gridOn)
        return;
    Uncount(i);
    Count(i);
}

void Free(int i)
{
    t[i] = bkNone;
    if (gridOn)
        Uncount(i);
}

// One ball pass.
struct Occupancy {
    Occupancy()
    {
        // Nested, switched off, or a field start-up would not make: scan instead.
        if (gridOn || !UseBallGrid || WX < 1 || WY < 1 || (static_cast<long long>(WX) + 2) * WY > GridCells)
            return;
        std::fill(std::begin(counted), std::end(counted), -1);
        gridOn = mine = true;
        for (int i = 0; i < BallSlots && gridOn; ++i)
            if (t[i] != bkNone)
                Count(i);
    }
    ~Occupancy()
    {
        if (mine)
            GridOff();
    }
    Occupancy(const Occupancy&) = delete;
    Occupancy& operator=(const Occupancy&) = delete;
    bool mine = false;
};

int FreeBall()
{
    for (int i = 0; i < BallSlots; ++i)
        if (t[i] == bkNone)
            return i;
    return -1;
}

// Red and bird balls break armour below, or beside when standing on something solid;
// blue ones break a brick or armour below. One cell at most.
void Break(int i)
{
    const int col = tx[i] / Cell, row = ty[i] / Cell;
    const TCellCode below = CellAt(col, row + 1);
    if (t[i] == bkRed || t[i] == bkBird) {
        if (below == ccArmour)
            Clear(col, row + 1);
        else if (IsSolid(below) && CellAt(col + th[i], row) == ccArmour)
            Clear(col + th[i], row);
    } else if (t[i] == bkBlue) {
        if (below == ccBrick || below == ccArmour)
            Clear(col, row + 1);
    }
}

void PostBanner(const char* text)
{
    std::snprintf(mes, sizeof mes, "%s", text);
    me = 12;
}

void Refill()
{
    const int n = UsedTubes(pref[4]);
    for (int k = 0; k < n; ++k) {
        SetTutu();
        SetItem(ccSpikes);
    }
}

// The ball at slot i has reached a tube cell; the ball is taken either way.
void Capture(int i)
{
    const int x = tx[i], y = ty[i];
    int j = 0;
    while (j < TubeSlots && !(ii[j] != 0 && ix[j] == x && iy[j] == y))
        ++j;
    if (j < TubeSlots) {
        if (t[i] == bkBird) {
            PostBanner("SC+100 PW+3!");
            sc += 10;
            pw += 3;
        } else if (t[i] == bkBlue) {
            PostBanner("SC+300!");
            sc += 30;
        } else {
            sc += 1;
        }
        ii[j] -= 1;
        if (ii[j] == 0) {
            Clear(x / Cell, y / Cell);
            --ik;
            if (ik < 2)
                Refill();
        }
        if (ii[j] == 1)
            Form1->BitBlt(Form1->Image3->Canvas(), x, y, Cell, Cell, Form1->Image2->Canvas(), Cell * NearFullColumn,
                          Cell * NearFullRow, cmSrcCopy);
    }
    Free(i);
}

void Hatch()
{
    for (int n = 0; n < 5; ++n) {
        const int j = FreeBall();
        if (j < 0)
            continue;
        t[j] = bkBird;
        const int col = std::rand() % (WX - 2);
        tx[j] = Cell * (1 + col);
        ty[j] = 0;
        const int dir = std::rand() % 2;
        th[j] = 2 * dir - 1;
        if (gridOn)
            Count(j);
    }
}

// The effect of the cell the ball stands on after its step.
void Effect(int i)
{
    const int col = tx[i] / Cell, row = ty[i] / Cell;
    switch (CellAt(col, row)) {
    case ccSpikes:
        if (t[i] == bkGrey) {
            if (pw > 0)
                --pw;
            Free(i);
        } else {
            sc += 3;
            Clear(col, row);
        }
        break;
    case ccTube:
        Capture(i);
        break;
    case ccApple:
        t[i] = bkRed;
        Clear(col, row);
        break;
    case ccDiamond:
        sc += 5;
        Clear(col, row);
        break;
    case ccHeart:
        pw += 10;
        Clear(col, row);
        break;
    case ccCapsule:
        t[i] = bkBlue;
        Clear(col, row);
        break;
    case ccEgg:
        Clear(col, row);
        Hatch();
        break;
    case ccStar:
        Clear(col, row);
        sc += 5;
        macht = 30;  // a star during a burst starts it afresh
        break;
    default:
        break;
    }
}

}  // namespace

bool UseBallGrid = true;

bool checkT(int x, int y)
{
    if (gridOn) {
        // Every live ball stands on a grid cell, so a position off the grid holds none.
        if (x % Cell == 0 && y % Cell == 0) {
            const int k = GridCell(x, y);
            return k >= 0 && grid[k] > 0;
        }
    }
    return checkTScan(x, y);
}

bool checkTScan(int x, int y)
{
    for (int i = 0; i < BallSlots; ++i)
        if (t[i] != bkNone && ty[i] == y && tx[i] - x < Cell && x - tx[i] < Cell)
            return true;
    return false;
}

void StepBall(int i)
{
    const int x = tx[i], y = ty[i], h = th[i];
    const int col = x / Cell, row = y / Cell;
    if (!IsSolid(CellAt(col, row + 1)) && !checkT(x, y + Cell)) {
        ty[i] = y + Cell;
        Moved(i);
        return;
    }
    if (IsSolid(CellAt(col + h, row)) || checkT(x + Cell * h, y)) {
        th[i] = -h;
        return;
    }
    tx[i] = x + Cell * h;
    Moved(i);
}

void SpawnBall()
{
    ++tl;
    if (tl != 8 && macht <= 0)
        return;
    tl = 0;
    if (macht > 0)
        --macht;
    const int i = FreeBall();
    if (i < 0)
        return;
    // The entry cell may still hold a ball that has not moved on; the new one shares it.
    t[i] = bkGrey;
    tx[i] = Cell;
    ty[i] = 0;
    th[i] = 1;
}

void PassBalls()
{
    const Occupancy occupancy;
    const int bottom = Cell * (WY - 1);
    for (int i = 0; i < BallSlots; ++i) {
        if (t[i] == bkNone)
            continue;
        // It was drawn on the bottom row in the tick it arrived there.
        if (ty[i] == bottom) {
            if (t[i] == bkGrey && pw > 0)
                --pw;
            Free(i);
            continue;
        }
        Break(i);
        StepBall(i);
        Effect(i);
        if (t[i] != bkNone)
            DrawSprite(BallColumn(t[i]), tx[i], ty[i]);
    }
}

void SpawnTitleBall()
{
    ++tl;
    if (tl != 3)
        return;
    tl = 0;
    const int i = FreeBall();
    if (i < 0)
        return;
    t[i] = bkGrey;
    // Columns 1 .. WX: one ball in WX starts just past the right edge and is freed unseen.
    const int col = std::rand() % WX;
    tx[i] = Cell * (1 + col);
    ty[i] = 0;
    const int dir = std::rand() % 2;
    th[i] = 2 * dir - 1;
}

void PassTitleBalls()
{
    const Occupancy occupancy;
    const int bottom = Cell * (WY - 1);
    for (int i = 0; i < BallSlots; ++i) {
        if (t[i] == bkNone)
            continue;
        if (ty[i] == bottom) {
            Free(i);
            continue;
        }
        // A ball outside the field's columns would never be seen again.
        const int col = tx[i] / Cell;
        if (tx[i] < 0 || col >= WX) {
            Free(i);
            continue;
        }
        StepBall(i);
        DrawSprite(BallColumn(t[i]), tx[i], ty[i]);
    }
}
