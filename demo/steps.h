// The steps of a demo as the replay driver numbers its trace lines: the start is step 0, then
// one step a command and one a tick. The final state line of a demo is the one the driver
// prints last for the same script.
#pragma once
#include <string>

// Step 0, once the windows stand. With PEBBLORAMA_TRACE naming a file, every step's trace
// line goes there too, so that a demo can be compared with the driver line by line.
void StepsStart();

// After a command or a tick has run.
void Stepped(const char* cmd);

// Back to before step 0, the trace file closed.
void ForgetSteps();

// The trace line of the last step, with its newline.
std::string StateLine();
