// New game: a walled playfield, the first tubes and the "Start" banner.
#include "field/new_game.h"

#include <iterator>

#include "core/random.h"
#include "core/state.h"
#include "draw/draw.h"
#include "draw/sheet.h"
#include "draw/surfaces.h"
#include "game/banner.h"
#include "game/tubes.h"
#include "settings/prefs.h"

void Shoki()
{
    for (int i = 0; i < BallSlots; ++i)
        t[i] = bkNone;
    for (int i = 0; i < DiggerSlots; ++i)
        d[i] = 0;
    for (int i = 0; i < TubeSlots; ++i)
        ii[i] = 0;
    tl = 0;
    ik = 0;
    die = 0;
    PatBlt(Surfaces.frame, 0, 0, SCX, SCY);
    PatBlt(Surfaces.background, 0, 0, SCX, SCY);
    Restyle(0);
    for (int row = 0; row < WY; ++row) {
        TCellCode* line = g1 + row * WX;
        line[0] = ccWall;
        for (int col = 1; col < WX - 1; ++col) {
            if (row < 2) {
                line[col] = ccEmpty;
            } else if (row == 2) {
                const int r = Rand() % 3;
                line[col] = r == 0 ? ccEmpty : ccBrick;
            } else {
                const int r = Rand() % static_cast<int>(std::size(FillTable));
                line[col] = FillTable[r];
            }
        }
        line[WX - 1] = ccWall;
    }
    DrawMap();
    // A settings file may hold any count; more than eight calls only use up draws.
    const int n = UsedTubes(pref[prTubes]);
    for (int i = 0; i < n; ++i)
        SetTutu();
    PostBanner("Start");
    macht = 0;
    mo = moPlay;
    PutSc();
}
