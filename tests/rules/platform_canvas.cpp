// Rectangle copies between pixel surfaces: the three copy modes, clipping, copies in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/canvas.h"

namespace {

// Every pixel a different colour, so a misplaced copy shows.
void Fill(TCanvas& c, int w, int h, TPixel base)
{
    c.SetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            c.SetPixel(x, y, 0xFF000000u | (base + static_cast<TPixel>(y * 16 + x)));
}

std::vector<TPixel> Pixels(const TCanvas& c)
{
    std::vector<TPixel> v;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            v.push_back(c.Pixel(x, y));
    return v;
}

void Copy(TCanvas& dest, TCopyMode mode, int x, int y, int w, int h, const TCanvas* src, int sx, int sy)
{
    dest.CopyRect(Rect(x, y, x + w, y + h), src, Rect(sx, sy, sx + w, sy + h), mode);
}

TEST(Canvas, NewBitmapIsBlackAndOpaque)
{
    TCanvas c;
    EXPECT_FALSE(c.HasBitmap());
    c.SetSize(3, 2);
    ASSERT_TRUE(c.HasBitmap());
    for (TPixel p : Pixels(c))
        EXPECT_EQ(p, clBlackPixel);
    c.SetSize(-4, 5);
    EXPECT_FALSE(c.HasBitmap());
    EXPECT_EQ(c.Width(), 0);
}

// A size no memory holds fails as an allocation, and the canvas keeps the bitmap it had.
TEST(Canvas, ImpossibleSizeThrowsAndKeepsTheOldBitmap)
{
    TCanvas c;
    Fill(c, 3, 2, 0x100);
    const auto before = Pixels(c);
    EXPECT_THROW(c.SetSize(INT_MAX, INT_MAX), std::bad_alloc);
    ASSERT_TRUE(c.HasBitmap());
    EXPECT_EQ(c.Width(), 3);
    EXPECT_EQ(Pixels(c), before);
}

// Copies that straddle tiles, on a canvas of a few tiles and of many: they must copy exactly like
// any other, between canvases and, overlapping, within one.
TEST(Canvas, CellWideCopiesOnSmallAndLargeSurfaces)
{
    for (int size : {40, 800}) {
        TCanvas src, dest, expect;
        Fill(src, size, size, 0x40000);
        Fill(dest, size, size, 0x50000);
        Fill(expect, size, size, 0x50000);
        Copy(dest, cmSrcCopy, 5, 7, 24, 24, &src, 11, 3);
        Copy(dest, cmSrcCopy, 10, 9, 24, 24, &dest, 9, 8);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                expect.SetPixel(5 + x, 7 + y, src.Pixel(11 + x, 3 + y));
        TCanvas step;
        Fill(step, size, size, 0);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                step.SetPixel(x, y, expect.Pixel(x, y));
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                expect.SetPixel(10 + x, 9 + y, step.Pixel(9 + x, 8 + y));
        EXPECT_EQ(Pixels(dest), Pixels(expect)) << size;
        // Smaller and larger again: the new bitmap is black wherever it is.
        dest.SetSize(2, 2);
        dest.SetSize(size, size + 1);
        for (TPixel p : Pixels(dest))
            ASSERT_EQ(p, clBlackPixel) << size;
    }
}

TEST(Canvas, EachModeHasItsPixelEffect)
{
    TCanvas src;
    src.SetSize(2, 1);
    src.SetPixel(0, 0, 0xFFF0F0F0u);
    src.SetPixel(1, 0, 0xFF0F0F0Fu);
    struct Case {
        TCopyMode mode;
        TPixel left, right;
    } cases[] = {
        {cmSrcCopy, 0xFFF0F0F0u, 0xFF0F0F0Fu},
        {cmSrcPaint, 0xFFF3F2F1u, 0xFF0F0F0Fu},  // OR in every channel
        {cmBlackness, clBlackPixel, clBlackPixel},
    };
    for (const Case& k : cases) {
        TCanvas dest;
        dest.SetSize(4, 1);
        dest.SetPixel(1, 0, 0xFF030201u);
        dest.SetPixel(2, 0, 0xFF000000u);
        dest.SetPixel(3, 0, 0xFFABCDEFu);
        Copy(dest, k.mode, 1, 0, 2, 1, &src, 0, 0);
        EXPECT_EQ(dest.Pixel(0, 0), clBlackPixel) << k.mode;
        EXPECT_EQ(dest.Pixel(1, 0), k.left) << k.mode;
        EXPECT_EQ(dest.Pixel(2, 0), k.right) << k.mode;
        EXPECT_EQ(dest.Pixel(3, 0), 0xFFABCDEFu) << "right edge is exclusive, mode " << k.mode;
    }
}

TEST(Canvas, BlacknessReadsNoSource)
{
    TCanvas dest;
    Fill(dest, 4, 4, 0x100);
    Copy(dest, cmBlackness, 1, 1, 2, 2, nullptr, 0, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool inside = x >= 1 && x < 3 && y >= 1 && y < 3;
            EXPECT_EQ(dest.Pixel(x, y) == clBlackPixel, inside) << x << "," << y;
        }
}

// A copy that reaches past a surface keeps exactly the part inside both surfaces.
TEST(Canvas, CopiesAreClippedToBothSurfacesAtEveryEdge)
{
    TCanvas src;
    Fill(src, 6, 5, 0x1000);
    struct Case {
        const char* what;
        int x, y, w, h, sx, sy;
    } cases[] = {
        {"dest left", -2, 1, 4, 2, 1, 1},
        {"dest top", 1, -3, 2, 5, 0, 0},
        {"dest right", 4, 0, 5, 2, 0, 0},
        {"dest bottom", 0, 3, 2, 4, 0, 0},
        {"source left", 1, 1, 3, 2, -2, 0},
        {"source top", 1, 1, 2, 3, 0, -1},
        {"source right", 0, 0, 4, 2, 4, 0},
        {"source bottom", 0, 0, 2, 4, 0, 3},
        {"all sides", -10, -10, 40, 40, -10, -10},
        {"wholly outside", 20, 20, 3, 3, 0, 0},
        {"source wholly outside", 0, 0, 3, 3, 50, 0},
        {"empty", 1, 1, 0, 3, 0, 0},
        {"negative size", 3, 3, -2, -2, 3, 3},
    };
    for (const Case& k : cases) {
        TCanvas dest;
        dest.SetSize(5, 4);
        Copy(dest, cmSrcCopy, k.x, k.y, k.w, k.h, &src, k.sx, k.sy);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x) {
                const int sx = k.sx + (x - k.x), sy = k.sy + (y - k.y);
                const bool copied = x >= k.x && x < k.x + k.w && y >= k.y && y < k.y + k.h && sx >= 0 && sx < 6 &&
                                    sy >= 0 && sy < 5;
                const TPixel want = copied ? src.Pixel(sx, sy) : clBlackPixel;
                EXPECT_EQ(dest.Pixel(x, y), want) << k.what << " at " << x << "," << y;
            }
    }
}

