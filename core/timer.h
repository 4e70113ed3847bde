// The timer that drives the tick, as the rules reach it: the window points these at its own.
#pragma once
#include <functional>

struct TTickTimer {
    std::function<void(bool on)> enable;
    std::function<void(int ms)> interval;
};

extern TTickTimer TickTimer;

// Each does nothing while no window has set its part.
void EnableTicks(bool on);
void SetTickInterval(int ms);
