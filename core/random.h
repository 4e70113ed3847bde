// The game's own random numbers: the same sequence as glibc's rand() for the same seed, on any
// C library, so that a recording replays the same game everywhere.
#pragma once

constexpr int RandMax = 2147483647;

// Seeds as srand() does; a seed of 0 counts as 1.
void Srand(unsigned seed);
// The next draw, 0 .. RandMax.
int Rand();
