// The script lines of the inputs: each input a recording writes reads back as the same input,
// under the word the trace gives its step.
#include <gtest/gtest.h>

#include <climits>
#include <sstream>

#include "core/state.h"
#include "demo/script.h"

namespace {

Script Parsed(const std::string& text)
{
    Script s;
    std::string error;
    std::istringstream in(text);
    EXPECT_TRUE(ParseScript(in, s, error)) << error;
    return s;
}

}  // namespace

TEST(ScriptLines, EveryInputWithALineReadsBackAsTheSameInput)
{
    const struct {
        TInput in;
        const char* line;
    } cases[] = {
        {TInput::Tick(), "tick"},
        {TInput::Down(300, 200, pbLeft), "down 300 200 left"},
        {TInput::Down(-1, 0, pbRight), "down -1 0 right"},
        {TInput::Down(INT_MIN, INT_MAX, pbMiddle), "down -2147483648 2147483647 middle"},
        {TInput::Move(-50, 5000, true), "move -50 5000 left"},
        {TInput::Move(40, 40, false), "move 40 40 none"},
        {TInput::Reset(), "reset"},
        {TInput::Pause(), "pause"},
        {TInput::Pref(0, INT_MIN), "pref 0 -2147483648"},
        {TInput::Pref(4, 9), "pref 4 9"},
        {TInput::Seed(0), "seed 0"},
        {TInput::Seed(UINT32_MAX), "seed 4294967295"},
        {TInput::Stored({250, 30, -2, INT_MAX}), "options 250 30 -2 2147483647"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScriptLine(c.in), c.line);
        // After a command, so that a pref or a seed is a body line, not the header.
        const Script s = Parsed(std::string("reset\n") + c.line + "\n");
        ASSERT_EQ(s.body.size(), 2u) << c.line;
        EXPECT_EQ(s.body[1].input, c.in) << c.line;
        EXPECT_FALSE(s.body[1].IsShot()) << c.line;
        EXPECT_STREQ(CommandName(s.body[1]), InputName(c.in.kind)) << c.line;
        EXPECT_EQ(std::string(c.line).rfind(InputName(c.in.kind), 0), 0u) << c.line;
    }
}

// The dialog's own values are written as what it stored, and the close as the final state.
TEST(ScriptLines, TheDialogAndTheCloseHaveNoLineOfTheirOwn)
{
    EXPECT_EQ(ScriptLine(TInput::Options({250, 30, 20, 9})), "");
    EXPECT_EQ(ScriptLine(TInput::Quit()), "");
}

TEST(ScriptLines, DefaultsAndTheLinesThatAreNoInput)
{
    const Script s = Parsed("pref 2 16\nseed 5\ntick 3\ndown 1 2\nmove 3 4\nshot a-b\n");
    EXPECT_EQ(s.prefs, (std::vector<std::pair<int, std::int32_t>>{{2, 16}}));
    EXPECT_EQ(s.seed, 5u);
    ASSERT_EQ(s.body.size(), 4u);
    EXPECT_EQ(s.body[0].input, TInput::Tick());
    EXPECT_EQ(s.body[0].ticks, 3);
    EXPECT_EQ(s.body[1].input, TInput::Down(1, 2, pbLeft));
    EXPECT_EQ(s.body[2].input, TInput::Move(3, 4, false));
    EXPECT_TRUE(s.body[3].IsShot());
    EXPECT_EQ(s.body[3].shot, "a-b");
    EXPECT_STREQ(CommandName(s.body[3]), "shot");
    EXPECT_EQ(s.body[3].line, 6);
}

