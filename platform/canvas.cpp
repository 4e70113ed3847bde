#include "platform/canvas.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

namespace {
constexpr std::size_t HugePage = std::size_t{2} << 20;
// The width of most copies: the game's cells are this many pixels wide.
constexpr int CellWidth = 24;
}

TCanvas::~TCanvas() { Free(); }

void TCanvas::Free()
{
    if (mapped)
        munmap(base, mapped);
    else
        ::operator delete(base);
    px = nullptr;
    base = nullptr;
    mapped = 0;
    w = h = 0;
}

void TCanvas::SetSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (n > (SIZE_MAX - HugePage) / sizeof(TPixel))
        throw std::bad_alloc();
    const std::size_t bytes = n * sizeof(TPixel);
    // The new bitmap first: when it cannot be had, the canvas keeps the old one.
    void* block = nullptr;
    std::size_t length = 0;
    TPixel* pixels = nullptr;
    if (bytes >= HugePage) {
        // A cell's rows lie a scanline apart: on a large field each row would be a page of its
        // own and a TLB miss. Huge pages, where the kernel grants them, keep a cell on one page.
        length = bytes + HugePage;
        block = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED)
            throw std::bad_alloc();
        const auto at = (reinterpret_cast<std::uintptr_t>(block) + HugePage - 1) & ~(HugePage - 1);
        pixels = reinterpret_cast<TPixel*>(at);
        madvise(pixels, bytes, MADV_HUGEPAGE);
    } else if (n > 0) {
        block = ::operator new(bytes);
        pixels = static_cast<TPixel*>(block);
    }
    Free();
    base = block;
    mapped = length;
    px = pixels;
    w = width;
    h = height;
    held = TRect{};
    holdsAll = n == 0;
}

namespace {
bool Empty(const TRect& r) { return r.Left >= r.Right || r.Top >= r.Bottom; }
bool Covers(const TRect& a, const TRect& b)
{
    return Empty(b) || (a.Left <= b.Left && a.Top <= b.Top && a.Right >= b.Right && a.Bottom >= b.Bottom);
}
TRect Union(const TRect& a, const TRect& b)
{
    if (Empty(a))
        return b;
    return Rect(std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                std::max(a.Bottom, b.Bottom));
}
}  // namespace

// What is held stays one rectangle: the parts it gains around the old one are blackened, but
// for one that r covers and overwrites anyway.
void TCanvas::Extend(const TRect& r, bool overwritten)
{
    if (Covers(held, r))
        return;
    const TRect to = Union(held, r);
    const TRect skip = overwritten ? r : TRect{};
    auto black = [&](const TRect& part) {
        if (Empty(part) || (!Empty(skip) && Covers(skip, part)))
            return;
        for (int y = part.Top; y < part.Bottom; ++y)
            std::fill_n(Row(y) + part.Left, part.Right - part.Left, clBlackPixel);
    };
    if (Empty(held)) {
        black(to);
    } else {
        black(Rect(to.Left, to.Top, to.Right, held.Top));
        black(Rect(to.Left, held.Bottom, to.Right, to.Bottom));
        black(Rect(to.Left, held.Top, held.Left, held.Bottom));
        black(Rect(held.Right, held.Top, to.Right, held.Bottom));
    }
    held = to;
    holdsAll = Covers(held, Rect(0, 0, w, h));
}

void TCanvas::HoldAll() const
{
    const_cast<TCanvas*>(this)->Extend(Rect(0, 0, w, h), false);
}

void TCanvas::CopyRect(const TRect& dest, const TCanvas* source, const TRect& sourceRect, TCopyMode mode)
{
    // Work in 64 bits: callers may pass positions near the ends of the int range.
    long long dx = dest.Left, dy = dest.Top;
    long long cw = static_cast<long long>(dest.Right) - dest.Left;
    long long ch = static_cast<long long>(dest.Bottom) - dest.Top;
    long long sx = sourceRect.Left, sy = sourceRect.Top;
    const bool readsSource = mode != cmBlackness;
    if (readsSource && !source)
        return;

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
        clip(sx, dx, cw, source->w);
        clip(sy, dy, ch, source->h);
    }
    if (cw <= 0 || ch <= 0)
        return;

    const int width = static_cast<int>(cw);
    const int rows = static_cast<int>(ch);
    const TRect written = Rect(static_cast<int>(dx), static_cast<int>(dy), static_cast<int>(dx + cw), static_cast<int>(dy + ch));
    if (!readsSource) {
        // Outside what is held every pixel is black already; all that is held, blackened, is
        // let go without a write.
        if (Covers(written, held)) {
            held = TRect{};
            holdsAll = w == 0 || h == 0;
        } else {
            const long long x0 = std::max<long long>(dx, held.Left), x1 = std::min<long long>(dx + cw, held.Right);
            const long long y0 = std::max<long long>(dy, held.Top), y1 = std::min<long long>(dy + ch, held.Bottom);
            for (long long y = y0; x0 < x1 && y < y1; ++y)
                std::fill_n(Row(static_cast<int>(y)) + x0, x1 - x0, clBlackPixel);
        }
    } else {
        const TRect read = Rect(static_cast<int>(sx), static_cast<int>(sy), static_cast<int>(sx + cw), static_cast<int>(sy + ch));
        if (!Covers(source->held, read))
            source->HoldAll();
        Extend(written, mode == cmSrcCopy);
        // Within one canvas, walk rows against the direction of the shift so no row is read
        // after it was written.
        const bool upward = source == this && dy > sy;
        for (int i = 0; i < rows; ++i) {
            const int r = upward ? rows - 1 - i : i;
            TPixel* to = Row(static_cast<int>(dy) + r) + dx;
            const TPixel* from = source->Row(static_cast<int>(sy) + r) + sx;
            if (mode == cmSrcCopy && width == CellWidth && source != this) {
                // One cell wide, as most copies are: a fixed size the compiler copies inline.
                std::memcpy(to, from, sizeof(TPixel) * CellWidth);
            } else if (mode == cmSrcCopy) {
                std::memmove(to, from, sizeof(TPixel) * static_cast<std::size_t>(width));
            } else if (source == this && to > from) {
                for (int k = width - 1; k >= 0; --k)
                    to[k] |= from[k];
            } else {
                for (int k = 0; k < width; ++k)
                    to[k] |= from[k];
            }
        }
    }
    if (OnChange)
        OnChange(Rect(static_cast<int>(dx), static_cast<int>(dy), static_cast<int>(dx) + width, static_cast<int>(dy) + rows));
}
