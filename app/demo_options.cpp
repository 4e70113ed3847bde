/*
 * Checks the demo options against each other and then acts on them. Wrong combinations and a bad
 * speed are refused before a recording is opened or read, so such a mistake leaves the files
 * alone. What passes goes to StartRecording or LoadDemo.
 */
#include "app/demo_options.h"

#include <cstdio>

#include "core/texts.h"
#include "demo/play.h"
#include "demo/record.h"
#include "platform/printable.h"

namespace {

// Returns the exit code itself, so that a check can report and leave in one statement.
int Mistake(const char* command, const std::string& what)
{
    std::fprintf(stderr, "pebblorama: %s\n%s\n", Printable(what).c_str(),
                 Fill(TR("CommandLine", "Try '%1 --help' for the options."), Printable(command)).c_str());
    return 2;
}

// A whole number from 1 to MaxPlaySpeed, in plain digits.
bool Speed(const std::string& s, int& speed)
{
    // Five digits are enough for 10000 and keep v at 99999 at most, far from overflowing. Leading
    // zeros count as digits: "00010" is 10, "000010" is refused.
    if (s.empty() || s.size() > 5)
        return false;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    // Set even when the range check below fails; the caller then stops without using it.
    speed = v;
    return v >= 1 && v <= MaxPlaySpeed;
}

}  // namespace

int StartDemoFromCommandLine(const TCommandLine& line, const char* command)
{
    const bool record = line.Has("record"), play = line.Has("play");
    if (record && play)
        return Mistake(command, TR("CommandLine", "--record and --play cannot be used together."));
    if (!play && line.Has("speed"))
        return Mistake(command, TR("CommandLine", "--speed goes with --play."));
    if (!play && line.Has("exit-at-end"))
        return Mistake(command, TR("CommandLine", "--exit-at-end goes with --play."));
    PlayOptions options;
    if (line.Has("speed") && !Speed(line.Value("speed"), options.speed))
        return Mistake(command, Fill(TR("CommandLine", "--speed takes a whole number from 1 to %1, not '%2'."),
                                     std::to_string(MaxPlaySpeed), line.Value("speed")));
    options.exitAtEnd = line.Has("exit-at-end");

    std::string error, warning;
    if (record && !StartRecording(line.Value("record"), error)) {
        std::fprintf(stderr, "pebblorama: %s\n", error.c_str());
        return 2;
    }
    if (play) {
        if (!LoadDemo(line.Value("play"), options, error, warning)) {
            std::fprintf(stderr, "pebblorama: %s\n", error.c_str());
            return 2;
        }
        // A warning, unlike an error, lets the start go on.
        if (!warning.empty())
            std::fprintf(stderr, "pebblorama: %s\n", warning.c_str());
    }
    return -1;
}
