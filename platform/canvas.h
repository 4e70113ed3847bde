// Pixel surfaces and rectangle copies; plain memory, no toolkit.
#pragma once
#include <cstdint>
#include <cstddef>
#include <functional>
#include <vector>

enum TCopyMode { cmSrcCopy, cmSrcPaint, cmBlackness };

struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

inline TRect Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }

// 0xAARRGGBB with alpha always 0xFF, so a surface can be shown as-is.
using TPixel = std::uint32_t;
constexpr TPixel clBlackPixel = 0xFF000000u;

// A canvas is a grid of square tiles. A tile is black until drawn on, and a copy of whole,
// aligned tiles shares them instead of copying pixels; a shared tile is copied at its first
// write. The game's cells are tiles, so a field of a million cells costs a table of pointers
// until it is drawn in detail, and a whole-surface copy costs a pointer a cell.
class TCanvas {
public:
    static constexpr int Tile = 24;

    TCanvas() = default;
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // A black bitmap; throws std::bad_alloc when it cannot, and then keeps the old one.
    void SetSize(int width, int height);
    bool HasBitmap() const { return w > 0 && h > 0; }
    int Width() const { return w; }
    int Height() const { return h; }

    // Single pixels and rectangles, which must lie inside the canvas; buffers are row by row,
    // `stride` pixels from one row to the next.
    TPixel Pixel(int x, int y) const;
    void SetPixel(int x, int y, TPixel p);
    void Read(const TRect& r, TPixel* out, std::size_t stride) const;
    void Write(const TRect& r, const TPixel* in, std::size_t stride);
    // The whole picture, row by row.
    std::vector<TPixel> Pixels() const;
    // The pixels from (x, y) to the end of its tile's row or the canvas's edge, in place, and
    // their count in n: for reading a large canvas without copying it. Valid until the next change.
    const TPixel* Run(int x, int y, int& n) const;
    // Whether the two canvases hold the same pixels in r, which lies inside both.
    bool Same(const TCanvas* other, const TRect& r) const;

    // Copies source rectangle onto dest rectangle under the given mode (same size, no scaling).
    // cmBlackness ignores the source. Source and destination may be the same canvas. A canvas
    // keeps no mode: every copy names its own, so none depends on what an earlier one left.
    void CopyRect(const TRect& dest, const TCanvas* source, const TRect& sourceRect, TCopyMode mode);

    // Called after every change made through CopyRect with the rectangle written, so a view can
    // repaint that part.
    std::function<void(const TRect& changed)> OnChange;

    struct Block;

private:
    void Free();
    Block*& At(int x, int y) { return tiles[static_cast<std::size_t>(y / Tile) * cols + x / Tile]; }
    const Block* At(int x, int y) const { return tiles[static_cast<std::size_t>(y / Tile) * cols + x / Tile]; }
    // The tile's block, made this canvas's own: a black one for a black tile, a copy when shared.
    Block* Own(Block*& b);
    void Copy(int dx, int dy, int cw, int ch, const TCanvas* source, int sx, int sy, TCopyMode mode);
    void Blacken(int dx, int dy, int cw, int ch);

    int w = 0, h = 0;
    std::size_t cols = 0;
    std::vector<Block*> tiles;  // nullptr is a black tile
};
