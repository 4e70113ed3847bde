/*
 * Turns a window layout's text into a tree of nodes and lists the handler names found in such a
 * tree. ParseLayout goes through the text once, line by line, with the open objects on a stack: a
 * property joins the innermost one, and 'end' moves that object into its parent or makes it the
 * root. The first malformed line ends the parse by an exception from Fail, so callers get a whole
 * tree or none.
 */
#include "platform/layout.h"

#include <cctype>
#include <sstream>

#include "platform/forms.h"

namespace {

[[noreturn]] void Fail(const std::string& source, int line, const std::string& what)
{
    throw Exception(source + " line " + std::to_string(line) + ": " + what);
}

std::string Trim(const std::string& s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

bool IsWord(const std::string& s)
{
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_'))
        return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
            return false;
    return true;
}

TLayoutValue ParseValue(const std::string& raw, const std::string& source, int line)
{
    TLayoutValue v;
    v.Line = line;
    if (raw.empty())
        Fail(source, line, "missing value");
    if (raw[0] == '"') {
        v.Quoted = true;
        std::size_t i = 1;
        for (; i < raw.size() && raw[i] != '"'; ++i) {
            if (raw[i] == '\\') {
                // A backslash takes the next character as it is, so \n gives a plain n. One at the
                // very end leaves i at the size, which the check after the loop refuses.
                if (++i == raw.size())
                    break;
            }
            v.Text += raw[i];
        }
        // The closing quote must be the last character: "a" b stops at i = 2 with a size of 5 and
        // fails.
        if (i >= raw.size() || i + 1 != raw.size())
            Fail(source, line, "bad string " + raw);
        return v;
    }
    v.Text = raw;
    if (IsWord(raw))
        return v;
    std::istringstream in(raw);
    std::string tok;
    while (in >> tok) {
        std::size_t used = 0;
        long long n = 0;
        try {
            n = std::stoll(tok, &used);
        } catch (...) {
            used = 0;
        }
        // The whole token must be a number: 12px uses 2 of 4 characters and fails, and one too big
        // for long long throws and counts as 0 used.
        if (used != tok.size())
            Fail(source, line, "bad value " + raw);
        v.Numbers.push_back(n);
    }
    return v;
}

}  // namespace

TLayoutNode ParseLayout(const std::string& text, const std::string& source)
{
    std::vector<TLayoutNode> stack;  // open objects, innermost last
    TLayoutNode root;
    bool haveRoot = false;
    std::istringstream in(text);
    std::string rawLine;
    int line = 0;
    while (std::getline(in, rawLine)) {
        ++line;
        const std::string s = Trim(rawLine);
        if (s.empty() || s[0] == '#')
            continue;
        if (s.rfind("object ", 0) == 0) {
            const std::string decl = Trim(s.substr(7));
            const auto colon = decl.find(':');
            TLayoutNode node;
            node.Line = line;
            node.Name = Trim(decl.substr(0, colon));
            // Without a colon, colon + 1 would wrap to 0 and pass the name off as the type; the
            // empty type fails IsWord instead.
            node.Type = colon == std::string::npos ? "" : Trim(decl.substr(colon + 1));
            if (!IsWord(node.Name) || !IsWord(node.Type))
                Fail(source, line, "expected 'object Name: Type'");
            if (stack.empty() && haveRoot)
                Fail(source, line, "a second top-level object");
            stack.push_back(std::move(node));
        } else if (s == "end") {
            if (stack.empty())
                Fail(source, line, "'end' without 'object'");
            // Moved out before the pop destroys it; after the pop the back of the stack is its
            // parent.
            TLayoutNode done = std::move(stack.back());
            stack.pop_back();
            if (stack.empty()) {
                root = std::move(done);
                haveRoot = true;
            } else {
                stack.back().Children.push_back(std::move(done));
            }
        } else {
            // The first '=' splits the line, so a value may hold more of them.
            const auto eq = s.find('=');
            if (eq == std::string::npos)
                Fail(source, line, "expected 'Property = value'");
            if (stack.empty())
                Fail(source, line, "property outside an object");
            const std::string key = Trim(s.substr(0, eq));
            if (!IsWord(key))
                Fail(source, line, "bad property name " + key);
            stack.back().Props.emplace_back(key, ParseValue(Trim(s.substr(eq + 1)), source, line));
        }
    }
    if (!stack.empty())
        Fail(source, line, "object " + stack.back().Name + " lacks its 'end'");
    if (!haveRoot)
        Fail(source, line, "no object");
    return root;
}

namespace {
// Names come out parent before children, each object's in file order, and duplicates stay.
void CollectHandlers(const TLayoutNode& node, std::vector<std::string>& out)
{
    for (const auto& [key, value] : node.Props)
        if (key.rfind("On", 0) == 0)
            out.push_back(value.Text);
    for (const auto& child : node.Children)
        CollectHandlers(child, out);
}
}  // namespace

std::vector<std::string> LayoutHandlerNames(const std::string& layoutName)
{
    std::vector<std::string> names;
    CollectHandlers(ParseLayout(ReadLayoutResource(layoutName), layoutName + ".layout"), names);
    return names;
}
