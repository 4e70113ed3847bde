// pebblorama-replay: plays a script on the real main window, offscreen, and prints the game
// state after every command as one JSON line.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <string>

#include "app/form1.h"
#include "game/state.h"
#include "settings/options.h"
#include "settings/prefs.h"
#include "tools/replay/script.h"
#include "tools/replay/shots.h"
#include "tools/replay/trace.h"

namespace {

Script script;

// Start-up takes these in place of the settings file and the clock.
void HeaderPrefs()
{
    DefaultPrefs(pref);
    for (const auto& [i, v] : script.prefs)
        pref[i] = v;
}
unsigned HeaderSeed() { return script.seed ? *script.seed : static_cast<unsigned>(std::time(nullptr)); }

const char* Name(Op op)
{
    switch (op) {
    case Op::Seed: return "seed";
    case Op::Reset: return "reset";
    case Op::Pause: return "pause";
    case Op::Tick: return "tick";
    case Op::Down: return "down";
    case Op::Move: return "move";
    case Op::Pref: return "pref";
    case Op::Shot: return "shot";
    }
    return "";
}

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
    TForm1* f = Form1;
    switch (c.op) {
    case Op::Seed:
        std::srand(static_cast<unsigned>(c.a));
        break;
    case Op::Reset:
        f->Reset1Click(f->Reset1);
        break;
    case Op::Pause:
        f->Pause1Click(f->Pause1);
        break;
    case Op::Tick:
        // Every tick gets its own line.
        for (std::int64_t n = 1; n < c.a; ++n) {
            f->Timer1Timer(f->Timer1);
            trace.Line("tick");
        }
        f->Timer1Timer(f->Timer1);
        break;
    case Op::Down: {
        static const TMouseButton buttons[] = {mbLeft, mbRight, mbMiddle};
        static const TShiftFlag held[] = {ssLeft, ssRight, ssMiddle};
        f->PaintBox1MouseDown(f->PaintBox1, buttons[c.button], TShiftState{held[c.button]}, static_cast<int>(c.a),
                              static_cast<int>(c.b));
        break;
    }
    case Op::Move:
        f->PaintBox1MouseMove(f->PaintBox1, c.button ? TShiftState{ssLeft} : TShiftState{}, static_cast<int>(c.a),
                              static_cast<int>(c.b));
        break;
    case Op::Pref:
        pref[c.a] = static_cast<std::int32_t>(c.b);
        break;
    case Op::Shot:
        if (!WriteShots(shots, c.name, error))
            return false;
        break;
    }
    trace.Line(Name(c.op));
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
        LoadStartupPrefs = HeaderPrefs;
        StartupSeed = HeaderSeed;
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
