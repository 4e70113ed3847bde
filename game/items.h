// Items: placing them, the random item of a play tick, and what each does to a ball.
#pragma once
#include "core/state.h"

// ccEmpty places a random item from ItemTable; any other code is placed as it is, in a random
// cell that holds no tube.
void SetItem(TCellCode code);
// One chance in 40 of a random item.
void RandomItem();
// What the cell ball i stands on after its step does to it: an item acts and is used up
// (spikes take a grey ball instead), a tube takes the ball.
void Effect(int i);
