#include "demo/script.h"

#include <climits>
#include <sstream>

#include "demo/printable.h"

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

Command Parse(const std::vector<std::string>& w, int line)
{
    Command c;
    c.line = line;
    const std::string& op = w[0];
    if (op == "seed") {
        Count(w, 1, 1, "seed S");
        c.op = Op::Seed;
        c.a = Arg(w, 1, 0, UINT32_MAX, "S");
    } else if (op == "reset") {
        Count(w, 0, 0, "reset");
        c.op = Op::Reset;
    } else if (op == "pause") {
        Count(w, 0, 0, "pause");
        c.op = Op::Pause;
    } else if (op == "tick") {
        Count(w, 0, 1, "tick [N]");
        c.op = Op::Tick;
        c.a = w.size() > 1 ? Arg(w, 1, 1, INT32_MAX, "N") : 1;
    } else if (op == "down") {
        Count(w, 2, 3, "down X Y [left|right|middle]");
        c.op = Op::Down;
        c.a = Arg(w, 1, INT32_MIN, INT32_MAX, "X");
        c.b = Arg(w, 2, INT32_MIN, INT32_MAX, "Y");
        if (w.size() > 3) {
            if (w[3] == "left")
                c.button = 0;
            else if (w[3] == "right")
                c.button = 1;
            else if (w[3] == "middle")
                c.button = 2;
            else
                throw Fail{"the button must be left, right or middle, not '" + Short(w[3], WordQuoted) + "'"};
        }
    } else if (op == "move") {
        Count(w, 2, 3, "move X Y [left|none]");
        c.op = Op::Move;
        c.a = Arg(w, 1, INT32_MIN, INT32_MAX, "X");
        c.b = Arg(w, 2, INT32_MIN, INT32_MAX, "Y");
        if (w.size() > 3) {
            if (w[3] == "left")
                c.button = 1;
            else if (w[3] != "none")
                throw Fail{"the buttons held must be left or none, not '" + Short(w[3], WordQuoted) + "'"};
        }
    } else if (op == "pref") {
        Count(w, 2, 2, "pref I V");
        c.op = Op::Pref;
        c.a = Arg(w, 1, 0, 4, "I");
        c.b = Arg(w, 2, INT32_MIN, INT32_MAX, "V");
    } else if (op == "shot") {
        Count(w, 1, 1, "shot NAME");
        c.op = Op::Shot;
        c.name = w[1];
        // The name becomes part of a file name inside the shots folder.
        if (c.name.find('/') != std::string::npos)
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
            if (script.body.empty() && c.op == Op::Pref)
                script.prefs.emplace_back(static_cast<int>(c.a), static_cast<std::int32_t>(c.b));
            else if (script.body.empty() && c.op == Op::Seed)
                script.seed = static_cast<std::uint32_t>(c.a);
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

const char* CommandName(Op op)
{
    switch (op) {
    case Op::Seed: return "seed";
    case Op::Reset: return "reset";
    case Op::Pause: return "pause";
    case Op::Tick: return "tick";
    case Op::Down: return "down";
    case Op::Move: return "move";
    case Op::Pref: return "pref";
    case Op::Shot: return "shot";
    }
    return "";
}
