// A game's start: settings to geometry, the timer, the pictures, the map, the seed, the title
// screen. The window, the rules' tests and, through the window, the tools all start this way.
#pragma once
#include <functional>
#include <string>

#include "core/timer.h"
#include "draw/surfaces.h"
#include "settings/options.h"

// Where a start takes its settings and its seed from: the settings file and the clock in the
// program, a script's header in a demo and the replay driver, fixed ones in tests and tools.
struct TStartup {
    std::function<void()> loadPrefs;  // fills pref
    std::function<unsigned()> seed;   // for Srand
    // A size whose pictures do not fit is an error, not the default size: a demo shows the game
    // it holds or none.
    bool exactSize = false;
    // Once the title screen stands: what an earlier game of the run left that the next keeps (the
    // last cell edited, the Pause check mark), for a recording that starts after one. May be empty.
    std::function<void()> carried = nullptr;
};

struct TStart {
    TStartup from;
    // Called once WX, WY, SCX and SCY are set: the four pictures, the frame, background and
    // view sized to SCX x SCY, the sheet at its own size.
    std::function<TSurfaces()> surfaces;
    TTickTimer timer;
    TTell tell;
};

// Starts the game: pref loaded; WX and WY from pref's size, or the default size when the
// pictures of pref's size would not fit in the memory the process can have (pref keeps its
// size); the window's timer and message box as the rules' hooks; the timer's interval; the
// pictures; the map; the seed; the title screen. Returns what the player is to be told once the
// window shows (a size that did not fit), else "". Throws std::runtime_error for a size that
// does not fit under exactSize.
std::string StartGame(const TStart& start);

// The seed of a start without a fixed one.
unsigned SeedFromClock();
