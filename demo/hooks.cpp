#include "demo/hooks.h"

#include <cstdlib>

#include "demo/kept.h"
#include "demo/play.h"
#include "demo/record.h"
#include "demo/script.h"
#include "demo/steps.h"
#include "session/game.h"

namespace {
// An ordinary run with PEBBLORAMA_TRACE counts its steps as a recording does, so that the trace
// shows every state the player's game went through.
void Counted(const TInput& in, bool)
{
    if (in.kind != TInputKind::Quit)
        Stepped(InputName(in.kind));
}
constexpr TGameListener Traced{.applied = Counted};
}  // namespace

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
    StopListening(Traced);
    StopRecording();
    StopPlaying();
    StopKeeping();
    ForgetWatching();
    ForgetSteps();
}

void DemoStart(const TDemoWindow& window)
{
    const char* trace = std::getenv("PEBBLORAMA_TRACE");
    if (!Recording() && !Playing()) {
        if (!trace || !*trace)
            return;
        Listen(Traced);
    }
    StepsStart();
    if (Playing())
        StartPlaying(window);
}
