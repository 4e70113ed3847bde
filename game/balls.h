// Balls: the occupancy check, the movement step, and the title and play spawns and passes.
#pragma once
#include "core/state.h"

// True when a live ball stands at (x, y). During a ball pass it asks a count of balls per
// cell; it gives exactly the answer of the plain scan below.
bool checkT(int x, int y);
// The scan over every slot: a live ball on row y less than a cell away from x.
bool checkTScan(int x, int y);
// Fall, turn or roll one cell; shared by title and play balls.
void StepBall(int i);
// The cell a ball sees; outside the map reads as empty.
TCellCode CellAt(int col, int row);
// Slot i becomes a ball of this kind on the top row, in a random column 1 .. columns, heading a
// random way; the column is drawn first.
void Drop(int i, TBallKind kind, int columns);
// Slot i holds no ball any more.
void FreeBall(int i);

// Play: a grey ball every eighth tick, or every tick of a burst.
void SpawnBall();
// Play: every live ball is lost, breaks, moves, takes its cell's effect and is drawn.
void PassBalls();

// Title: a grey ball every third tick, in a random column and direction.
void SpawnTitleBall();
// Title: balls move and are drawn; cells have no effect on them.
void PassTitleBalls();
