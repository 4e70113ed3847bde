// The title screen: a random scatter of bricks for the title balls to roll over.
#include "field/title.h"

#include "core/random.h"
#include "core/state.h"
#include "core/timer.h"
#include "draw/draw.h"
#include "draw/sheet.h"
#include "draw/surfaces.h"

void Title()
{
    PatBlt(Surfaces.frame, 0, 0, SCX, SCY);
    for (int i = 0; i < BallSlots; ++i)
        t[i] = bkNone;
    for (int row = 0; row < WY; ++row) {
        g1[row * WX] = ccEmpty;
        for (int col = 1; col < WX - 1; ++col) {
            // Row 0 draws too, and throws the value away.
            const int r = Rand() % 4;
            g1[row * WX + col] = r == 0 && row != 0 ? ccBrick : ccEmpty;
        }
        g1[row * WX + WX - 1] = ccEmpty;
    }
    // No restyle here: the title screen shows the last game's brick style on purpose.
    DrawMap();
    mo = moTitle;
    lv = 0;
    sc = 0;
    pw = 100;
    up = 99;
    upc = 0;
    tl = 0;
    EnableTicks(true);
}
