/*
 * Settles what the command line asks for before the game starts. The option table is translated
 * into a working copy, the parser reads the arguments against that copy, and the result lands in
 * the global CommandLine, where later code can ask it about options. A mistake, a request for help
 * and one for the version are then looked at in that order, and the first that applies ends the
 * run.
 */
#include "app/command_line.h"

#include <cstdio>

#include "core/texts.h"
#include "platform/printable.h"
#include "version.h"

// The helps and value names are English here and translated as the help is printed.
const std::vector<TCommandOption> CommandOptions = {
    {"help", "h", "", QT_TRANSLATE_NOOP("CommandLine", "Show this help and exit.")},
    {"version", "v", "", QT_TRANSLATE_NOOP("CommandLine", "Show the version and exit.")},
    {"record", "", QT_TRANSLATE_NOOP("CommandLine", "FILE"),
     QT_TRANSLATE_NOOP("CommandLine",
                       "Play as usual and record the game into FILE, a script for --play and the replay driver.")},
    {"play", "", QT_TRANSLATE_NOOP("CommandLine", "FILE"),
     QT_TRANSLATE_NOOP("CommandLine", "Play the game recorded in FILE in the window; the mouse, Reset, Pause and "
                                      "Option do nothing meanwhile, Esc ends it.")},
    {"speed", "", QT_TRANSLATE_NOOP("CommandLine", "N"), QT_TRANSLATE_NOOP("CommandLine", "With --play: N times the recorded pace (1 to 10000).")},
    {"exit-at-end", "", "",
     QT_TRANSLATE_NOOP("CommandLine", "With --play: end at the end of the recording and print its final state line.")},
};

TCommandLine CommandLine;

int HandleCommandLine(int argc, const char* const* argv)
{
    // Translated in a copy: CommandOptions keeps its English texts, which are the keys for the
    // lookup.
    std::vector<TCommandOption> options = CommandOptions;
    for (TCommandOption& o : options) {
        o.help = Translate("CommandLine", o.help.c_str());
        // Options that take no value, such as help and exit-at-end, have an empty value name, and
        // it stays empty.
        if (!o.valueName.empty())
            o.valueName = Translate("CommandLine", o.valueName.c_str());
    }
    CommandLine = ParseCommandLine(argc, argv, options,
                                   TR("CommandLine", "Pebblorama, an arcade puzzle game: steer the falling balls "
                                                     "into the tubes.\nSettings and the high score are kept in a "
                                                     "small file; see pebblorama(6)."));
    // Checked first, so a line with a mistake in it returns 2 even when it also holds --help or
    // --version.
    if (!CommandLine.error.empty()) {
        // Messages name the program one way; the hint names the command as it was typed.
        const std::string typed = Printable(argc > 0 && argv && argv[0] ? argv[0] : "pebblorama");
        std::fprintf(stderr, "pebblorama: %s\n%s\n", Printable(CommandLine.error).c_str(),
                     Fill(TR("CommandLine", "Try '%1 --help' for the options."), typed).c_str());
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
