// Script commands carried out on the main window, the same way for the driver and a demo.
#pragma once
#include "app/startup.h"
#include "demo/script.h"

// Start-up from the script's header in place of the settings file and the clock: its prefs
// over the defaults, its seed or, without one, the time.
TStartup HeaderStartup(const Script& script);

// Carries out one body command by calling the window's own handler, as the event would; a
// `tick` runs one tick whatever its count, a `shot` nothing.
void Perform(const Command& c);

