// Diggers: they enter at the edges, tunnel through bricks and drop spikes.
#pragma once

// One chance per play tick, growing with lv, of a digger entering at a random edge.
void SpawnDigger();
// Every live digger leaves at its far edge, digs, or moves and perhaps drops spikes; then is drawn.
void PassDiggers();
