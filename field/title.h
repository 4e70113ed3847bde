// The title screen.
#pragma once

// A random scatter of bricks for the title balls to roll over, the counters of a new game, and
// the timer on.
void Title();