// A body is held packed: plain tick lines in a row are one run that still knows each tick's
// line; a byte order mark before the first line is no part of it; a last line without its
// newline is read, or left out when asked.
TEST(ScriptLines, PackedRunsLinesAndTheEdgesOfTheText)
{
    const Script s = Parsed("\xef\xbb\xbfpref 1 50\nseed 2\ntick\ntick\ntick\n# a comment\ntick\ntick 4\nshot a\nmove 1 2 left\n");
    EXPECT_EQ(s.prefs, (std::vector<std::pair<int, std::int32_t>>{{1, 50}}));
    ASSERT_EQ(s.body.size(), 5u);
    EXPECT_EQ(s.body[0].ticks, 3);
    EXPECT_EQ(s.body.LineOf(0, 2), 5);
    EXPECT_EQ(s.body[1].ticks, 1);
    EXPECT_EQ(s.body.LineOf(1), 7);
    EXPECT_EQ(s.body[2].ticks, 4);
    EXPECT_EQ(s.body.LineOf(2, 3), 8);
    EXPECT_EQ(s.body[3].shot, "a");
    EXPECT_EQ(s.body[4].input, TInput::Move(1, 2, true));

    for (const bool leaveOut : {false, true}) {
        const std::string text = "seed 1\ntick 2\ntick 3";
        std::size_t at = 0;
        const auto read = [&](char* buf, std::size_t n) -> long {
            // A byte at a time: every line crosses a read.
            if (at == text.size() || n == 0)
                return 0;
            buf[0] = text[at++];
            return 1;
        };
        Script t;
        ScriptRead seen;
        std::string error;
        ASSERT_TRUE(ReadScript(read, 100, leaveOut, t, seen, error)) << error;
        EXPECT_TRUE(seen.cut);
        EXPECT_EQ(seen.lines, 3);
        ASSERT_EQ(t.body.size(), leaveOut ? 1u : 2u);
        EXPECT_EQ(t.body[t.body.size() - 1].ticks, leaveOut ? 2 : 3);
        // More than the most a script may hold is refused.
        at = 0;
        EXPECT_FALSE(ReadScript(read, 10, leaveOut, t, seen, error));
        EXPECT_EQ(error, "over 10 bytes, more than the 0 MiB a recording may hold");
    }
}

// The header names the format and what an earlier game left; a later format, or those lines
// after the first command, are refused, and a recording without them reads as it always did.
TEST(ScriptHeader, FormatLastCellAndPauseMark)
{
    const Script now = Parsed("# A game\n# pebblorama recording 2\npref 2 30\nseed 4\nlast 48 -24\npausemark 1\n"
                              "move -1 -1 none\n# pebblorama recording 9\n");
    EXPECT_EQ(now.format, 2);
    ASSERT_TRUE(now.last);
    EXPECT_EQ(*now.last, std::make_pair(48, -24));
    EXPECT_EQ(now.pausemark, true);
    EXPECT_EQ(now.body.size(), 1u) << "a comment in the body is a comment";

    const Script older = Parsed("pref 2 30\nseed 4\n# pebblorama recording of a fine game\ntick\n");
    EXPECT_EQ(older.format, 0);
    EXPECT_FALSE(older.last);
    EXPECT_FALSE(older.pausemark);

    // Applied once the title screen stands, over what the program starts with.
    sxx = syy = 0;
    pausemark = false;
    HeaderStartup(now).carried();
    EXPECT_EQ(sxx, 48);
    EXPECT_EQ(syy, -24);
    EXPECT_TRUE(pausemark);
    HeaderStartup(older).carried();
    EXPECT_EQ(sxx, 48) << "a header without the line leaves it";
    sxx = syy = 0;
    pausemark = false;

    const struct {
        const char* text;
        const char* says;
    } refused[] = {
        {"# pebblorama recording 3\nseed 1\n", "script line 1: the recording was made by a later version of Pebblorama "
                                              "(format 3; this one plays formats up to 2)"},
        {"seed 1\n  #pebblorama recording 99999999999\n", "script line 2: the recording was made by a later version"},
        {"# pebblorama recording two\n", "script line 1: the recording names a format this version of Pebblorama does "
                                         "not know: 'two'"},
        {"# pebblorama recording 0\n", "script line 1: the recording names a format"},
        {"tick\nlast 1 2\n", "script line 2: 'last' belongs to the header, before the first command"},
        {"tick\npausemark 0\n", "script line 2: 'pausemark' belongs to the header"},
        {"pausemark 2\n", "script line 1: the mark must be a decimal integer from 0 to 1, not '2'"},
        {"last 1\n", "script line 1: wrong number of arguments; expected 'last X Y'"},
    };
    for (const auto& r : refused) {
        Script s;
        std::string error;
        std::istringstream in(r.text);
        EXPECT_FALSE(ParseScript(in, s, error)) << r.text;
        EXPECT_EQ(error.rfind(r.says, 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}
