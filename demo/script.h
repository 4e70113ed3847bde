// A replay script, read and checked whole before anything runs, and the lines a recording
// writes for the inputs it sees.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "session/input.h"
#include "session/start.h"

// The largest script a demo or the replay driver reads. A recording grows with the mouse's
// moves: a mouse that never rests adds some 8 MB an hour at 125 moves a second; this holds
// 3.7 million moves.
constexpr std::size_t MaxDemoBytes = std::size_t{64} << 20;

// One line of a script's body: an input for the game, or a shot of the pictures.
struct Command {
    TInput input;            // what the line feeds the game; a shot feeds nothing
    std::int64_t ticks = 1;  // `tick N`: N ticks
    std::string shot;        // `shot NAME`: the name, never empty
    int line = 0;            // 1-based line of the script, for messages

    bool IsShot() const { return !shot.empty(); }
};

// The body of a script, packed: a recording of 64 MiB holds millions of lines, so each takes
// 16 bytes, in blocks that never move, and plain `tick` lines in a row are one run.
class Commands {
public:
    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    Command operator[](std::size_t i) const;
    // The script line of the k-th tick (from 0) of command i, or of command i itself.
    int LineOf(std::size_t i, std::int64_t k = 0) const;
    void push_back(const Command& c);
    std::size_t Bytes() const;  // held, for the benchmark

    class iterator {
    public:
        iterator(const Commands* o, std::size_t i) : of(o), at(i) {}
        Command operator*() const { return (*of)[at]; }
        iterator& operator++()
        {
            ++at;
            return *this;
        }
        bool operator!=(const iterator& o) const { return at != o.at; }

    private:
        const Commands* of;
        std::size_t at;
    };
    iterator begin() const { return {this, 0}; }
    iterator end() const { return {this, count}; }

private:
    struct Packed {
        TInputKind kind;
        std::uint8_t flags;  // button, left held, pref index; shot; a run of plain tick lines
        std::int32_t a, b;   // x and y; value; seed; ticks; index into names or options
        std::int32_t line;
    };
    static_assert(sizeof(Packed) == 16);
    static constexpr std::size_t BlockShift = 16;
    Packed& At(std::size_t i) const { return blocks[i >> BlockShift][i & ((1u << BlockShift) - 1)]; }
    std::vector<std::unique_ptr<Packed[]>> blocks;
    std::size_t count = 0;
    std::vector<std::string> shots;
    std::vector<TOptionValues> options;
};

// The recording format this version writes and the newest it plays. A recording names its own
// in a header comment, `# pebblorama recording N`; one without it is older and holds only the
// commands every version knows.
constexpr int RecordingFormat = 2;

struct Script {
    std::vector<std::pair<int, std::int32_t>> prefs;  // header prefs, in order
    std::optional<std::uint32_t> seed;                // header seed; the clock when absent
    int format = 0;                                   // the header's format; 0 for none
    // What an earlier game of the run left that a new game keeps: the last cell edited
    // (`last X Y`, sxx and syy) and the Pause check mark (`pausemark 0|1`). A start leaves
    // them as the program starts (0 and clear) when absent.
    std::optional<std::pair<std::int32_t, std::int32_t>> last;
    std::optional<bool> pausemark;
    Commands body;
};

// What reading a script saw besides its commands.
struct ScriptRead {
    std::uint64_t bytes = 0;
    int lines = 0;     // a cut last line included
    bool cut = false;  // the last line has no newline
};

// Reads up to n bytes into buf: the count, 0 at the end, below 0 on an error (errno says which).
using ScriptReader = std::function<long(char* buf, std::size_t n)>;

// Reads the whole script, a line at a time, holding no more of the text than a line. A leading
// byte order mark is skipped. A last line without its newline is left out when leaveOutCut.
// More than `most` bytes, a read error or the first malformed line: false with a message (the
// line's names it).
bool ReadScript(const ScriptReader& read, std::size_t most, bool leaveOutCut, Script& script, ScriptRead& seen,
                std::string& error);
// The same for a stream, with no limit and every line read.
bool ParseScript(std::istream& in, Script& script, std::string& error);

// The word of an input as scripts and trace lines spell it.
const char* InputName(TInputKind kind);
// The line's word: an input's, or "shot".
const char* CommandName(const Command& c);

// The script line of an input that has one (all but the dialog's own values, which a recording
// writes as the values stored, and Quit); without its newline. It reads back as the same input.
std::string ScriptLine(const TInput& in);

// Start-up from the script's header in place of the settings file and the clock: its prefs
// over the defaults, its seed or, without one, the time, and what it says an earlier game left.
TStartup HeaderStartup(const Script& script);
