/*
 * Passes tick requests on to the callbacks held in TickTimer.
 */
#include "core/timer.h"

TTickTimer TickTimer;

void EnableTicks(bool on)
{
    if (TickTimer.enable)
        TickTimer.enable(on);
}

void SetTickInterval(int ms)
{
    if (TickTimer.interval)
        TickTimer.interval(ms);
}
