// Script commands carried out on the main window, the same way for the driver and a demo.
#pragma once
#include "demo/script.h"

// Start-up takes the script's header in place of the settings file and the clock: its prefs
// over the defaults, its seed or, without one, the time. The script must outlive start-up.
void StartFromHeader(const Script& script);

// Carries out one body command by calling the window's own handler, as the event would; a
// `tick` runs one tick whatever its count, a `shot` nothing.
void Perform(const Command& c);

// For tests: called before each command Perform carries out; may throw as a handler would.
// Null in the program.
extern void (*PerformFault)(const Command& c);
