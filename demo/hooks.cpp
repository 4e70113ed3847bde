#include "demo/hooks.h"

#include "demo/play.h"
#include "demo/record.h"
#include "demo/steps.h"

void Feed(const TInput& in)
{
    if (Playing()) {
        if (in.kind == TInputKind::Tick)
            PlayOn();
        return;
    }
    if (Recording())
        ApplyRecorded(in);
    else
        Apply(in);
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