// Rectangles spanning the whole int range: the copy still lands where both surfaces overlap.
TEST(Canvas, RectanglesAtTheIntLimitsAreClippedWithoutOverflow)
{
    TCanvas src, dest;
    Fill(src, 6, 5, 0x2000);
    dest.SetSize(5, 4);
    dest.CopyRect(Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), &src, Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), cmSrcCopy);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(dest.Pixel(x, y), src.Pixel(x, y));
    TCanvas untouched;
    untouched.SetSize(5, 4);
    untouched.CopyRect(Rect(INT_MAX - 1, INT_MAX - 1, INT_MAX, INT_MAX), &src, Rect(0, 0, 1, 1), cmSrcCopy);
    untouched.CopyRect(Rect(0, 0, 1, 1), &src, Rect(INT_MIN, INT_MIN, INT_MIN + 1, INT_MIN + 1), cmSrcCopy);
    for (TPixel p : Pixels(untouched))
        EXPECT_EQ(p, clBlackPixel);
}

// The view repaints only the rectangle reported: exactly the pixels written, after clipping.
TEST(Canvas, ChangeIsReportedOnlyWhenPixelsWereWrittenWithTheirRectangle)
{
    TCanvas src, dest;
    src.SetSize(4, 4);
    dest.SetSize(4, 4);
    int changes = 0;
    TRect last;
    dest.OnChange = [&](const TRect& r) {
        ++changes;
        last = r;
    };
    auto is = [&](TRect r) {
        return last.Left == r.Left && last.Top == r.Top && last.Right == r.Right && last.Bottom == r.Bottom;
    };
    Copy(dest, cmSrcCopy, 0, 1, 2, 2, &src, 0, 0);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(is(Rect(0, 1, 2, 3)));
    Copy(dest, cmSrcCopy, 3, -1, 5, 3, &src, 0, 0);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(is(Rect(3, 0, 4, 2))) << "clipped by the destination";
    Copy(dest, cmSrcCopy, 0, 0, 4, 4, &src, 2, 3);
    EXPECT_TRUE(is(Rect(0, 0, 2, 1))) << "clipped by the source";
    Copy(dest, cmSrcCopy, 9, 9, 2, 2, &src, 0, 0);
    Copy(dest, cmBlackness, -5, 0, 3, 3, nullptr, 0, 0);
    EXPECT_EQ(changes, 3);
}

