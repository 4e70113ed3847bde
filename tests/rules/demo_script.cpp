// The script lines of the inputs: each input a recording writes reads back as the same input,
// under the word the trace gives its step.
#include <gtest/gtest.h>

#include <climits>
#include <sstream>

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
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScriptLine(c.in), c.line);
        // After a tick, so that a pref or a seed is a body line, not the header.
        const Script s = Parsed(std::string("tick\n") + c.line + "\n");
        ASSERT_EQ(s.body.size(), 2u) << c.line;
        EXPECT_EQ(s.body[1].input, c.in) << c.line;
        EXPECT_FALSE(s.body[1].IsShot()) << c.line;
        EXPECT_STREQ(CommandName(s.body[1]), InputName(c.in.kind)) << c.line;
        EXPECT_EQ(std::string(c.line).rfind(InputName(c.in.kind), 0), 0u) << c.line;
    }
}

// The dialog's values are written as the prefs they stored, and the close as the final state.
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
