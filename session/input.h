// A player's input as a value: the window builds one from each event, a recording writes them
// down, a demo and the replay driver read them back, and Apply is the one way into the rules.
#pragma once
#include <cstdint>

#include "settings/options.h"

enum class TInputKind : std::uint8_t {
    Tick,     // the timer fired
    Down,     // a press on the view
    Move,     // a move over the view
    Reset,    // back to the title screen
    Pause,    // pause or resume
    Options,  // what the options dialog's OK confirmed, or what it stored as a recording holds it
    Pref,     // one setting, as a recording replays a confirmed dialog
    Seed,     // the random generator seeded again
    Quit,     // the window closes
};

enum TPointerButton : std::uint8_t { pbLeft, pbRight, pbMiddle };

struct TInput {
    TInputKind kind = TInputKind::Tick;
    int x = 0, y = 0;                // Down, Move: a pixel of the view, which may lie outside it
    TPointerButton button = pbLeft;  // Down: the button pressed
    bool left = false;               // Move: the left button is held
    TOptionValues options{};         // Options
    bool stored = false;             // Options: the values OK stored, applied as they are
    int index = 0;                   // Pref: which of pref
    std::int32_t value = 0;          // Pref: its value
    std::uint32_t seed = 0;          // Seed

    static TInput Tick() { return {}; }
    static TInput Down(int px, int py, TPointerButton b)
    {
        return {.kind = TInputKind::Down, .x = px, .y = py, .button = b};
    }
    static TInput Move(int px, int py, bool held) { return {.kind = TInputKind::Move, .x = px, .y = py, .left = held}; }
    static TInput Reset() { return {.kind = TInputKind::Reset}; }
    static TInput Pause() { return {.kind = TInputKind::Pause}; }
    static TInput Options(const TOptionValues& v) { return {.kind = TInputKind::Options, .options = v}; }
    // What a confirmed dialog stored, checked already: a recording's `options` line.
    static TInput Stored(const TOptionValues& v) { return {.kind = TInputKind::Options, .options = v, .stored = true}; }
    static TInput Pref(int i, std::int32_t v) { return {.kind = TInputKind::Pref, .index = i, .value = v}; }
    static TInput Seed(std::uint32_t s) { return {.kind = TInputKind::Seed, .seed = s}; }
    static TInput Quit() { return {.kind = TInputKind::Quit}; }

    bool operator==(const TInput&) const = default;
};

// Carries out one input: a tick, the pointer's rules, Reset (the title screen, without game
// over), Pause, the dialog's values stored, one setting, a seed, or the settings saved at the
// close. A Pref outside pref does nothing.
void Apply(const TInput& in);