// Shifting a picture within one canvas, as the brick restyle does in the sheet: every
// direction must read each source pixel before it is overwritten.
TEST(Canvas, CopiesWithinOneCanvasOverlapInEveryDirection)
{
    struct Case {
        int dx, dy;
    } shifts[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {2, 1}, {-1, -2}, {1, -1}, {-2, 2}};
    for (TCopyMode mode : {cmSrcCopy, cmSrcPaint}) {
        for (const Case& s : shifts) {
            TCanvas c, before;
            Fill(c, 8, 8, 0x30000);
            Fill(before, 8, 8, 0x30000);
            Copy(c, mode, 2 + s.dx, 2 + s.dy, 4, 4, &c, 2, 2);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    const int sx = x - s.dx, sy = y - s.dy;
                    const bool inDest = x >= 2 + s.dx && x < 6 + s.dx && y >= 2 + s.dy && y < 6 + s.dy;
                    TPixel want = before.Pixel(x, y);
                    if (inDest)
                        want = mode == cmSrcCopy ? before.Pixel(sx, sy) : want | before.Pixel(sx, sy);
                    EXPECT_EQ(c.Pixel(x, y), want) << "mode " << mode << " shift " << s.dx << "," << s.dy << " at "
                                                   << x << "," << y;
                }
        }
    }
}

TEST(Canvas, CopyOntoItselfInPlaceChangesNothing)
{
    TCanvas c;
    Fill(c, 5, 5, 0x777);
    const auto before = Pixels(c);
    for (TCopyMode mode : {cmSrcCopy, cmSrcPaint}) {
        Copy(c, mode, 0, 0, 5, 5, &c, 0, 0);
        EXPECT_EQ(Pixels(c), before);
    }
}

// Tiles are black until drawn on, shared by aligned copies of whole tiles and copied at their
// first write. Random copies in every mode (also within one canvas and onto a second one),
// blackenings, single pixels and new sizes, read back now and then, always give what a plain
// pixel model gives: on a canvas of a few ragged tiles with copies anywhere, and on one whose
// copies mostly fall on tile edges, so that sharing and copying on write are both exercised.
class CanvasModel : public ::testing::TestWithParam<bool> {};

