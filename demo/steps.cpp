/*
 * Counts the steps of a demo and turns each into a trace line of the state as it is at that
 * moment. StepsStart writes step 0 and Stepped the later ones. ForgetSteps must come before a
 * second StepsStart, which neither resets the count nor closes an open file.
 */
#include "demo/steps.h"

#include <cstdio>
#include <cstdlib>

#include "demo/trace.h"

namespace {

// The steps' state: the count, the last command's name, and the trace file.
struct TSteps {
    long step = 0;
    // Only the pointer is kept, so the text given to Stepped must outlive later StateLine calls.
    const char* last = "start";
    std::FILE* trace = nullptr;
};
TSteps Steps;

void Trace()
{
    if (!Steps.trace)
        return;
    std::string line;
    AppendTrace(line, Steps.step, Steps.last);
    std::fwrite(line.data(), 1, line.size(), Steps.trace);
    // Flushed at each step, so a program that dies leaves its earlier lines in the file.
    std::fflush(Steps.trace);
}

}  // namespace

void StepsStart()
{
    if (const char* path = std::getenv("PEBBLORAMA_TRACE"); path && *path) {
        Steps.trace = std::fopen(path, "w");
        if (!Steps.trace)
            std::fprintf(stderr, "pebblorama: cannot write the trace to %s\n", path);
    }
    Trace();
}

void Stepped(const char* cmd)
{
    ++Steps.step;
    Steps.last = cmd;
    Trace();
}

void ForgetSteps()
{
    if (Steps.trace)
        std::fclose(Steps.trace);
    Steps = {};
}

std::string StateLine()
{
    std::string line;
    AppendTrace(line, Steps.step, Steps.last);
    return line;
}
