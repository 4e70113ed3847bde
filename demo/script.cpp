/*
 * Turns script text into a Script and inputs back into script lines. ReadScript cuts the bytes it
 * is given into lines and hands each to TakeLine, which splits it into words and sends them to
 * Format, Carried or Parse; the result lands in the header fields or in the packed body. The
 * header lasts until the first command enters the body, so the same pref or seed line means
 * start-up before that point and an input after it. Parsing helpers throw Fail, which TakeLine
 * turns into a message with the line number.
 */
#include "demo/script.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string_view>

#include "core/state.h"
#include "platform/printable.h"
#include "settings/prefs.h"

namespace {

// The words of a line, as views into it; a line has at most a few, so more than Most are
// counted and not kept.
constexpr std::size_t MostWords = 6;
// The views point into the text that was split, so a Words must not outlive that text; whatever is
// kept from it, such as a shot's name, is copied into a string.
struct Words {
    std::string_view w[MostWords];
    std::size_t n = 0;
    std::size_t size() const { return n; }
    bool empty() const { return n == 0; }
    const std::string_view& operator[](std::size_t k) const { return w[k]; }
};

Words Split(std::string_view s)
{
    Words out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t')
            ++j;
        if (j > i) {
            // Surplus words still raise n, so Count refuses the line: "tick 1 2 3 4 5 6" gives n =
            // 7 with six words kept. Check the count before reading any w[k] past the first.
            if (out.n < MostWords)
                out.w[out.n] = s.substr(i, j - i);
            ++out.n;
        }
        i = j;
    }
    return out;
}

// A decimal integer within [lo, hi]: an optional minus sign (only when lo < 0), then digits.
bool Number(std::string_view s, std::int64_t lo, std::int64_t hi, std::int64_t& v)
{
    std::size_t i = 0;
    const bool neg = !s.empty() && s[0] == '-' && lo < 0;
    if (neg)
        i = 1;
    // Refuses an empty word and a lone "-".
    if (i == s.size())
        return false;
    std::int64_t m = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        // Checked before multiplying, so m * 10 + 9 always fits in 64 bits; a longer run of digits
        // is refused rather than wrapped.
        if (m > (INT64_MAX - 9) / 10)
            return false;
        m = m * 10 + (s[i] - '0');
    }
    v = neg ? -m : m;
    // v is written even when it lies outside the range, so callers use it only after true.
    return v >= lo && v <= hi;
}

// At most `most` bytes of s, cut where a character starts, "..." when cut: a line of a binary
// file or of megabytes is no message.
std::string Short(std::string_view s, std::size_t most)
{
    if (s.size() <= most)
        return std::string(s);
    std::size_t cut = most;
    // UTF-8 continuation bytes look like 10xxxxxx, and a character has at most three, so three
    // steps back suffice. With most = 40 and a two-byte character at bytes 39 and 40, the cut
    // moves to 39 and drops the whole character.
    for (int k = 0; k < 3 && cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xc0) == 0x80; ++k)
        --cut;
    return std::string(s.substr(0, cut)) + "...";
}

constexpr std::size_t WordQuoted = 40;
constexpr std::size_t LineQuoted = 80;

// Indexed by TPointerButton for both reading and writing, so each word must sit at its button's
// value.
const char* const ButtonName[] = {"left", "right", "middle"};

// Thrown by the helpers for one bad line and caught in TakeLine, which adds the line number and
// the quoted text.
struct Fail {
    std::string why;
};

std::int64_t Arg(const Words& w, std::size_t k, std::int64_t lo, std::int64_t hi,
                 const char* what)
{
    std::int64_t v = 0;
    if (!Number(w[k], lo, hi, v)) {
        std::ostringstream m;
        m << what << " must be a decimal integer from " << lo << " to " << hi << ", not '"
          << Short(w[k], WordQuoted) << "'";
        throw Fail{m.str()};
    }
    return v;
}

// Bounds the arguments, not the words: w[0] is the command, so w must not be empty or n would wrap
// around.
void Count(const Words& w, std::size_t lo, std::size_t hi, const char* usage)
{
    const std::size_t n = w.size() - 1;
    if (n < lo || n > hi)
        throw Fail{std::string("wrong number of arguments; expected '") + usage + "'"};
}

