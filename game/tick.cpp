// The tick: guard, one branch by mode, then the frame onto the view.
#include <cstdio>
#include <cstring>

#include "app/form1.h"
#include "draw/changes.h"
#include "game/balls.h"
#include "game/diggers.h"
#include "game/score.h"
#include "game/state.h"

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

void TitleTick(TForm1& f)
{
    ComposeFrame();
    SpawnTitleBall();
    PassTitleBalls();
    char hs[24];
    std::snprintf(hs, sizeof hs, "HS-%d0", pref[0]);
    f.Prin((WX - static_cast<int>(std::strlen(hs))) / 2, 0, hs);
    f.Prin((WX - 10) / 2, 4, "Pebblorama");
    f.Prin((WX - 14) / 2, WY / 2, "Click to start");
    f.Prin((WX - 8) / 2, WY - 3, Credit);
}

// The frame is not recomposed: it keeps the last play frame with its game-over texts.
void OverTick(TForm1& f)
{
    if (die == 32)
        f.Prin((WX - 5) / 2, WY - 3, "Click");
    else
        ++die;
}

void PauseTick(TForm1& f) { f.Prin((WX - 5) / 2, WY / 2 + 2, "Pause"); }

void PlayTick(TForm1& f)
{
    ComposeFrame();
    SpawnBall();
    PassBalls();
    RandomItem();
    SpawnDigger();
    PassDiggers();
    Banner();
    f.PutSc();
    CheckOver();
    StepStyle();
}

}  // namespace

void TForm1::Timer1Timer(TObject*)
{
    if (intim)
        return;
    TickGuard guard;
    switch (mo) {
    case moTitle:
        TitleTick(*this);
        break;
    case moOver:
        OverTick(*this);
        break;
    case moPause:
        PauseTick(*this);
        break;
    default:
        PlayTick(*this);
        break;
    }
    PresentFrame();
}
