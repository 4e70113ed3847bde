// The score and the power: what a ball earns in a tube, what a lost ball costs.
#pragma once
#include "core/state.h"

// A ball of this kind taken by a tube: a grey or red ball earns 1 unit, a blue one 30 and a
// bird 10 with 3 power, each of the last two with a banner.
void Reward(TBallKind kind);
// A lost grey ball costs one power; power never drops below 0.
void Drain();
