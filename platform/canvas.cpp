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
    std::fill_n(px, n, clBlackPixel);
    w = width;
    h = height;
    mayNotBeBlack = TRect{};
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
    if (!readsSource) {
        const TRect& m = mayNotBeBlack;
        const long long x0 = std::max<long long>(dx, m.Left), x1 = std::min<long long>(dx + cw, m.Right);
        const long long y0 = std::max<long long>(dy, m.Top), y1 = std::min<long long>(dy + ch, m.Bottom);
        for (long long y = y0; x0 < x1 && y < y1; ++y)
            std::fill_n(Row(static_cast<int>(y)) + x0, x1 - x0, clBlackPixel);
        if (dx <= m.Left && dy <= m.Top && dx + cw >= m.Right && dy + ch >= m.Bottom)
            mayNotBeBlack = TRect{};
    } else {
        TRect& m = mayNotBeBlack;
        const TRect written = Rect(static_cast<int>(dx), static_cast<int>(dy), static_cast<int>(dx + cw), static_cast<int>(dy + ch));
        m = m.Left >= m.Right || m.Top >= m.Bottom
                ? written
                : Rect(std::min(m.Left, written.Left), std::min(m.Top, written.Top), std::max(m.Right, written.Right),
                       std::max(m.Bottom, written.Bottom));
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
