#include "demo/script.h"

#include <climits>
#include <sstream>

#include "platform/printable.h"
#include "game/state.h"
#include "settings/prefs.h"

namespace {

std::vector<std::string> Split(const std::string& s)
{
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t')
            ++j;
        if (j > i)
            out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

// A decimal integer within [lo, hi]: an optional minus sign (only when lo < 0), then digits.
bool Number(const std::string& s, std::int64_t lo, std::int64_t hi, std::int64_t& v)
{
    std::size_t i = 0;
    const bool neg = !s.empty() && s[0] == '-' && lo < 0;
    if (neg)
        i = 1;
    if (i == s.size())
        return false;
    std::int64_t m = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        if (m > (INT64_MAX - 9) / 10)
            return false;
        m = m * 10 + (s[i] - '0');
    }
    v = neg ? -m : m;
    return v >= lo && v <= hi;
}

// At most `most` bytes of s, cut where a character starts, "..." when cut: a line of a binary
// file or of megabytes is no message.
std::string Short(const std::string& s, std::size_t most)
{
    if (s.size() <= most)
        return s;
    std::size_t cut = most;
    for (int k = 0; k < 3 && cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xc0) == 0x80; ++k)
        --cut;
    return s.substr(0, cut) + "...";
}

constexpr std::size_t WordQuoted = 40;
constexpr std::size_t LineQuoted = 80;

const char* const ButtonName[] = {"left", "right", "middle"};

struct Fail {
    std::string why;
};

std::int64_t Arg(const std::vector<std::string>& w, std::size_t k, std::int64_t lo, std::int64_t hi,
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

void Count(const std::vector<std::string>& w, std::size_t lo, std::size_t hi, const char* usage)
{
    const std::size_t n = w.size() - 1;
    if (n < lo || n > hi)
        throw Fail{std::string("wrong number of arguments; expected '") + usage + "'"};
}

TPointerButton ButtonNamed(const std::string& w)
{
    for (TPointerButton b : {pbLeft, pbRight, pbMiddle})
        if (w == ButtonName[b])
            return b;
    throw Fail{"the button must be left, right or middle, not '" + Short(w, WordQuoted) + "'"};
}

Command Parse(const std::vector<std::string>& w, int line)
{
    Command c;
    c.line = line;
    const std::string& op = w[0];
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
        c.ticks = w.size() > 1 ? Arg(w, 1, 1, INT32_MAX, "N") : 1;
    } else if (op == "down") {
        Count(w, 2, 3, "down X Y [left|right|middle]");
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
        const int i = static_cast<int>(Arg(w, 1, 0, PrefCount - 1, "I"));
        c.input = TInput::Pref(i, Int(2, "V"));
    } else if (op == "shot") {
        Count(w, 1, 1, "shot NAME");
        c.shot = w[1];
        // The name becomes part of a file name inside the shots folder.
        if (c.shot.find('/') != std::string::npos)
            throw Fail{"the shot name must not contain '/'"};
    } else {
        throw Fail{"unknown command '" + Short(op, WordQuoted) + "'"};
    }
    return c;
}

}  // namespace

bool ParseScript(std::istream& in, Script& script, std::string& error)
{
    script = Script{};
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        const auto w = Split(text);
        if (w.empty() || w[0][0] == '#')
            continue;
        try {
            Command c = Parse(w, line);
            if (script.body.empty() && !c.IsShot() && c.input.kind == TInputKind::Pref)
                script.prefs.emplace_back(c.input.index, c.input.value);
            else if (script.body.empty() && !c.IsShot() && c.input.kind == TInputKind::Seed)
                script.seed = c.input.seed;
            else
                script.body.push_back(std::move(c));
        } catch (const Fail& f) {
            std::ostringstream m;
            m << "script line " << line << ": " << f.why << ": " << Short(text, LineQuoted);
            if (text.size() > LineQuoted)
                m << " (a line of " << text.size() << " bytes)";
            error = Printable(m.str());
            return false;
        }
    }
    return true;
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
    case TInputKind::Quit: return "";
    default: return word;
    }
}

TStartup HeaderStartup(const Script& script)
{
    auto prefs = [given = script.prefs] {
        DefaultPrefs(pref);
        for (const auto& [i, v] : given)
            pref[i] = v;
    };
    auto seed = [given = script.seed] { return given ? *given : SeedFromClock(); };
    return {prefs, seed};
}
