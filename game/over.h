// The banner and the end of a game: the texts a play tick lays over the field.
#pragma once

// Shows a text in the banner for the next 12 play ticks.
void PostBanner(const char* text);
// The banner text in the middle row while its ticks last.
void Banner();
// At power 0: the high score, "Game Over" and the high-score line, and game-over mode.
void CheckOver();
