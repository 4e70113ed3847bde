// The end of a game: the high score and the texts a play tick lays over the field.
#pragma once

// Game-over ticks before a click leaves game over; "Click" shows from then on.
constexpr int OverWait = 32;

// At power 0: the high score, "Game Over" and the high-score line, and game-over mode.
void CheckOver();
