#include "demo/hooks.h"

#include "demo/kept.h"
#include "demo/play.h"
#include "demo/record.h"
#include "demo/steps.h"
#include "session/game.h"

void Feed(const TInput& in)
{
    // The close saves the player's settings, not the watched game's.
    if (Watching() && in.kind == TInputKind::Quit)
        StopWatching();
    if (Playing()) {
        if (in.kind == TInputKind::Tick)
            PlayOn();
        return;
    }
    Play(in);
}

TStartup DemoStartup(TStartup given)
{
    if (Recording())
        return RecordedStartup(std::move(given));
    if (Playing())
        return PlayedStartup();
    return given;
}

void DemoEnd() { FinishRecording(); }

void ForgetDemo()
{
    StopRecording();
    StopPlaying();
    StopKeeping();
    ForgetWatching();
    ForgetSteps();
}

void DemoStart(const TDemoWindow& window)
{
    if (!Recording() && !Playing())
        return;
    StepsStart();
    if (Playing())
        StartPlaying(window);
}
