// A new game.
#pragma once

// A walled playfield, the first tubes and the "Start" banner.
void Shoki();
