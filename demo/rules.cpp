/*
 * Ties each handler name to what a recording writes and what playback does, and looks a row up by
 * name. The two choices are independent: Timer1Timer records ticks and plays steps, while
 * Quit1Click records nothing and stays live.
 */
#include "demo/rules.h"

#include <cstring>
#include <stdexcept>

const TDemoRule DemoRules[10] = {
    {"Timer1Timer", TRecordAs::Tick, TPlayAs::Plays},
    {"FormClose", TRecordAs::End, TPlayAs::Ignored},
    {"Reset1Click", TRecordAs::Reset, TPlayAs::Ignored},
    {"Option1Click", TRecordAs::Prefs, TPlayAs::Ignored},
    {"Quit1Click", TRecordAs::Nothing, TPlayAs::Live},
    {"Pause1Click", TRecordAs::Pause, TPlayAs::Ignored},
    // Help changes nothing of the game, and the game stands still while it is open.
    {"HowToPlay1Click", TRecordAs::Nothing, TPlayAs::Live},
    {"About1Click", TRecordAs::Nothing, TPlayAs::Live},
    {"PaintBox1MouseDown", TRecordAs::Down, TPlayAs::Ignored},
    {"PaintBox1MouseMove", TRecordAs::Move, TPlayAs::Ignored},
};

const TDemoRule& DemoRule(const std::string& handler)
{
    // The std::string comparison matches text, not pointers, and is case-sensitive.
    for (const TDemoRule& r : DemoRules)
        if (handler == r.handler)
            return r;
    throw std::logic_error("the demo has no rule for the handler " + handler);
}
