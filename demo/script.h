// A replay script, read and checked whole before anything runs.
#pragma once
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

enum class Op { Seed, Reset, Pause, Tick, Down, Move, Pref, Shot };

struct Command {
    Op op = Op::Reset;
    int line = 0;         // 1-based line of the script, for messages
    std::int64_t a = 0;   // seed, tick count, x, or pref index
    std::int64_t b = 0;   // y, or pref value
    int button = 0;       // down: 0 left, 1 right, 2 middle; move: 1 when the left button is held
    std::string name;     // shot
};

struct Script {
    std::vector<std::pair<int, std::int32_t>> prefs;  // header prefs, in order
    std::optional<std::uint32_t> seed;                // header seed; the clock when absent
    std::vector<Command> body;
};

// Reads the whole script. On the first malformed line returns false with a message that
// names the line.
bool ParseScript(std::istream& in, Script& script, std::string& error);

// The command's word as scripts and trace lines spell it.
const char* CommandName(Op op);