TPointerButton ButtonNamed(std::string_view w)
{
    for (TPointerButton b : {pbLeft, pbRight, pbMiddle})
        if (w == ButtonName[b])
            return b;
    throw Fail{"the button must be left, right or middle, not '" + Short(w, WordQuoted) + "'"};
}

Command Parse(const Words& w, int line)
{
    Command c;
    c.line = line;
    const std::string_view op = w[0];
    // The range is exactly that of a 32-bit int, so the cast loses nothing.
    auto Int = [&](std::size_t k, const char* what) {
        return static_cast<int>(Arg(w, k, INT32_MIN, INT32_MAX, what));
    };
    if (op == "seed") {
        Count(w, 1, 1, "seed S");
        c.input = TInput::Seed(static_cast<std::uint32_t>(Arg(w, 1, 0, UINT32_MAX, "S")));
    } else if (op == "reset") {
        Count(w, 0, 0, "reset");
        c.input = TInput::Reset();
    } else if (op == "pause") {
        Count(w, 0, 0, "pause");
        c.input = TInput::Pause();
    } else if (op == "tick") {
        Count(w, 0, 1, "tick [N]");
        c.input = TInput::Tick();
        // A bare "tick" and "tick 1" both give ticks = 1, so push_back treats them alike; "tick 0"
        // is refused.
        c.ticks = w.size() > 1 ? Arg(w, 1, 1, INT32_MAX, "N") : 1;
    } else if (op == "down") {
        Count(w, 2, 3, "down X Y [left|right|middle]");
        // The declarators are evaluated in order, so when both coordinates are bad the message
        // names X. As arguments of one call their order would be unspecified.
        const int x = Int(1, "X"), y = Int(2, "Y");
        c.input = TInput::Down(x, y, w.size() > 3 ? ButtonNamed(w[3]) : pbLeft);
    } else if (op == "move") {
        Count(w, 2, 3, "move X Y [left|none]");
        const int x = Int(1, "X"), y = Int(2, "Y");
        if (w.size() > 3 && w[3] != "left" && w[3] != "none")
            throw Fail{"the buttons held must be left or none, not '" + Short(w[3], WordQuoted) + "'"};
        c.input = TInput::Move(x, y, w.size() > 3 && w[3] == "left");
    } else if (op == "pref") {
        Count(w, 2, 2, "pref I V");
        // Checking the index here lets HeaderStartup use it on pref without a check of its own.
        const int i = static_cast<int>(Arg(w, 1, 0, PrefCount - 1, "I"));
        c.input = TInput::Pref(i, Int(2, "V"));
    } else if (op == "options") {
        Count(w, 4, 4, "options WAIT X Y TUTU");
        c.input = TInput::Stored({Int(1, "WAIT"), Int(2, "X"), Int(3, "Y"), Int(4, "TUTU")});
    } else if (op == "shot") {
        Count(w, 1, 1, "shot NAME");
        // Split yields no empty words, so the name has at least one character, which is what
        // IsShot relies on.
        c.shot = std::string(w[1]);
        // The name becomes part of a file name inside the shots folder.
        if (c.shot.find('/') != std::string::npos)
            throw Fail{"the shot name must not contain '/'"};
    } else {
        throw Fail{"unknown command '" + Short(op, WordQuoted) + "'"};
    }
    return c;
}

}  // namespace

// Unpacks entry i into a fresh Command; changing the result leaves the stored body alone.
Command Commands::operator[](std::size_t i) const
{
    const Packed& p = At(i);
    Command c;
    c.line = p.line;
    // The shot bit is tested before the kind, because a shot's kind is only what its unused input
    // held.
    if (p.flags & 0x80) {
        c.shot = shots[static_cast<std::size_t>(p.a)];
        return c;
    }
    switch (p.kind) {
    case TInputKind::Tick:
        c.input = TInput::Tick();
        c.ticks = p.a;
        break;
    case TInputKind::Down: c.input = TInput::Down(p.a, p.b, static_cast<TPointerButton>(p.flags)); break;
    case TInputKind::Move: c.input = TInput::Move(p.a, p.b, p.flags != 0); break;
    case TInputKind::Reset: c.input = TInput::Reset(); break;
    case TInputKind::Pause: c.input = TInput::Pause(); break;
    case TInputKind::Options: c.input = TInput::Stored(options[static_cast<std::size_t>(p.a)]); break;
    case TInputKind::Pref: c.input = TInput::Pref(p.flags, p.a); break;
    case TInputKind::Seed: c.input = TInput::Seed(static_cast<std::uint32_t>(p.a)); break;
    case TInputKind::Quit: c.input = TInput::Quit(); break;
    }
    return c;
}

