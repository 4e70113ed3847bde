// The tick: guard, one branch by mode, then the frame onto the view.
#include "game/tick.h"

#include <cstdio>
#include <cstring>

#include "core/state.h"
#include "draw/changes.h"
#include "draw/draw.h"
#include "game/balls.h"
#include "game/banner.h"
#include "game/diggers.h"
#include "game/items.h"
#include "game/over.h"
#include "game/style.h"

namespace {

// A tick that throws must not leave intim set, or every later tick would return at once.
struct TickGuard {
    TickGuard() { intim = 1; }
    ~TickGuard() { intim = 0; }
    TickGuard(const TickGuard&) = delete;
    TickGuard& operator=(const TickGuard&) = delete;
};

const char Credit[] = "(c) 2026";  // exactly 8 characters: the centring assumes it
static_assert(sizeof Credit - 1 == 8);

void TitleTick()
{
    ComposeFrame();
    SpawnTitleBall();
    PassTitleBalls();
    char hs[24];
    std::snprintf(hs, sizeof hs, "HS-%d0", pref[prHighScore]);
    Prin((WX - static_cast<int>(std::strlen(hs))) / 2, 0, hs);
    Prin((WX - 10) / 2, 4, "Pebblorama");
    Prin((WX - 14) / 2, WY / 2, "Click to start");
    Prin((WX - 8) / 2, WY - 3, Credit);
}

// The frame is not recomposed: it keeps the last play frame with its game-over texts.
void OverTick()
{
    if (die == OverWait)
        Prin((WX - 5) / 2, WY - 3, "Click");
    else
        ++die;
}

void PauseTick() { Prin((WX - 5) / 2, WY / 2 + 2, "Pause"); }

void PlayTick()
{
    ComposeFrame();
    SpawnBall();
    PassBalls();
    RandomItem();
    SpawnDigger();
    PassDiggers();
    Banner();
    PutSc();
    CheckOver();
    StepStyle();
}

}  // namespace

void Tick()
{
    if (intim)
        return;
    TickGuard guard;
    switch (mo) {
    case moTitle:
        TitleTick();
        break;
    case moOver:
        OverTick();
        break;
    case moPause:
        PauseTick();
        break;
    default:
        PlayTick();
        break;
    }
    PresentFrame();
}
