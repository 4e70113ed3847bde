#include <climits>
#include <cstdio>
#include <cstring>

#include "app/form1.h"
#include "draw/changes.h"
#include "draw/sheet.h"
#include "game/state.h"

namespace {
// Every write on the frame or the background is noted before it happens, so the tick knows
// which cells to copy.
void Note(TForm1& f, TCanvas* dest, int x, int y, int w, int h)
{
    if (dest == f.Image1->Canvas())
        FrameDrawn(x, y, w, h);
    else if (dest == f.Image3->Canvas())
        BackgroundDrawn(x, y, w, h);
}
}  // namespace

void TForm1::BitBlt(TCanvas* dest, int x, int y, int w, int h, TCanvas* src, int sx, int sy, TCopyMode mode)
{
    Note(*this, dest, x, y, w, h);
    dest->CopyRect(Rect(x, y, x + w, y + h), src, Rect(sx, sy, sx + w, sy + h), mode);
}

void TForm1::PatBlt(TCanvas* dest, int x, int y, int w, int h)
{
    Note(*this, dest, x, y, w, h);
    dest->CopyRect(Rect(x, y, x + w, y + h), dest, Rect(x, y, x + w, y + h), cmBlackness);
}

void TForm1::Prin(int x, int y, const char* text)
{
    TCanvas* frame = Image1->Canvas();
    TCanvas* sheet = Image2->Canvas();
    const long long py = 24LL * y;
    for (const char* c = text; *c; ++c, ++x) {
        const long long px = 24LL * x;
        // Glyphs wholly off the frame are cut anyway; skipping them keeps the arithmetic in range.
        if (px <= -Cell || px >= SCX || py <= -Cell || py >= SCY)
            continue;
        const signed char k = static_cast<signed char>(*c);
        BitBlt(frame, static_cast<int>(px), static_cast<int>(py), Cell, Cell, sheet, Cell * GlyphColumn(k),
               Cell * GlyphRow(k), cmSrcPaint);
    }
}

void TForm1::PutSc()
{
    char line[32];  // "S-" + 11 + "0 P-" + 11 + NUL fits
    std::snprintf(line, sizeof line, "S-%5d0 P-%2d", sc, pw);
    const int n = static_cast<int>(std::strlen(line));
    const int w = SCX / Cell;
    // Floor halving: a line wider than the field overhangs the left edge by the larger half.
    Prin((w - n) >> 1, 0, line);
}

void PaintCell(int x, int y, int code)
{
    TCanvas* sheet = Form1->Image2->Canvas();
    Form1->BitBlt(Form1->Image3->Canvas(), x, y, Cell, Cell, sheet, Cell * CodeColumn(code), Cell * CodeRow(code),
                  cmSrcCopy);
}

void ClearCell(int x, int y)
{
    Form1->PatBlt(Form1->Image3->Canvas(), x, y, Cell, Cell);
}

void DrawSprite(int sheetColumn, int x, int y)
{
    Form1->BitBlt(Form1->Image1->Canvas(), x, y, Cell, Cell, Form1->Image2->Canvas(), Cell * sheetColumn, 0, cmSrcCopy);
}

void DrawMap()
{
    for (int j = 0; j < WY; ++j)
        for (int i = 0; i < WX; ++i)
            PaintCell(Cell * i, Cell * j, g1[j * WX + i]);
}

void Restyle(int s)
{
    TCanvas* sheet = Form1->Image2->Canvas();
    Form1->BitBlt(sheet, Cell * BrickCellColumn, Cell * BrickCellRow, Cell, Cell, sheet, Cell * s, Cell * StyleRow,
                  cmSrcCopy);
}