int Commands::LineOf(std::size_t i, std::int64_t k) const
{
    const Packed& p = At(i);
    return p.kind == TInputKind::Tick && (p.flags & 1) ? p.line + static_cast<int>(k) : p.line;
}

// Packs a command, and must mirror operator[] case by case: a field stored here under one kind is
// read back there under the same kind.
void Commands::push_back(const Command& c)
{
    const TInput& in = c.input;
    // Plain `tick` lines one after another are one run of ticks, one a line.
    if (count > 0 && !c.IsShot() && in.kind == TInputKind::Tick && c.ticks == 1) {
        Packed& last = At(count - 1);
        if (last.kind == TInputKind::Tick && (last.flags & 1) && last.a < INT32_MAX &&
            static_cast<std::int64_t>(last.line) + last.a == c.line) {
            ++last.a;
            return;
        }
    }
    Packed p{in.kind, 0, 0, 0, c.line};
    if (c.IsShot()) {
        p.flags = 0x80;
        // The index is taken before the push, so it is the place the name is about to get; options
        // below do the same.
        p.a = static_cast<std::int32_t>(shots.size());
        shots.push_back(c.shot);
    } else {
        switch (in.kind) {
        case TInputKind::Tick:
            p.a = static_cast<std::int32_t>(c.ticks);
            p.flags = c.ticks == 1 ? 1 : 0;
            break;
        case TInputKind::Down:
            p.a = in.x;
            p.b = in.y;
            p.flags = in.button;
            break;
        case TInputKind::Move:
            p.a = in.x;
            p.b = in.y;
            p.flags = in.left;
            break;
        case TInputKind::Options:
            p.a = static_cast<std::int32_t>(options.size());
            options.push_back(in.options);
            break;
        case TInputKind::Pref:
            p.flags = static_cast<std::uint8_t>(in.index);
            p.a = in.value;
            break;
        // The seed's bits travel through a signed field and are cast back on reading, so seeds
        // above INT32_MAX survive.
        case TInputKind::Seed: p.a = static_cast<std::int32_t>(in.seed); break;
        default: break;
        }
    }
    // True when there is no block yet or the last is full: at count 65536 the shift gives 1, equal
    // to the one block held. The block must exist before At is called. Growing the vector moves
    // only pointers, not entries.
    if ((count >> BlockShift) == blocks.size())
        blocks.push_back(std::make_unique<Packed[]>(std::size_t{1} << BlockShift));
    At(count++) = p;
}

std::size_t Commands::Bytes() const
{
    // Blocks count at full size, however few entries the last one holds.
    std::size_t n = blocks.size() * (sizeof(Packed) << BlockShift) + blocks.capacity() * sizeof blocks[0];
    for (const auto& s : shots)
        n += sizeof s + s.capacity();
    return n + options.capacity() * sizeof(TOptionValues);
}

