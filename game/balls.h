// Balls: occupancy, the movement step, and the title and play spawns and passes.
#pragma once

// True when a live ball stands at (x, y).
bool checkT(int x, int y);
// Fall, turn or roll one cell; shared by title and play balls.
void StepBall(int i);

// Play: a grey ball every eighth tick, or every tick of a burst.
void SpawnBall();
// Play: every live ball is lost, breaks, moves, takes its cell's effect and is drawn.
void PassBalls();

// Title: a grey ball every third tick, in a random column and direction.
void SpawnTitleBall();
// Title: balls move and are drawn; cells have no effect on them.
void PassTitleBalls();
