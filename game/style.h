// The wall style: the bricks change their look as the score grows.
#pragma once

// Past the next threshold, bricks take the next style; one step per tick at most.
void StepStyle();
