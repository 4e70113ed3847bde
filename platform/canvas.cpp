/*
 * Keeps a picture as a table of square tiles, each entry either null for black or a pointer to a
 * counted block that other entries and canvases may share. Reading takes whatever block an entry
 * holds, while writing pixels goes through Own, which first gives the entry a block of its own.
 * CopyRect clips and then hands over to Copy or Blacken, which rely on coordinates inside the
 * canvas. The counts are plain integers, so canvases that share blocks belong on one thread.
 */
#include "platform/canvas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

namespace {
constexpr int T = TCanvas::Tile;
constexpr std::size_t TilePixels = static_cast<std::size_t>(T) * T;
constexpr std::size_t AddressSpace = std::size_t{1} << 47;
}  // namespace

// Shared by every tile that shows it, in any canvas; freed with the last.
struct TCanvas::Block {
    // One for the entry that receives the new block; Share adds one for each further entry.
    std::size_t refs = 1;
    TPixel px[TilePixels];
};

namespace {
using Block = TCanvas::Block;

// Stands in for any row of a null tile, so readers get a pointer either way; from column x, T - x
// pixels may be read.
const TPixel BlackRow[T] = {clBlackPixel, clBlackPixel, clBlackPixel, clBlackPixel, clBlackPixel, clBlackPixel,
                            clBlackPixel, clBlackPixel, clBlackPixel, clBlackPixel, clBlackPixel, clBlackPixel,
                            clBlackPixel, clBlackPixel, clBlackPixel, clBlackPixel, clBlackPixel, clBlackPixel,
                            clBlackPixel, clBlackPixel, clBlackPixel, clBlackPixel, clBlackPixel, clBlackPixel};

void Release(Block*& b)
{
    if (b && --b->refs == 0)
        delete b;
    b = nullptr;
}

void Share(Block*& to, Block* from)
{
    if (to == from)
        return;
    if (from)
        ++from->refs;
    Release(to);
    to = from;
}

// Row y (0..T-1) of a tile from column x on, black for a black tile.
const TPixel* RowOf(const Block* b, int x, int y) { return b ? b->px + y * T + x : BlackRow + x; }
}  // namespace

TCanvas::~TCanvas() { Free(); }

void TCanvas::Free()
{
    for (Block*& b : tiles)
        Release(b);
    tiles.clear();
    tiles.shrink_to_fit();
    w = h = 0;
    cols = 0;
}

void TCanvas::SetSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    // Rounded up: a width of 50 needs (50 + 23) / 24 = 3 columns, the last with 2 pixels in use.
    const std::size_t c = (static_cast<std::size_t>(width) + T - 1) / T;
    const std::size_t r = (static_cast<std::size_t>(height) + T - 1) / T;
    std::vector<Block*> table;
    // The new table first: when it cannot be had, the canvas keeps the old bitmap.
    if (c > 0 && r > 0) {
        // Past what an address space can hold once drawn in, it fails as an allocation would.
        if (r > AddressSpace / sizeof(Block) / c)
            throw std::bad_alloc();
        // All null, so the new picture is black and holds no block until something is drawn.
        table.assign(c * r, nullptr);
    }
    Free();
    tiles = std::move(table);
    if (tiles.empty())
        return;
    w = width;
    h = height;
    cols = c;
}

Block* TCanvas::Own(Block*& b)
{
    if (!b) {
        b = new Block;
        std::fill_n(b->px, TilePixels, clBlackPixel);
    } else if (b->refs > 1) {
        // Allocated before the count goes down, so if new throws, the entry still holds its shared
        // block and the count still fits.
        Block* copy = new Block;
        std::memcpy(copy->px, b->px, sizeof copy->px);
        --b->refs;
        b = copy;
    }
    return b;
}

TPixel TCanvas::Pixel(int x, int y) const { return *RowOf(At(x, y), x % T, y % T); }

void TCanvas::SetPixel(int x, int y, TPixel p) { Own(At(x, y))->px[(y % T) * T + x % T] = p; }

