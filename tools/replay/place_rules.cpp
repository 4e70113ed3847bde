// The driver on the rules alone.
#include <cstdio>

#include "tools/replay/headless.h"
#include "tools/replay/place.h"

void StartPlace(int, char**, const TStartup& from)
{
    // Nobody can click a message box away here: its text goes to stderr, as the window's does offscreen.
    StartHeadless(from, [](const std::string& text) { std::fprintf(stderr, "message: %s\n", text.c_str()); });
}

void EndPlace() { StopHeadless(); }
