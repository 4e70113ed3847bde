#include "demo/hooks.h"

#include "demo/play.h"
#include "demo/record.h"
#include "demo/steps.h"

THandlerResolver DemoHandlers(THandlerResolver bound)
{
    if (!Recording() && !Playing())
        return bound;
    return [bound](const std::string& name) {
        TBoundHandler h = bound(name);
        if (std::holds_alternative<std::monostate>(h))
            return h;
        return Recording() ? Recorded(name, std::move(h)) : Played(name, std::move(h));
    };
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

void DemoStart()
{
    if (!Recording() && !Playing())
        return;
    StepsStart();
    if (Playing())
        StartPlaying();
}
