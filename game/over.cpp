// The end of a game: the high score and the game-over texts.
#include "game/over.h"

#include <cstdio>
#include <cstring>

#include "core/state.h"
#include "draw/draw.h"

namespace {
int Len(const char* s) { return static_cast<int>(std::strlen(s)); }
}  // namespace

void CheckOver()
{
    if (pw != 0)
        return;
    if (sc > pref[prHighScore])
        pref[prHighScore] = sc;  // an equal score leaves the record alone
    Prin((WX - 9) / 2, WY / 2 - 1, "Game Over");
    char line[24];
    std::snprintf(line, sizeof line, "HS-%d0", pref[prHighScore]);
    Prin((WX - Len(line)) / 2, WY / 2 + 1, line);
    mo = moOver;
}
