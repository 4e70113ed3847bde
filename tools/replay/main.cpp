// pebblorama-replay: plays a script on the real main window, offscreen, and prints the game
// state after every command as one JSON line.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "app/form1.h"
#include "app/frm_option.h"
#include "app/startup.h"
#include "demo/script.h"
#include "demo/trace.h"
#include "game/state.h"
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

// Runs one body command; false with a message when it could not be carried out.
bool Run(const Command& c, Trace& trace, const std::string& shots, std::string& error)
{
    if (c.IsShot()) {
        if (!WriteShots(shots, c.shot, error))
            return false;
    } else {
        // Every tick of a `tick N` gets its own line.
        for (std::int64_t n = 1; n < c.ticks; ++n) {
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

    std::string error;
    if (!ParseScript(std::cin, script, error)) {
        std::fprintf(stderr, "pebblorama-replay: %s\n", error.c_str());
        return 2;
    }

    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Trace trace;
    int code = 0;
    int line = 0;  // the command running, for a message when it throws
    try {
        Application->Initialize(argc, argv);
        Startup = HeaderStartup(script);
        Application->CreateForm(Form1);
        Application->CreateForm(FrmOption);
        trace.Line("start");
        for (const Command& c : script.body) {
            line = c.line;
            if (!Run(c, trace, shots, error)) {
                std::fprintf(stderr, "pebblorama-replay: script line %d: %s\n", c.line, error.c_str());
                code = 1;
                break;
            }
        }
    } catch (const std::exception& e) {
        // The program would show this in its message box and go on; a replay stops here.
        trace.Flush();
        if (line)
            std::fprintf(stderr, "pebblorama-replay: script line %d: %s\n", line, e.what());
        else
            std::fprintf(stderr, "pebblorama-replay: start-up: %s\n", e.what());
        return 1;
    }
    trace.Flush();
    std::fflush(stdout);
    // Without Quit: the close event, which would write the settings file, never fires.
    Application->DestroyForms();
    return code;
}
