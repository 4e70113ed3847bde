#include "demo/play.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "demo/hooks.h"
#include "demo/printable.h"
#include "demo/script.h"
#include "demo/steps.h"
#include "game/state.h"
#include "settings/prefs.h"

namespace {

Script demo;
bool playing = false;
PlayOptions options;
std::size_t next = 0;      // the body command to run next
std::int64_t ticksRun = 0;  // of a `tick N` at next
int ticksPerFire = 1;
bool over = false;
std::string fileName;  // the recording's, for the caption
std::string caption;   // the window's own, before the demo's name was added
TDemoWindow window;

bool ReadAll(const std::string& path, std::string& text, std::string& error)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = "cannot read " + Printable(path) + ": " + std::strerror(errno);
        return false;
    }
    char buf[1 << 16];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, n);
    const bool failed = std::ferror(f);
    const int why = errno;
    std::fclose(f);
    if (failed) {
        error = "cannot read " + Printable(path) + ": " + std::strerror(why);
        return false;
    }
    return true;
}

// The timer at the recorded interval divided by the speed; below a millisecond, several ticks
// a millisecond.
void Pace()
{
    const int ms = UsedInterval(pref[1]);
    if (ms >= options.speed) {
        window.timer->SetInterval(ms / options.speed);
        ticksPerFire = 1;
    } else {
        window.timer->SetInterval(1);
        ticksPerFire = options.speed / ms;
    }
}

// The caption says that a demo plays, which one, and once it has ended.
void ShowCaption()
{
    window.form->SetCaption(caption + " - " + fileName + (over ? " (ended)" : ""));
}

void End()
{
    over = true;
    window.timer->SetEnabled(false);
    ShowCaption();
    if (!options.exitAtEnd)
        return;  // the last frame stays until the player quits
    const std::string line = StateLine();
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
    window.form->Close();
}

// The commands up to and including the next tick.
void Advance()
{
    while (next < demo.body.size()) {
        const Command& c = demo.body[next];
        if (!c.IsShot())
            Apply(c.input);
        Stepped(CommandName(c));
        if (!c.IsShot() && c.input.kind == TInputKind::Tick) {
            if (++ticksRun == c.ticks) {
                ticksRun = 0;
                ++next;
            }
            return;
        }
        ++next;
        if (!c.IsShot() && c.input.kind == TInputKind::Pref && c.input.index == 1)
            Pace();
    }
    End();
}

}  // namespace

void PlayOn()
{
    if (over)
        return;
    try {
        const int n = ticksPerFire;  // a pref on the way changes it from the next firing on
        for (int k = 0; k < n && !over; ++k)
            Advance();
    } catch (...) {
        // As the driver does, a command that throws ends the demo; the error is shown, in a box
        // while the last frame stays, else on stderr before the program ends with exit code 1.
        over = true;
        window.timer->SetEnabled(false);
        ShowCaption();
        if (!options.exitAtEnd)
            throw;
        std::string what = "an unknown error";
        try {
            throw;
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        const std::size_t at = std::min(next, demo.body.size() - 1);
        const std::string name = Application->ExeName().empty() ? "pebblorama" : Application->ExeName();
        std::fprintf(stderr, "%s: script line %d: %s\n", Printable(name).c_str(), demo.body[at].line,
                     Printable(what).c_str());
        std::fflush(stderr);
        Application->SetExitCode(1);
        window.form->Close();
    }
}

bool LoadDemo(const std::string& path, PlayOptions given, std::string& error, std::string& warning)
{
    std::string text;
    if (!ReadAll(path, text, error))
        return false;
    if (!text.empty() && text.back() != '\n') {
        const auto cut = text.rfind('\n');
        const std::size_t lines = 1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
        warning = Printable(path) + ": line " + std::to_string(lines) + " is cut off; the recording plays up to line " +
                  std::to_string(lines - 1);
        text.erase(cut == std::string::npos ? 0 : cut + 1);
    }
    std::istringstream in(text);
    if (!ParseScript(in, demo, error)) {
        error = Printable(path) + ": " + error;
        return false;
    }
    // Not even a header: nothing any recorder wrote, so no recording at all.
    if (demo.prefs.empty() && !demo.seed && demo.body.empty()) {
        error = Printable(path) + ": the recording is empty";
        return false;
    }
    options = given;
    fileName = path.substr(path.rfind('/') + 1);
    playing = true;
    return true;
}

bool Playing() { return playing; }

TStartup PlayedStartup()
{
    TStartup s = HeaderStartup(demo);
    s.exactSize = true;
    return s;
}

void StopPlaying()
{
    demo = Script{};
    playing = false;
    options = PlayOptions{};
    next = 0;
    ticksRun = 0;
    ticksPerFire = 1;
    over = false;
    fileName.clear();
    caption.clear();
    window = {};
}

void StartPlaying(const TDemoWindow& w)
{
    window = w;
    // Greyed out, the commands a demo ignores look so.
    for (TMenuItem* item : window.ignored)
        item->SetEnabled(false);
    caption = window.form->Caption();
    ShowCaption();
    Pace();
}
