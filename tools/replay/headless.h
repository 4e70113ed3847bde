// The game started without a window, on plain canvases: the replay driver and the soak play
// the rules alone. The sheet is drawn from its art, which is built into the program.
#pragma once
#include "session/start.h"

// Starts the game as the window's construction does (StartGame), from `from`, telling the
// player through `tell`. The view gets its bitmap at its first presentation, as the window's
// does. Throws what StartGame throws, and std::runtime_error when the pictures do not fit in
// memory.
void StartHeadless(const TStartup& from, const TTell& tell);

// The rules draw on nothing and tell nothing any more; the canvases are freed.
void StopHeadless();
