#include "demo/steps.h"

#include <cstdio>
#include <cstdlib>

#include "demo/trace.h"

namespace {

long step = 0;
const char* last = "start";
std::FILE* trace = nullptr;

void Trace()
{
    if (!trace)
        return;
    std::string line;
    AppendTrace(line, step, last);
    std::fwrite(line.data(), 1, line.size(), trace);
    std::fflush(trace);
}

}  // namespace

void StepsStart()
{
    if (const char* path = std::getenv("PEBBLORAMA_TRACE"); path && *path) {
        trace = std::fopen(path, "w");
        if (!trace)
            std::fprintf(stderr, "pebblorama: cannot write the trace to %s\n", path);
    }
    Trace();
}

void Stepped(const char* cmd)
{
    ++step;
    last = cmd;
    Trace();
}

void ForgetSteps()
{
    if (trace)
        std::fclose(trace);
    trace = nullptr;
    step = 0;
    last = "start";
}

std::string StateLine()
{
    std::string line;
    AppendTrace(line, step, last);
    return line;
}
