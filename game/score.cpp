// Random items, the banner, the end of a game and the brick style that follows the score.
#include "game/score.h"

#include <cstdio>
#include <cstring>

#include "draw/draw.h"
#include "draw/sheet.h"
#include "field/tubes.h"
#include "game/random.h"
#include "game/state.h"

namespace {
int Len(const char* s) { return static_cast<int>(std::strlen(s)); }
}  // namespace

void RandomItem()
{
    const int r = Rand() % 40;
    if (r == 0)
        SetItem(ccEmpty);
}

void Banner()
{
    if (me == 0)
        return;
    --me;
    Prin((WX - Len(mes)) / 2, WY / 2, mes);
}

void CheckOver()
{
    if (pw != 0)
        return;
    if (sc > pref[0])
        pref[0] = sc;  // an equal score leaves the record alone
    Prin((WX - 9) / 2, WY / 2 - 1, "Game Over");
    char line[24];
    std::snprintf(line, sizeof line, "HS-%d0", pref[0]);
    Prin((WX - Len(line)) / 2, WY / 2 + 1, line);
    mo = moOver;
}

void StepStyle()
{
    if (sc <= up)
        return;
    up += 200;
    if (++upc == 16)
        upc = 0;
    Restyle(upc);
    // Armour and walls keep their look; only bricks follow the style.
    for (int row = 0; row < WY; ++row)
        for (int col = 0; col < WX; ++col)
            if (g1[col + row * WX] == ccBrick)
                PaintCell(Cell * col, Cell * row, ccBrick);
}
