// The closing steps of a play tick: random item, banner, game over, wall style.
#pragma once

// One chance in 40 of a random item.
void RandomItem();
// The banner text in the middle row while its ticks last.
void Banner();
// At power 0: the high score, "Game Over" and the high-score line, and game-over mode.
void CheckOver();
// Past the next threshold, bricks take the next style; one step per tick at most.
void StepStyle();