namespace {

const char Bom[] = "\xef\xbb\xbf";

// A header comment `# pebblorama recording N` names the format; any other comment is a comment.
void Format(std::string_view text, Script& script)
{
    // Dropping everything through the '#' makes "#pebblorama recording 2" and "# pebblorama
    // recording 2" read alike.
    text.remove_prefix(text.find('#') + 1);
    const auto w = Split(text);
    if (w.size() != 3 || w[0] != "pebblorama" || w[1] != "recording")
        return;
    std::int64_t n = 0;
    if (!Number(w[2], 1, INT64_MAX, n))
        throw Fail{"the recording names a format this version of Pebblorama does not know: '" + Short(w[2], WordQuoted) +
                   "'"};
    if (n > RecordingFormat)
        throw Fail{"the recording was made by a later version of Pebblorama (format " + std::to_string(n) +
                   "; this one plays formats up to " + std::to_string(RecordingFormat) + ")"};
    script.format = static_cast<int>(n);
}

// `last X Y` and `pausemark 0|1`: start-up state, so header lines only. True when the line was one.
bool Carried(const Words& w, Script& script)
{
    const bool last = w[0] == "last", mark = w[0] == "pausemark";
    if (!last && !mark)
        return false;
    // An empty body is the test for still being in the header; a shot ends it too, since it goes
    // into the body.
    if (!script.body.empty())
        throw Fail{"'" + std::string(w[0]) + "' belongs to the header, before the first command"};
    if (last) {
        Count(w, 2, 2, "last X Y");
        script.last.emplace(static_cast<std::int32_t>(Arg(w, 1, INT32_MIN, INT32_MAX, "X")),
                            static_cast<std::int32_t>(Arg(w, 2, INT32_MIN, INT32_MAX, "Y")));
    } else {
        Count(w, 1, 1, "pausemark 0|1");
        script.pausemark = Arg(w, 1, 0, 1, "the mark") == 1;
    }
    return true;
}

// One line: a command for the body, the header, or nothing; false with the message.
bool TakeLine(std::string_view text, int line, Script& script, std::string& error)
{
    // Lets scripts with CRLF line ends read the same, as Split does not treat the carriage return
    // as a space.
    if (!text.empty() && text.back() == '\r')
        text.remove_suffix(1);
    const auto w = Split(text);
    if (w.empty())
        return true;
    try {
        if (w[0][0] == '#') {
            if (script.body.empty())
                Format(text, script);
            return true;
        }
        if (Carried(w, script))
            return true;
        Command c = Parse(w, line);
        // Header prefs are kept as a list, so a repeated index stays in order and the later value
        // wins at start-up; a repeated seed simply replaces the earlier one.
        if (script.body.empty() && !c.IsShot() && c.input.kind == TInputKind::Pref)
            script.prefs.emplace_back(c.input.index, c.input.value);
        else if (script.body.empty() && !c.IsShot() && c.input.kind == TInputKind::Seed)
            script.seed = c.input.seed;
        else
            script.body.push_back(c);
    } catch (const Fail& f) {
        std::ostringstream m;
        m << "script line " << line << ": " << f.why << ": " << Short(text, LineQuoted);
        if (text.size() > LineQuoted)
            m << " (a line of " << text.size() << " bytes)";
        error = Printable(m.str());
        return false;
    }
    return true;
}

}  // namespace

// On false, script keeps whatever was taken before the failure, so callers must go by the result.
bool ReadScript(const ScriptReader& read, std::size_t most, bool leaveOutCut, Script& script, ScriptRead& seen,
                std::string& error)
{
    script = Script{};
    seen = ScriptRead{};
    std::vector<char> buf(std::size_t{1} << 16);
    std::string carry;  // a line that goes on past the buffer
    bool first = true;
    for (;;) {
        const long n = read(buf.data(), buf.size());
        if (n < 0) {
            error = std::string("cannot be read: ") + std::strerror(errno);
            return false;
        }
        if (n == 0)
            break;
        seen.bytes += static_cast<std::uint64_t>(n);
        // Tested before the new bytes are parsed, so no line from the chunk that passes the limit
        // is taken.
        if (seen.bytes > most) {
            error = "over " + std::to_string(most) + " bytes, more than the " + std::to_string(most >> 20) +
                    " MiB a recording may hold";
            return false;
        }
        std::string_view chunk(buf.data(), static_cast<std::size_t>(n));
        for (;;) {
            const auto nl = chunk.find('\n');
            if (nl == std::string_view::npos) {
                // Grown by half, not doubled: a line of many megabytes is rare but allowed.
                if (carry.capacity() < carry.size() + chunk.size())
                    carry.reserve(std::max(carry.size() + chunk.size(), carry.capacity() + carry.capacity() / 2));
                carry.append(chunk);
                break;
            }
            std::string_view text = chunk.substr(0, nl);
            // Text is copied only when a line spans reads: "down 3 4 le" waits in carry until "ft"
            // and the newline arrive. Other lines are parsed in place in buf.
            if (!carry.empty()) {
                carry.append(text);
                text = carry;
            }
            // Tested on the assembled first line, so a mark split between two reads is still
            // found.
            if (first && text.substr(0, 3) == Bom)
                text.remove_prefix(3);
            first = false;
            if (!TakeLine(text, ++seen.lines, script, error))
                return false;
            // Only now, since text may be a view into carry.
            carry.clear();
            chunk.remove_prefix(nl + 1);
        }
    }
    // Leftover text means the last line had no newline. It is counted and flagged as cut even when
    // leaveOutCut keeps it from being parsed.
    if (!carry.empty()) {
        ++seen.lines;
        seen.cut = true;
        std::string_view text = carry;
        if (first && text.substr(0, 3) == Bom)
            text.remove_prefix(3);
        if (!leaveOutCut && !TakeLine(text, seen.lines, script, error))
            return false;
    }
    return true;
}

