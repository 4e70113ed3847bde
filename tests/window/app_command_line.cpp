// The command line: the options of the table, the toolkit's own options let through, mistakes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

struct LineCase {
    std::vector<const char*> args;  // after argument 0
    std::map<std::string, std::string> values;
    std::string error;  // a part of the message; empty when the line is fine
};

void PrintTo(const LineCase& c, std::ostream* os)
{
    for (const char* a : c.args)
        *os << a << " ";
}

// A table like the program's, with an option that takes a value.
const std::vector<TCommandOption> Table = {
    {"help", "h", "", "Help."},
    {"version", "v", "", "Version."},
    {"record", "", "FILE", "Record."},
};

class CommandLineCases : public ::testing::TestWithParam<LineCase> {};

}  // namespace

TEST_P(CommandLineCases, ValuesOrTheMistake)
{
    const LineCase& c = GetParam();
    std::vector<const char*> argv = {"/usr/games/pebblorama"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const TCommandLine line = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), Table, "A game.");
    if (c.error.empty()) {
        EXPECT_EQ(line.error, "");
        EXPECT_EQ(line.values, c.values);
    } else {
        EXPECT_NE(line.error.find(c.error), std::string::npos) << line.error;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineCases,
    ::testing::Values(LineCase{{}, {}, ""}, LineCase{{"--help"}, {{"help", ""}}, ""},
                      LineCase{{"-h"}, {{"help", ""}}, ""}, LineCase{{"-v"}, {{"version", ""}}, ""},
                      LineCase{{"--record", "a.txt"}, {{"record", "a.txt"}}, ""},
                      // An option twice, under either of its names, is refused; the toolkit's pass.
                      LineCase{{"--record=b", "--record", "c"}, {}, "The option '--record' is given more than once."},
                      LineCase{{"-h", "--help"}, {}, "The option '--help' is given more than once."},
                      LineCase{{"-v", "-v"}, {}, "'--version' is given more than once"},
                      LineCase{{"-style", "a", "-style", "b", "-h"}, {{"help", ""}}, ""},
                      // The toolkit's options with their values pass, around ours.
                      LineCase{{"-display", ":3", "--version", "-style", "fusion", "-reverse"}, {{"version", ""}}, ""},
                      LineCase{{"--bogus"}, {}, "Unknown option 'bogus'"},
                      LineCase{{"-x"}, {}, "Unknown option 'x'"},
                      LineCase{{"--record"}, {}, "Missing value after '--record'"},
                      LineCase{{"--help=yes"}, {}, "Unexpected value after '--help'"},
                      LineCase{{"level2"}, {}, "Unexpected argument 'level2'"},
                      LineCase{{"--", "--help"}, {}, "Unexpected argument '--help'"}));

TEST(CommandLineHelp, NamesTheProgramAndEveryOption)
{
    const char* argv[] = {"/usr/games/pebblorama", "--help"};
    const TCommandLine line = ParseCommandLine(2, argv, CommandOptions, "A game.");
    EXPECT_EQ(line.helpText.rfind("Usage: pebblorama [options]\n", 0), 0u) << line.helpText;
    for (const TCommandOption& o : CommandOptions)
        EXPECT_NE(line.helpText.find("--" + o.name), std::string::npos) << o.name;
    // The toolkit's options stay out of the help.
    EXPECT_EQ(line.helpText.find("display"), std::string::npos);
}

TEST(CommandLineHelp, NoArgumentZeroAtAll)
{
    const TCommandLine line = ParseCommandLine(0, nullptr, CommandOptions, "A game.");
    EXPECT_EQ(line.error, "");
    EXPECT_TRUE(line.values.empty());
}