// Tile by tile, so each block is looked up once for all its rows.
void TCanvas::Read(const TRect& r, TPixel* out, std::size_t stride) const
{
    // Each step stops at the tile's edge or the rectangle's: columns 20 to 60 are read as 20..24,
    // 24..48 and 48..60.
    for (int y = r.Top; y < r.Bottom;) {
        const int top = y - y % T, y1 = std::min(top + T, r.Bottom);
        for (int x = r.Left; x < r.Right;) {
            const int left = x - x % T, x1 = std::min(left + T, r.Right);
            const Block* b = At(x, y);
            const std::size_t bytes = sizeof(TPixel) * static_cast<std::size_t>(x1 - x);
            TPixel* to = out + static_cast<std::size_t>(y - r.Top) * stride + (x - r.Left);
            if (bytes == sizeof(TPixel) * T)  // a whole tile's width: a fixed size, copied inline
                for (int row = y; row < y1; ++row, to += stride)
                    std::memcpy(to, RowOf(b, 0, b ? row - top : 0), sizeof(TPixel) * T);
            else
                for (int row = y; row < y1; ++row, to += stride)
                    std::memcpy(to, RowOf(b, x - left, b ? row - top : 0), bytes);
            x = x1;
        }
        y = y1;
    }
}

void TCanvas::Write(const TRect& r, const TPixel* in, std::size_t stride)
{
    for (int y = r.Top; y < r.Bottom; ++y, in += stride)
        for (int x = r.Left; x < r.Right;) {
            const int n = std::min(T - x % T, r.Right - x);
            std::memcpy(Own(At(x, y))->px + (y % T) * T + x % T, in + (x - r.Left), sizeof(TPixel) * static_cast<std::size_t>(n));
            x += n;
        }
}

const TPixel* TCanvas::Run(int x, int y, int& n) const
{
    n = std::min(T - x % T, w - x);
    return RowOf(At(x, y), x % T, y % T);
}

