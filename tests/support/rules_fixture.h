// The game without its window, for the rules' tests: the four pictures are plain canvases, the
// sheet is drawn from its art, the timer is two fields. No Qt.
#pragma once
#include <array>
#include <cstdint>

#include "core/state.h"
#include "platform/canvas.h"

using Prefs = std::array<std::int32_t, PrefCount>;
constexpr Prefs DefaultTestPrefs = DefaultPrefValues;

// What pref holds now.
Prefs PrefsNow();

// What the rules last asked of the timer.
struct TTestTimer {
    bool enabled = false;
    int interval = 0;
};
extern TTestTimer TestTimer;

// Starts the game as the window's construction does (StartGame), with these settings and this
// seed, on plain canvases.
void MakeGame(unsigned seed = 1, Prefs prefs = DefaultTestPrefs);
// The same from a start-up of the game's own, such as a script's header.
struct TStartup;
void MakeGame(const TStartup& from);

// The rules' part of the process as it was before the first test: no pictures, every global of
// the game state zero, the map freed, every seam as the program has it, the random generator
// seeded with 1.
void ResetRules();

// Reads one pixel of a canvas as 0xRRGGBB.
std::uint32_t Rgb(TCanvas* c, int x, int y);
