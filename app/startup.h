// What the main window starts from: the settings record and the random seed.
#pragma once
#include "session/start.h"

// Fills pref (and, from the settings file, fi_ini, SettingsFolder and SettingsDefaults).
void SettingsFromFile();

// The program's own start-up: the settings file and the clock.
TStartup ProgramStartup();

// What the constructor takes, the program's own until main, the replay driver, a demo, the
// tools or the tests set another before they create the window.
extern TStartup Startup;