std::vector<TPixel> TCanvas::Pixels() const
{
    std::vector<TPixel> v(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    if (!v.empty())
        Read(Rect(0, 0, w, h), v.data(), static_cast<std::size_t>(w));
    return v;
}

bool TCanvas::Same(const TCanvas* other, const TRect& r) const
{
    for (int y = r.Top; y < r.Bottom;) {
        const int top = y - y % T, y1 = std::min(top + T, r.Bottom);
        for (int x = r.Left; x < r.Right;) {
            const int left = x - x % T, x1 = std::min(left + T, r.Right);
            const Block *a = At(x, y), *b = other->At(x, y);
            // One block, or both black, is one picture there; two whole blocks compare at once.
            if (a == b) {
            } else if (a && b && x1 - x == T && y1 - y == T) {
                if (std::memcmp(a->px, b->px, sizeof a->px) != 0)
                    return false;
            } else {
                // Only columns and rows in r count: a tile at the canvas's edge can hold other
                // pixels beyond it, left from a block shared with a larger canvas.
                const std::size_t bytes = sizeof(TPixel) * static_cast<std::size_t>(x1 - x);
                for (int row = y; row < y1; ++row)
                    if (std::memcmp(RowOf(a, x - left, row - top), RowOf(b, x - left, row - top), bytes) != 0)
                        return false;
            }
            x = x1;
        }
        y = y1;
    }
    return true;
}

// A tile covered in full gives up its block and needs no pixel writes. One covered in part is
// filled, unless it is null and so black already.
void TCanvas::Blacken(int dx, int dy, int cw, int ch)
{
    for (int y = dy; y < dy + ch;) {
        const int top = y - y % T, y1 = std::min({top + T, dy + ch, h});
        for (int x = dx; x < dx + cw;) {
            const int left = x - x % T, x1 = std::min({left + T, dx + cw, w});
            Block*& b = At(x, y);
            // All of the tile that lies on the canvas: it becomes a black tile.
            if (x == left && y == top && x1 == std::min(left + T, w) && y1 == std::min(top + T, h))
                Release(b);
            else if (b)
                for (int r = y; r < y1; ++r)
                    std::fill_n(Own(b)->px + (r - top) * T + (x - left), x1 - x, clBlackPixel);
            x = x1;
        }
        y = y1;
    }
}

// Needs clipped rectangles and, within one canvas, no overlap, since it would read back pixels it
// has just written; CopyRect sees to both.
void TCanvas::Copy(int dx, int dy, int cw, int ch, const TCanvas* source, int sx, int sy, TCopyMode mode)
{
    for (int y = dy; y < dy + ch;) {
        const int top = y - y % T, y1 = std::min({top + T, dy + ch, h});
        for (int x = dx; x < dx + cw;) {
            const int left = x - x % T, x1 = std::min({left + T, dx + cw, w});
            const int fx = sx + (x - dx), fy = sy + (y - dy);
            Block*& b = At(x, y);
            // An edge tile counts as whole once its visible part is covered: in a canvas 50 wide,
            // the last tile needs only columns 48 and 49.
            const bool whole = x == left && y == top && x1 == std::min(left + T, w) && y1 == std::min(top + T, h);
            if (whole && fx % T == 0 && fy % T == 0) {
                // The source tile holds exactly these pixels, where they lie on this tile.
                Block* from = source->tiles[static_cast<std::size_t>(fy / T) * source->cols + fx / T];
                // ORing onto black gives the source's own pixels, alpha being 0xFF on both sides,
                // so cmSrcPaint can share the block as well.
                if (mode == cmSrcCopy || !b) {
                    Share(b, from);
                    x = x1;
                    continue;
                }
                if (!from) {  // ORing black changes no opaque pixel
                    x = x1;
                    continue;
                }
            }
            Block* own = Own(b);
            for (int r = y; r < y1; ++r) {
                TPixel* to = own->px + (r - top) * T + (x - left);
                // The source row may cross a tile edge.
                for (int k = 0, n = x1 - x; k < n;) {
                    const int ax = fx + k, ay = fy + (r - y);
                    // From fx = 30, 24 pixels come in two pieces: 18 from column 6 of one tile,
                    // then 6 from the start of the next.
                    const int m = std::min(T - ax % T, n - k);
                    const TPixel* from = RowOf(source->At(ax, ay), ax % T, ay % T);
                    if (mode == cmSrcCopy)
                        std::memcpy(to + k, from, sizeof(TPixel) * static_cast<std::size_t>(m));
                    else
                        for (int i = 0; i < m; ++i)
                            to[k + i] |= from[i];
                    k += m;
                }
            }
            x = x1;
        }
        y = y1;
    }
}

void TCanvas::CopyRect(const TRect& dest, const TCanvas* source, const TRect& sourceRect, TCopyMode mode)
{
    // Work in 64 bits: callers may pass positions near the ends of the int range.
    long long dx = dest.Left, dy = dest.Top;
    long long cw = static_cast<long long>(dest.Right) - dest.Left;
    long long ch = static_cast<long long>(dest.Bottom) - dest.Top;
    // Only the top left corner of the source counts; the size is the destination's.
    long long sx = sourceRect.Left, sy = sourceRect.Top;
    const bool readsSource = mode != cmBlackness;
    if (readsSource && !source)
        return;

    // Cuts one axis to 0..limit and moves the other rectangle's start by the same amount, so
    // pixels keep their partners: dx = -10, sx = 0, cw = 30 becomes dx = 0, sx = 10, cw = 20. A
    // length of zero or less means nothing is left.
    auto clip = [&](long long& pos, long long& other, long long& len, long long limit) {
        if (pos < 0) {
            other -= pos;
            len += pos;
            pos = 0;
        }
        len = std::min(len, limit - pos);
    };
    clip(dx, sx, cw, w);
    clip(dy, sy, ch, h);
    if (readsSource) {
        // This can only shorten cw, or move dx up while shortening cw by as much, so the
        // destination stays within its limits.
        clip(sx, dx, cw, source->w);
        clip(sy, dy, ch, source->h);
    }
    if (cw <= 0 || ch <= 0)
        return;

    const int x = static_cast<int>(dx), y = static_cast<int>(dy), width = static_cast<int>(cw), rows = static_cast<int>(ch);
    const int fx = static_cast<int>(sx), fy = static_cast<int>(sy);
    if (!readsSource) {
        Blacken(x, y, width, rows);
    } else if (source == this && x < fx + width && fx < x + width && y < fy + rows && fy < y + rows) {
        // Overlapping within one canvas: the source as it was, by way of a picture of its own.
        TCanvas was;
        was.SetSize(width, rows);
        // On tile-aligned positions this shares blocks rather than copying pixels; a count above
        // one then makes Own copy a block before this canvas writes to it.
        was.Copy(0, 0, width, rows, this, fx, fy, cmSrcCopy);
        Copy(x, y, width, rows, &was, 0, 0, mode);
    } else {
        Copy(x, y, width, rows, source, fx, fy, mode);
    }
    // Runs after the pixels are in place and gets the clipped rectangle; a copy clipped away
    // entirely returns earlier and reports nothing.
    if (OnChange)
        OnChange(Rect(x, y, x + width, y + rows));
}
