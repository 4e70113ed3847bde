// The sheet's drawing helpers: cells, sprites, the whole map and the brick style.
#include "draw/sheet.h"

#include "draw/draw.h"
#include "draw/surfaces.h"

// Every cell drawn here is one whole tile of the pictures, which they share instead of copying.
static_assert(Cell == TCanvas::Tile);

void PaintCell(int x, int y, int code)
{
    BitBlt(Surfaces.background, x, y, Cell, Cell, Surfaces.sheet, Cell * CodeColumn(code), Cell * CodeRow(code),
           cmSrcCopy);
}

void ClearCell(int x, int y)
{
    PatBlt(Surfaces.background, x, y, Cell, Cell);
}

void SetCell(int x, int y, TCellCode code)
{
    g1[x / Cell + (y / Cell) * WX] = code;
    if (code == ccEmpty)
        ClearCell(x, y);
    else
        PaintCell(x, y, code);
}

void DrawSprite(int sheetColumn, int x, int y)
{
    BitBlt(Surfaces.frame, x, y, Cell, Cell, Surfaces.sheet, Cell * sheetColumn, 0, cmSrcCopy);
}

void DrawMap()
{
    for (int j = 0; j < WY; ++j)
        for (int i = 0; i < WX; ++i)
            PaintCell(Cell * i, Cell * j, g1[j * WX + i]);
}

void Restyle(int s)
{
    TCanvas* sheet = Surfaces.sheet;
    BitBlt(sheet, Cell * BrickCellColumn, Cell * BrickCellRow, Cell, Cell, sheet, Cell * s, Cell * StyleRow, cmSrcCopy);
}
