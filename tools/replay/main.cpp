// pebblorama-replay: plays a script on the rules alone and prints the game state after every
// command as one JSON line. pebblorama-replay-window plays it in the real main window, offscreen.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "demo/script.h"
#include "demo/trace.h"
#include "session/input.h"
#include "tools/replay/place.h"
#include "tools/replay/shots.h"

namespace {

Script script;

int Usage()
{
    std::fprintf(stderr, "usage: pebblorama-replay [--shots DIR] < script > trace.jsonl\n");
    return 2;
}

class Trace {
public:
    void Line(const char* cmd)
    {
        AppendTrace(buf, step++, cmd);
        if (buf.size() > (1 << 16))
            Flush();
    }
    void Flush()
    {
        std::fwrite(buf.data(), 1, buf.size(), stdout);
        buf.clear();
    }

private:
    std::string buf;
    long step = 0;
};

// Runs one body command; false with a message when it could not be carried out. tick counts
// the ticks of a run that have run, for a message when one throws.
bool Run(const Command& c, Trace& trace, const std::string& shots, std::int64_t& tick, std::string& error)
{
    tick = 0;
    if (c.IsShot()) {
        if (!WriteShots(shots, c.shot, error))
            return false;
    } else {
        // Every tick of a `tick N` gets its own line.
        for (; tick + 1 < c.ticks; ++tick) {
            Apply(c.input);
            trace.Line("tick");
        }
        Apply(c.input);
    }
    trace.Line(CommandName(c));
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string shots = ".";
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--shots") && i + 1 < argc)
            shots = argv[++i];
        else if (!std::strncmp(argv[i], "--shots=", 8))
            shots = argv[i] + 8;
        else
            return Usage();
    }

    // Standard input is held to what --play reads from a file: the script is read whole
    // before anything runs.
    std::string error;
    ScriptRead seen;
    const auto reader = [](char* buf, std::size_t n) -> long {
        ssize_t got;
        do
            got = read(0, buf, n);
        while (got < 0 && errno == EINTR);
        return static_cast<long>(got);
    };
    if (!ReadScript(reader, MaxDemoBytes, false, script, seen, error)) {
        const bool named = error.rfind("script line ", 0) == 0;
        std::fprintf(stderr, "pebblorama-replay: %s%s\n", named ? "" : "standard input: ", error.c_str());
        return 2;
    }

    Trace trace;
    int code = 0;
    int line = 0;  // the command running, for a message when it throws
    std::size_t at = 0;
    std::int64_t tick = 0;
    try {
        StartPlace(argc, argv, HeaderStartup(script));
        trace.Line("start");
        for (; at < script.body.size(); ++at) {
            const Command c = script.body[at];
            line = c.line;
            if (!Run(c, trace, shots, tick, error)) {
                std::fprintf(stderr, "pebblorama-replay: script line %d: %s\n", c.line, error.c_str());
                code = 1;
                break;
            }
        }
    } catch (const std::exception& e) {
        // The program would show this in its message box and go on; a replay stops here.
        trace.Flush();
        if (line)
            std::fprintf(stderr, "pebblorama-replay: script line %d: %s\n", script.body.LineOf(at, tick), e.what());
        else
            std::fprintf(stderr, "pebblorama-replay: start-up: %s\n", e.what());
        return 1;
    }
    trace.Flush();
    std::fflush(stdout);
    EndPlace();
    return code;
}
