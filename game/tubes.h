// Tubes: placing them (with their armour), a tube taking a ball, and the refill.
#pragma once
#include "core/state.h"

// One random cell of the area tubes and items are placed in, columns 1 .. WX-2 and rows
// 2 .. WY-3: the column is drawn before the row.
void RandomCell(int& col, int& row);
// One tube with capacity 10 in a random non-tube cell; gives up silently at the 100th draw
// or when every tube slot is taken. Counts the tube in lv.
void SetTutu();
// A ball of this kind has reached the tube cell at pixel (x, y): the tube takes it, pays for it,
// and at its tenth ball vanishes, with a refill when fewer than two tubes are left. Freeing the
// ball is the caller's.
void Capture(TBallKind kind, int x, int y);
