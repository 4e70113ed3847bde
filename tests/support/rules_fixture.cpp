/*
 * Runs the game on canvases in memory, with no window. MakeGame fills a TStart with callbacks that
 * create the pictures, load the sheet and note the timer requests in TestTimer, then hands it to
 * StartGame. The canvases belong to the pictures array, and the game gets plain pointers to them,
 * so they have to stay until ResetRules or the next start replaces them.
 */
#include "tests/support/rules_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/random.h"
#include "core/seams.h"
#include "core/state_list.h"
#include "core/timer.h"
#include "draw/draw.h"
#include "draw/surfaces.h"
#include "session/game.h"
#include "session/start.h"
#include "settings/options.h"
#include "settings/prefs.h"
#include "tools/sheetgen/art.h"

Prefs PrefsNow()
{
    Prefs p;
    std::copy(pref, pref + PrefCount, p.begin());
    return p;
}

TTestTimer TestTimer;

namespace {
std::unique_ptr<TCanvas> pictures[4];  // frame, background, sheet, view

// The sheet as the window loads it: the committed sheet is what its art makes (sheet_art).
const std::vector<TPixel>& SheetPixels()
{
    // Composed once per process, at the first game, and shared by the later ones.
    static const std::vector<TPixel> pixels = [] {
        const sheetgen::Sheet s = sheetgen::ComposeDir(std::string(PEBBLORAMA_SOURCE_DIR) + "/assets/art");
        std::vector<TPixel> p(static_cast<std::size_t>(sheetgen::Width) * sheetgen::Height);
        for (int y = 0; y < sheetgen::Height; ++y)
            for (int x = 0; x < sheetgen::Width; ++x) {
                const auto rgb = s.Pixel(x, y);
                // Rows follow one another without gaps, and red is the highest colour byte: (200,
                // 77, 0) gives 0xC84D00 over clBlackPixel.
                p[static_cast<std::size_t>(y) * sheetgen::Width + x] =
                    clBlackPixel | TPixel{rgb[0]} << 16 | TPixel{rgb[1]} << 8 | TPixel{rgb[2]};
            }
        return p;
    }();
    return pixels;
}

// The visitor ResetRules passes over the game state. Tables arrive by reference to the array, so
// sizeof covers the whole table; taken as pointers, only the first few bytes would be cleared.
struct Zero {
    template <class T>
    void Value(const char*, T& x) { x = T{}; }
    template <class T>
    void Text(const char*, T& x) { std::memset(x, 0, sizeof x); }
    template <class T>
    void List(const char*, T& x) { std::memset(x, 0, sizeof x); }
    template <class... T>
    void Table(const char*, T&... cols) { (std::memset(cols, 0, sizeof cols), ...); }
    void Cells(const char*, TCellCode*, std::size_t) { FreeMap(); }
    void Kept(const char*, std::string& s) { s.clear(); }
    template <class T>
    void Kept(const char*, T& x) { x = T{}; }
};
}  // namespace

void ResetRules()
{
    // Emptied before the canvases are destroyed, so that it does not keep pointers to freed
    // pictures.
    Surfaces = {};
    TickTimer = {};
    TellPlayer = {};
    TestTimer = {};
    TextWritten = {};
    for (auto& p : pictures)
        p.reset();
    VisitState(Zero{});
    GameLife = {};
    Seams = {};
    Srand(1);
}

void MakeGame(unsigned seed, Prefs prefs)
{
    TStartup from;
    // Takes the place of reading settings: the given values are copied straight into pref.
    from.loadPrefs = [prefs] {
        for (int i = 0; i < PrefCount; ++i)
            pref[i] = prefs[static_cast<std::size_t>(i)];
    };
    from.seed = [seed] { return seed; };
    MakeGame(from);
}

void MakeGame(const TStartup& from)
{
    TStart start;
    start.from = from;
    start.surfaces = [] {
        // New canvases for each start, so no pixel of an earlier game shows through.
        for (auto& p : pictures)
            p = std::make_unique<TCanvas>();
        pictures[0]->SetSize(SCX, SCY);
        pictures[1]->SetSize(SCX, SCY);
        pictures[3]->SetSize(SCX, SCY);
        const std::vector<TPixel>& sheet = SheetPixels();
        pictures[2]->SetSize(sheetgen::Width, sheetgen::Height);
        pictures[2]->Write(Rect(0, 0, sheetgen::Width, sheetgen::Height), sheet.data(), sheetgen::Width);
        return TSurfaces{pictures[0].get(), pictures[1].get(), pictures[2].get(), pictures[3].get()};
    };
    start.timer = {[](bool on) { TestTimer.enabled = on; }, [](int ms) { TestTimer.interval = ms; }};
    // StartGame answers with a message, empty on success. A failure marks the test as failed but
    // does not stop it.
    if (const std::string told = StartGame(start); !told.empty())
        ADD_FAILURE() << told;
}

std::uint32_t Rgb(TCanvas* c, int x, int y) { return c->Pixel(x, y) & 0xFFFFFFu; }
