// Where a demo meets the main window: the player's input, the start-up, and the moment the
// windows stand.
#pragma once
#include <vector>

#include "platform/forms.h"
#include "session/input.h"
#include "session/start.h"

// What a demo plays on; the window fills it.
struct TDemoWindow {
    TForm* form = nullptr;            // its caption names the demo; closing it ends the program
    TTimer* timer = nullptr;          // paces the demo
    std::vector<TMenuItem*> ignored;  // the commands a demo ignores, greyed out while it plays
};

// The one way the window hands the player's input to the game: to the game's owner (Play,
// session/game.h), which the recording and the keeping of games listen to. While a demo plays,
// a tick plays the demo's next commands instead and every other input does nothing: a closing
// window then saves no settings.
void Feed(const TInput& in);

// The start-up a recording or a demo makes of the one given; the one given otherwise.
TStartup DemoStartup(TStartup given);

// Once both windows are built, before the event loop.
void DemoStart(const TDemoWindow& window);

// Once the event loop has ended: a recording goes in place.
void DemoEnd();

// Ends a recording or a demo and forgets it, as before start-up: for tests, which start many
// in one process.
void ForgetDemo();