bool ParseScript(std::istream& in, Script& script, std::string& error)
{
    ScriptRead seen;
    const auto read = [&in](char* buf, std::size_t n) -> long {
        in.read(buf, static_cast<std::streamsize>(n));
        if (in.bad()) {
            // A stream need not set errno, yet ReadScript builds its message from it.
            errno = EIO;
            return -1;
        }
        // A short last read sets the stream's fail bit but still reports its bytes; the next call
        // then returns 0, which ends the reading.
        return static_cast<long>(in.gcount());
    };
    return ReadScript(read, SIZE_MAX, false, script, seen, error);
}

const char* InputName(TInputKind kind)
{
    switch (kind) {
    case TInputKind::Tick: return "tick";
    case TInputKind::Down: return "down";
    case TInputKind::Move: return "move";
    case TInputKind::Reset: return "reset";
    case TInputKind::Pause: return "pause";
    case TInputKind::Options: return "options";
    case TInputKind::Pref: return "pref";
    case TInputKind::Seed: return "seed";
    case TInputKind::Quit: return "quit";
    }
    return "";
}

const char* CommandName(const Command& c) { return c.IsShot() ? "shot" : InputName(c.input.kind); }

// A tick comes out as the bare word, without a count. Button and held state are always spelled
// out, though Parse would accept a line without them. An empty result means the input has no line.
std::string ScriptLine(const TInput& in)
{
    const std::string word = InputName(in.kind);
    const auto at = [&] { return word + " " + std::to_string(in.x) + " " + std::to_string(in.y); };
    switch (in.kind) {
    case TInputKind::Down: return at() + " " + ButtonName[in.button];
    case TInputKind::Move: return at() + (in.left ? " left" : " none");
    case TInputKind::Pref: return word + " " + std::to_string(in.index) + " " + std::to_string(in.value);
    case TInputKind::Seed: return word + " " + std::to_string(in.seed);
    case TInputKind::Options:
        if (!in.stored)
            return "";
        return word + " " + std::to_string(in.options.wait) + " " + std::to_string(in.options.sizeX) + " " +
               std::to_string(in.options.sizeY) + " " + std::to_string(in.options.tutu);
    case TInputKind::Quit: return "";
    default: return word;
    }
}

// The lambdas hold copies of the header values, so the returned start-up does not depend on script
// staying alive.
TStartup HeaderStartup(const Script& script)
{
    auto prefs = [given = script.prefs] {
        // Defaults go first, so the header's values overwrite them and settings it does not name
        // keep their default.
        DefaultPrefs(pref);
        for (const auto& [i, v] : given)
            pref[i] = v;
    };
    // The clock is read when this is called, not when the start-up is built; a given seed of 0
    // still counts as given.
    auto seed = [given = script.seed] { return given ? *given : SeedFromClock(); };
    auto carried = [last = script.last, mark = script.pausemark] {
        if (last) {
            sxx = last->first;
            syy = last->second;
        }
        if (mark)
            pausemark = *mark;
    };
    return {prefs, seed, false, carried};
}
