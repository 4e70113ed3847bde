// --record, --play, --speed and --exit-at-end, taken before any window opens.
#pragma once
#include "platform/command_line.h"

// Opens the recording's file or reads the recording to play. Returns 2, with a message on
// stderr, when the program must stop there, else -1.
int StartDemoFromCommandLine(const TCommandLine& line, const char* command);
