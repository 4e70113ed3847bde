// One line of the trace: the whole game state after a command, as compact JSON.
#pragma once
#include <string>

// Appends the line (with its newline) to out.
void AppendTrace(std::string& out, long step, const char* cmd);
