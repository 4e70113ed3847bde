// Pointer input: the left button starts a game, toggles bricks, and leaves game over.
#pragma once

// A press at pixel (x, y) of the view; only the left button counts.
void PointerDown(bool left, int x, int y);
// A move to pixel (x, y) of the view, with the left button held or not.
void PointerMove(bool left, int x, int y);
// Toggles brick and empty at a cell's pixel position; other cells stay as they are.
void PutChr(int x, int y);
