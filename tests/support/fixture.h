// Builds the real main window offscreen, with settings and seed given by the test, and puts
// everything back before each test.
#pragma once
#include <array>
#include <cstdint>

#include "app/form1.h"
#include "game/state.h"

using Prefs = std::array<std::int32_t, 5>;
constexpr Prefs DefaultTestPrefs = {0, 100, 24, 20, 5};

// Constructs Form1 (and FrmOption) as start-up does, but with these settings instead of the
// file's and this seed instead of the clock.
void MakeForm(unsigned seed = 1, Prefs prefs = DefaultTestPrefs);

// The process as it was before the first test: no windows (with them go the sheet and the
// surfaces), every global of the game state zero, the map freed, the start-up and every seam
// as the program has them, no recording or demo, the random generator unseeded. Runs before
// every test.
void ResetWorld();

// Reads one pixel of a canvas as 0xRRGGBB.
std::uint32_t Rgb(TCanvas* c, int x, int y);
