#include "demo/play.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "demo/hooks.h"
#include "platform/printable.h"
#include "demo/script.h"
#include "demo/steps.h"
#include "game/state.h"
#include "platform/exception_message.h"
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

const char* Kind(mode_t m)
{
    return S_ISDIR(m)    ? "a folder"
           : S_ISFIFO(m) ? "a pipe"
           : S_ISCHR(m)  ? "a character device"
           : S_ISBLK(m)  ? "a block device"
           : S_ISSOCK(m) ? "a socket"
                         : "something else";
}

// A regular file of at most MaxDemoBytes, whatever the file system says of its size: a pipe
// would block before any window opens, a device might never end.
bool ReadAll(const std::string& path, std::string& text, std::string& error)
{
    const std::string cannot = "cannot read " + Printable(path) + ": ";
    int fd;
    do
        fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        error = cannot + std::strerror(errno);
        return false;
    }
    struct stat st;
    if (fstat(fd, &st) != 0) {
        error = cannot + std::strerror(errno);
        close(fd);
        return false;
    }
    const std::string tooLarge =
        " bytes, more than the " + std::to_string(MaxDemoBytes >> 20) + " MiB a recording may hold";
    if (!S_ISREG(st.st_mode)) {
        error = cannot + Kind(st.st_mode) + ", not a regular file";
    } else if (static_cast<std::uint64_t>(st.st_size) > MaxDemoBytes) {
        error = cannot + std::to_string(st.st_size) + tooLarge;
    } else {
        // A byte more than the size given, so that the end shows without growing the text.
        text.resize(static_cast<std::size_t>(st.st_size) + 1);
        std::size_t got = 0;
        for (;;) {
            if (got == text.size())
                text.resize(std::min<std::size_t>(MaxDemoBytes + 1, std::max<std::size_t>(got * 2, 1 << 16)));
            const ssize_t n = read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                error = cannot + std::strerror(errno);
                break;
            }
            if (n == 0)
                break;
            got += static_cast<std::size_t>(n);
            if (got > MaxDemoBytes) {
                error = cannot + "over " + std::to_string(MaxDemoBytes) + tooLarge;
                break;
            }
        }
        text.resize(got);
    }
    close(fd);
    return error.empty();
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
        const std::string what = ExceptionMessage(std::current_exception(), "an unknown error");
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
