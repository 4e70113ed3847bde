// Where each picture sits on the sprite sheet, and the drawing helpers built on it.
#pragma once
#include "core/state.h"

// Sheet cells, in cells (multiply by 24 for pixels).
constexpr int CodeColumn(int code) { return code & 15; }
constexpr int CodeRow(int code) { return code / 16 + 1; }
constexpr int BallColumn(int kind) { return kind; }  // row 0
constexpr int DiggerColumn(int kind) { return 2 * kind + 6; }  // row 0
constexpr int GlyphColumn(signed char k) { return k & 15; }
constexpr int GlyphRow(signed char k) { return k / 16 + 2; }  // truncates toward zero
constexpr int NearFullColumn = 15, NearFullRow = 1;
constexpr int BrickCellColumn = 0, BrickCellRow = 2;
constexpr int StyleRow = 3;  // the 16 brick styles, column = style

// Paints the tile of a cell code onto the background at a pixel position.
void PaintCell(int x, int y, int code);
// Blackens one cell of the background: how a cell that became empty is shown.
void ClearCell(int x, int y);
// Writes the map cell at a pixel position and shows it on the background at once: an empty
// cell blackened, any other by its tile. Every change of a cell in play goes through here.
void SetCell(int x, int y, TCellCode code);
// Draws a row-0 sprite (ball or digger picture) onto the frame.
void DrawSprite(int sheetColumn, int x, int y);
// Draws the whole map onto the background, every cell.
void DrawMap();
// Copies brick style s into the sheet's brick cell.
void Restyle(int s);
