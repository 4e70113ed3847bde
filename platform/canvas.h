// Pixel surfaces and rectangle copies; plain memory, no toolkit.
#pragma once
#include <cstdint>
#include <functional>

enum TCopyMode { cmSrcCopy, cmSrcPaint, cmBlackness };

struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

inline TRect Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }

// 0xAARRGGBB with alpha always 0xFF, so a surface can be shown as-is.
using TPixel = std::uint32_t;
constexpr TPixel clBlackPixel = 0xFF000000u;

// A canvas owns a 32-bit pixel buffer once it has a size; copies are clipped to both surfaces.
class TCanvas {
public:
    TCanvas() = default;
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // Allocates a black bitmap; throws std::bad_alloc when it cannot.
    void SetSize(int width, int height);
    bool HasBitmap() const { return px != nullptr; }
    int Width() const { return w; }
    int Height() const { return h; }

    TPixel* Scanline(int y)
    {
        Hold();
        return Row(y);
    }
    const TPixel* Scanline(int y) const
    {
        Hold();
        return Row(y);
    }
    TPixel Pixel(int x, int y) const
    {
        Hold();
        return Row(y)[x];
    }
    void SetPixel(int x, int y, TPixel p) { Scanline(y)[x] = p; }

    // Copies source rectangle onto dest rectangle under the given mode (same size, no scaling).
    // cmBlackness ignores the source. Source and destination may be the same canvas. A canvas
    // keeps no mode: every copy names its own, so none depends on what an earlier one left.
    void CopyRect(const TRect& dest, const TCanvas* source, const TRect& sourceRect, TCopyMode mode);

    // Called after every change made through CopyRect with the rectangle written, so a view can
    // repaint that part.
    std::function<void(const TRect& changed)> OnChange;

private:
    void Free();
    TPixel* Row(int y) const { return px + static_cast<std::size_t>(y) * w; }
    // Makes the memory hold every pixel, for whoever reads or writes it directly.
    void Hold() const
    {
        if (!holdsAll)
            HoldAll();
    }
    void HoldAll() const;
    // Grows `held` to take in r before r is written; `overwritten` when every pixel of r will be.
    void Extend(const TRect& r, bool overwritten);

    int w = 0, h = 0;
    TPixel* px = nullptr;
    // Where px came from: a mapping of `mapped` bytes at `base`, or the heap when that is 0.
    void* base = nullptr;
    std::size_t mapped = 0;
    // The memory holds the pixels inside `held`; every pixel outside it is black, whatever the
    // memory there holds. A new bitmap holds nothing and blackening all that is held empties
    // it, so a surface of gigabytes is not written, nor its pages faulted in, before it is
    // drawn on: the first title screen neither fills a new frame twice nor the view at all
    // before the window shows.
    mutable TRect held;
    mutable bool holdsAll = true;
};
