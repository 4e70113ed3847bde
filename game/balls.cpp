// Balls: how they enter, move and break armour and bricks, and when they are lost.
#include "game/balls.h"

#include "core/random.h"
#include "core/seams.h"
#include "core/state.h"
#include "draw/draw.h"
#include "draw/sheet.h"
#include "draw/surfaces.h"
#include "game/items.h"
#include "game/occupancy.h"
#include "game/score.h"

namespace {

// Red and bird balls break armour below, or beside when standing on something solid;
// blue ones break a brick or armour below. One cell at most.
void Break(int i)
{
    const int col = tx[i] / Cell, row = ty[i] / Cell;
    const TCellCode below = CellAt(col, row + 1);
    if (t[i] == bkRed || t[i] == bkBird) {
        if (below == ccArmour)
            SetCell(Cell * col, Cell * (row + 1), ccEmpty);
        else if (IsSolid(below) && CellAt(col + th[i], row) == ccArmour)
            SetCell(Cell * (col + th[i]), Cell * row, ccEmpty);
    } else if (t[i] == bkBlue) {
        if (below == ccBrick || below == ccArmour)
            SetCell(Cell * col, Cell * (row + 1), ccEmpty);
    }
}

}  // namespace

// Title balls may stand at or step past the side edges; what lies outside reads as empty,
// so the map is never read out of range.
TCellCode CellAt(int col, int row)
{
    if (col < 0 || col >= WX || row < 0 || row >= WY)
        return ccEmpty;
    return g1[col + row * WX];
}

void Drop(int i, TBallKind kind, int columns)
{
    t[i] = kind;
    const int col = Rand() % columns;
    tx[i] = Cell * (1 + col);
    ty[i] = 0;
    const int dir = Rand() % 2;
    th[i] = 2 * dir - 1;
}

void FreeBall(int i)
{
    t[i] = bkNone;
    Freed(i);
}

bool checkT(int x, int y)
{
    if (const auto counted = Occupied(x, y))
        return *counted;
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
    const int i = FreeSlot(t);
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
    const BallPass pass(Seams.useBallGrid);
    const int bottom = Cell * (WY - 1);
    for (int i = 0; i < BallSlots; ++i) {
        if (t[i] == bkNone)
            continue;
        // It was drawn on the bottom row in the tick it arrived there.
        if (ty[i] == bottom) {
            if (t[i] == bkGrey)
                Drain();
            FreeBall(i);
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
    const int i = FreeSlot(t);
    if (i < 0)
        return;
    // Columns 1 .. WX: one ball in WX starts just past the right edge and is freed unseen.
    Drop(i, bkGrey, WX);
}

void PassTitleBalls()
{
    const BallPass pass(Seams.useBallGrid);
    const int bottom = Cell * (WY - 1);
    for (int i = 0; i < BallSlots; ++i) {
        if (t[i] == bkNone)
            continue;
        if (ty[i] == bottom) {
            FreeBall(i);
            continue;
        }
        // A ball outside the field's columns would never be seen again.
        const int col = tx[i] / Cell;
        if (tx[i] < 0 || col >= WX) {
            FreeBall(i);
            continue;
        }
        StepBall(i);
        DrawSprite(BallColumn(t[i]), tx[i], ty[i]);
    }
}
