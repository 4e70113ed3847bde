// How each handler of the main window takes part in a demo: what a recording writes when it
// runs, and what it does while a recording plays. Every handler of Form1Handlers has a row.
#pragma once
#include <string>

enum class TRecordAs {
    Nothing,  // not recorded
    Tick,     // "tick", runs of them counted up in one line
    Down,     // "down X Y BUTTON"
    Move,     // "move X Y left|none"
    Reset,    // "reset"
    Pause,    // "pause"
    Prefs,    // a "pref" line for each setting a confirmed dialog stored
    End,      // the final state as a comment; the file is closed
};

enum class TPlayAs {
    Live,     // runs as without a demo
    Ignored,  // does nothing: a closing window then saves no settings
    Plays,    // plays the recording's next steps
};

struct TDemoRule {
    const char* handler;  // as Form1Handlers names it
    TRecordAs record;
    TPlayAs play;
};

extern const TDemoRule DemoRules[10];

// The row for the handler of that name; throws std::logic_error for a name without one.
const TDemoRule& DemoRule(const std::string& handler);
