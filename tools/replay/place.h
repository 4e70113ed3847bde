// Where the replay driver plays a script: on plain canvases, the rules alone (pebblorama-replay,
// built with or without Qt), or in the real main window offscreen (pebblorama-replay-window,
// which the window's tests hold to the first).
#pragma once
#include "session/start.h"

// Starts the game from `from`; throws when it cannot start.
void StartPlace(int argc, char** argv, const TStartup& from);
// Takes down what StartPlace made; nothing is saved.
void EndPlace();