TEST_P(CanvasModel, EveryKindOfChangeGivesWhatAPlainPixelModelGives)
{
    const bool aligned = GetParam();
    const int W = aligned ? 3 * TCanvas::Tile : 40, H = aligned ? 2 * TCanvas::Tile + 5 : 30;
    TCanvas a, b;
    a.SetSize(W, H);
    Fill(b, W, H, 0x100);
    std::vector<TPixel> model(static_cast<std::size_t>(W * H), clBlackPixel), other = Pixels(b);
    std::srand(5);
    auto at = [&](int v, int n) {
        return aligned && v % 3 ? TCanvas::Tile * (v / 3 % (n / TCanvas::Tile + 3) - 1) : v % (n + 20) - 10;
    };
    auto extent = [&](int v) { return aligned && v % 3 ? TCanvas::Tile * (1 + v / 3 % 2) : v % 30; };
    auto apply = [&](std::vector<TPixel>& to, const std::vector<TPixel>& from, int x, int y, int w, int h, int sx,
                     int sy, bool paint) {
        const std::vector<TPixel> src = from;  // a copy within one picture reads it as it was
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c) {
                const int tx = x + c, ty = y + r, fx = sx + c, fy = sy + r;
                if (tx >= 0 && tx < W && ty >= 0 && ty < H && fx >= 0 && fx < W && fy >= 0 && fy < H)
                    to[ty * W + tx] = paint ? to[ty * W + tx] | src[fy * W + fx] : src[fy * W + fx];
            }
    };
    for (int step = 0; step < 4000; ++step) {
        const int x = at(std::rand(), W), y = at(std::rand(), H), w = extent(std::rand()), h = extent(std::rand());
        const int sx = at(std::rand(), W), sy = at(std::rand(), H);
        const int kind = std::rand() % 9;
        if (kind == 0 || kind == 1) {
            // Now and then over the whole canvas, which lets go of all it holds.
            const bool whole = kind == 1 && step % 3 == 0;
            Copy(a, cmBlackness, whole ? -5 : x, whole ? -5 : y, whole ? W + 10 : w, whole ? H + 10 : h, nullptr, 0, 0);
            for (int r = 0; r < H; ++r)
                for (int c = 0; c < W; ++c)
                    if (whole || (c >= x && c < x + w && r >= y && r < y + h))
                        model[r * W + c] = clBlackPixel;
        } else if (kind <= 4) {
            const bool self = kind == 3, paint = kind == 4;
            Copy(a, paint ? cmSrcPaint : cmSrcCopy, x, y, w, h, self ? &a : &b, sx, sy);
            apply(model, self ? model : other, x, y, w, h, sx, sy, paint);
        } else if (kind == 5) {
            Copy(b, cmSrcCopy, x, y, w, h, &a, sx, sy);
            apply(other, model, x, y, w, h, sx, sy, false);
        } else if (kind == 6 && x >= 0 && x < W && y >= 0 && y < H) {
            a.SetPixel(x, y, 0xFF123456u);
            model[y * W + x] = 0xFF123456u;
        } else if (kind == 7 && x >= 0 && x < W && y >= 0 && y < H) {
            EXPECT_EQ(a.Pixel(x, y), model[y * W + x]) << "step " << step;
        } else if (kind == 8 && step % 400 == 0) {
            a.SetSize(W, H);
            std::fill(model.begin(), model.end(), clBlackPixel);
        }
        if (step % 37 == 0 || step == 3999) {
            ASSERT_EQ(Pixels(a), model) << "step " << step << " kind " << kind;
            ASSERT_EQ(Pixels(b), other) << "step " << step << " kind " << kind;
            ASSERT_EQ(a.Pixels(), model) << "read as a whole, step " << step;
            // Comparing a part of the two canvases, and reading it out, agree with the models.
            const int l = std::rand() % W, t = std::rand() % H;
            const TRect part = Rect(l, t, l + 1 + std::rand() % (W - l), t + 1 + std::rand() % (H - t));
            bool same = true;
            std::vector<TPixel> read(static_cast<std::size_t>((part.Right - l) * (part.Bottom - t))), want;
            for (int r = t; r < part.Bottom; ++r)
                for (int c = l; c < part.Right; ++c) {
                    same = same && model[r * W + c] == other[r * W + c];
                    want.push_back(model[r * W + c]);
                }
            ASSERT_EQ(a.Same(&b, part), same) << "step " << step;
            a.Read(part, read.data(), static_cast<std::size_t>(part.Right - l));
            ASSERT_EQ(read, want) << "step " << step;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(RaggedAndAligned, CanvasModel, ::testing::Bool());

}  // namespace
