// Balls: how they move, what they break, what the cells they reach do to them.
#include "game/balls.h"

#include <cstdio>

#include "draw/draw.h"
#include "draw/sheet.h"
#include "draw/surfaces.h"
#include "field/tubes.h"
#include "game/occupancy.h"
#include "game/random.h"
#include "game/seams.h"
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

void Free(int i)
{
    t[i] = bkNone;
    Freed(i);
}

int FreeBall()
{
    for (int i = 0; i < BallSlots; ++i)
        if (t[i] == bkNone)
            return i;
    return -1;
}

// Slot i becomes a ball of this kind on the top row, in a random column 1 .. columns, heading a
// random way; the column is drawn first.
void Drop(int i, TBallKind kind, int columns)
{
    t[i] = kind;
    const int col = Rand() % columns;
    tx[i] = Cell * (1 + col);
    ty[i] = 0;
    const int dir = Rand() % 2;
    th[i] = 2 * dir - 1;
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
            BitBlt(Surfaces.background, x, y, Cell, Cell, Surfaces.sheet, Cell * NearFullColumn, Cell * NearFullRow,
                   cmSrcCopy);
    }
    Free(i);
}

void Hatch()
{
    for (int n = 0; n < 5; ++n) {
        const int j = FreeBall();
        if (j < 0)
            continue;
        Drop(j, bkBird, WX - 2);
        Moved(j);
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
    const BallPass pass(Seams.useBallGrid);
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
