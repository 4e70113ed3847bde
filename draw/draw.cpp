// The drawing methods: copies and blackening that keep the change bookkeeping, text, the score line.
#include "draw/draw.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/state.h"
#include "draw/changes.h"
#include "draw/sheet.h"
#include "draw/surfaces.h"

TSurfaces Surfaces;

namespace {
// Every write on the frame or the background is noted before it happens, so the tick knows
// which cells to copy.
void Note(const TCanvas* dest, int x, int y, int w, int h)
{
    if (dest == Surfaces.frame)
        FrameDrawn(x, y, w, h);
    else if (dest == Surfaces.background)
        BackgroundDrawn(x, y, w, h);
    else if (dest == Surfaces.sheet)
        SheetDrawn();
}
}  // namespace

void BitBlt(TCanvas* dest, int x, int y, int w, int h, TCanvas* src, int sx, int sy, TCopyMode mode)
{
    Note(dest, x, y, w, h);
    dest->CopyRect(Rect(x, y, x + w, y + h), src, Rect(sx, sy, sx + w, sy + h), mode);
}

void PatBlt(TCanvas* dest, int x, int y, int w, int h)
{
    Note(dest, x, y, w, h);
    dest->CopyRect(Rect(x, y, x + w, y + h), dest, Rect(x, y, x + w, y + h), cmBlackness);
}

std::function<void(const TRect&)> TextWritten;

void Prin(int x, int y, const char* text)
{
    TCanvas* frame = Surfaces.frame;
    TCanvas* sheet = Surfaces.sheet;
    const long long py = 24LL * y;
    if (TextWritten) {
        const long long px = 24LL * x, right = px + 24LL * static_cast<long long>(std::strlen(text));
        const auto in = [](long long v, int end) { return static_cast<int>(std::clamp<long long>(v, 0, end)); };
        const TRect r = Rect(in(px, SCX), in(py, SCY), in(right, SCX), in(py + Cell, SCY));
        if (r.Left < r.Right && r.Top < r.Bottom)
            TextWritten(r);
    }
    for (const char* c = text; *c; ++c, ++x) {
        const long long px = 24LL * x;
        // Glyphs wholly off the frame are cut anyway; skipping them keeps the arithmetic in range.
        if (px <= -Cell || px >= SCX || py <= -Cell || py >= SCY)
            continue;
        const signed char k = static_cast<signed char>(*c);
        const int x0 = static_cast<int>(px), y0 = static_cast<int>(py), sx = Cell * GlyphColumn(k), sy = Cell * GlyphRow(k);
        if (!GlyphDrawn(x0, y0, k))
            frame->CopyRect(Rect(x0, y0, x0 + Cell, y0 + Cell), sheet, Rect(sx, sy, sx + Cell, sy + Cell), cmSrcPaint);
    }
}

void PutSc()
{
    char line[32];  // "S-" + 11 + "0 P-" + 11 + NUL fits
    std::snprintf(line, sizeof line, "S-%5d0 P-%2d", sc, pw);
    const int n = static_cast<int>(std::strlen(line));
    const int w = SCX / Cell;
    // Floor halving: a line wider than the field overhangs the left edge by the larger half.
    Prin((w - n) >> 1, 0, line);
}
