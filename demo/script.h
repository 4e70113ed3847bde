// A replay script, read and checked whole before anything runs, and the lines a recording
// writes for the inputs it sees.
#pragma once
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "field/start.h"
#include "game/input.h"

// One line of a script's body: an input for the game, or a shot of the pictures.
struct Command {
    TInput input;            // what the line feeds the game; a shot feeds nothing
    std::int64_t ticks = 1;  // `tick N`: N ticks
    std::string shot;        // `shot NAME`: the name, never empty
    int line = 0;            // 1-based line of the script, for messages

    bool IsShot() const { return !shot.empty(); }
};

struct Script {
    std::vector<std::pair<int, std::int32_t>> prefs;  // header prefs, in order
    std::optional<std::uint32_t> seed;                // header seed; the clock when absent
    std::vector<Command> body;
};

// Reads the whole script. On the first malformed line returns false with a message that
// names the line.
bool ParseScript(std::istream& in, Script& script, std::string& error);

// The word of an input as scripts and trace lines spell it.
const char* InputName(TInputKind kind);
// The line's word: an input's, or "shot".
const char* CommandName(const Command& c);

// The script line of an input that has one (all but Options, which a recording writes as the
// prefs it stored, and Quit); without its newline. It reads back as the same input.
std::string ScriptLine(const TInput& in);

// Start-up from the script's header in place of the settings file and the clock: its prefs
// over the defaults, its seed or, without one, the time.
TStartup HeaderStartup(const Script& script);
