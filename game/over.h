// The end of a game: the high score and the texts a play tick lays over the field.
#pragma once

// At power 0: the high score, "Game Over" and the high-score line, and game-over mode.
void CheckOver();
