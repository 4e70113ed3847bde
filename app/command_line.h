// The program's command-line options: the table, and what start-up does with help and errors.
#pragma once
#include <vector>

#include "platform/command_line.h"

// Every option the program takes; add new ones here.
extern const std::vector<TCommandOption> CommandOptions;

// The line as parsed at start, for whatever an option switches on.
extern TCommandLine CommandLine;

// Parses into CommandLine. Prints the help or the version on stdout and returns 0, or an error
// on stderr and returns 2; returns -1 when the game should start.
int HandleCommandLine(int argc, const char* const* argv);
