/*
 * Saves the frame, background, view and sheet surfaces as one PNG each. Save reads a canvas row by
 * row into a single reused buffer and unpacks it into the bytes WritePng asks for.
 */
#include "tools/replay/shots.h"

#include <algorithm>
#include <vector>

#include "core/state.h"
#include "draw/surfaces.h"
#include "platform/canvas.h"
#include "tools/replay/png.h"

namespace {

bool Save(const TCanvas* c, const std::string& path, std::string& error)
{
    bool written = false;
    if (c && c->HasBitmap()) {
        std::vector<TPixel> pixels(static_cast<std::size_t>(c->Width()));
        // Red sits in bits 16 to 23, green and blue below: 0x102030 goes out as 10 20 30.
        written = WritePng(path, c->Width(), c->Height(), [&](int y, std::uint8_t* rgb) {
            c->Read(Rect(0, y, c->Width(), y + 1), pixels.data(), pixels.size());
            for (const TPixel p : pixels) {
                *rgb++ = static_cast<std::uint8_t>(p >> 16);
                *rgb++ = static_cast<std::uint8_t>(p >> 8);
                *rgb++ = static_cast<std::uint8_t>(p);
            }
        });
    } else if (c && c == Surfaces.view) {
        // Its bitmap is made at the first presentation; the window shows black until then.
        written = WritePng(path, SCX, SCY, [](int, std::uint8_t* rgb) { std::fill_n(rgb, 3 * static_cast<std::size_t>(SCX), 0); });
    }
    // A null canvas, or one other than the view without a bitmap, ends here too.
    if (!written)
        error = "cannot write " + path;
    return written;
}

}  // namespace

bool WriteShots(const std::string& dir, const std::string& name, std::string& error)
{
    const std::string base = (dir.empty() ? std::string(".") : dir) + "/" + name;
    // The first failure stops the chain; pictures already written stay.
    return Save(Surfaces.frame, base + "-frame.png", error) && Save(Surfaces.background, base + "-background.png", error) &&
           Save(Surfaces.view, base + "-view.png", error) && Save(Surfaces.sheet, base + "-sheet.png", error);
}
