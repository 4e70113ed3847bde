#include "app/command_line.h"

#include <cstdio>

#include "platform/printable.h"
#include "version.h"

const std::vector<TCommandOption> CommandOptions = {
    {"help", "h", "", "Show this help and exit."},
    {"version", "v", "", "Show the version and exit."},
    {"record", "", "FILE", "Play as usual and record the game into FILE, a script for --play and the replay driver."},
    {"play", "", "FILE", "Play the game recorded in FILE in the window; the mouse, Reset, Pause and Option do "
                         "nothing meanwhile, Esc ends it."},
    {"speed", "", "N", "With --play: N times the recorded pace (1 to 10000)."},
    {"exit-at-end", "", "", "With --play: end at the end of the recording and print its final state line."},
};

TCommandLine CommandLine;

int HandleCommandLine(int argc, const char* const* argv)
{
    CommandLine = ParseCommandLine(argc, argv, CommandOptions,
                                   "Pebblorama, an arcade puzzle game: steer the falling balls into the tubes.\n"
                                   "Settings and the high score are kept in a small file; see pebblorama(6).");
    if (!CommandLine.error.empty()) {
        // Messages name the program one way; the hint names the command as it was typed.
        const std::string typed = Printable(argc > 0 && argv && argv[0] ? argv[0] : "pebblorama");
        std::fprintf(stderr, "pebblorama: %s\nTry '%s --help' for the options.\n", Printable(CommandLine.error).c_str(),
                     typed.c_str());
        return 2;
    }
    if (CommandLine.Has("help")) {
        std::fputs(CommandLine.helpText.c_str(), stdout);
        return 0;
    }
    if (CommandLine.Has("version")) {
        std::printf("pebblorama %s\n", GameVersion);
        return 0;
    }
    return -1;
}
