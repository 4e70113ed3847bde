// What the main window starts from: the settings record and the random seed.
#pragma once
#include <functional>

// Fills pref (and, from the settings file, fi_ini, SettingsFolder and SettingsDefaults).
void SettingsFromFile();
unsigned SeedFromClock();

// As built by default, the program's start: the settings file and the clock. The replay
// driver, a demo, the tools and the tests build their own.
struct TStartup {
    std::function<void()> loadPrefs = SettingsFromFile;
    std::function<unsigned()> seed = SeedFromClock;
};

// What the constructor takes; main sets it before it creates the window.
extern TStartup Startup;
