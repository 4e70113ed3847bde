#include "demo/play.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/state.h"
#include "core/texts.h"
#include "demo/hooks.h"
#include "demo/script.h"
#include "demo/steps.h"
#include "platform/exception_message.h"
#include "platform/printable.h"
#include "settings/prefs.h"

namespace {

using Clock = std::chrono::steady_clock;
// The most a firing works: the window answers within a fraction of a second however big a tick.
constexpr auto Budget = std::chrono::milliseconds(20);

// The demo player's state: the recording, where it stands, its pace, and the window it plays in.
struct TDemoPlayer {
    Script demo;
    bool playing = false;
    PlayOptions options;
    std::size_t next = 0;       // the body command to run next
    std::int64_t ticksRun = 0;  // of a `tick N` at next
    int ticksPerFire = 1;
    std::int64_t owed = 0;  // ticks the pace asked for that are still to run
    bool over = false;
    std::string fileName;  // the recording's, or what the player knows it by, for the caption
    std::string caption;   // the window's own, before the demo's name was added
    TDemoWindow window;
    std::vector<bool> enabled;  // the greyed-out commands as they were
};
TDemoPlayer Player;

std::string Kind(mode_t m)
{
    return S_ISDIR(m)    ? TR("Demo", "a folder")
           : S_ISFIFO(m) ? TR("Demo", "a pipe")
           : S_ISCHR(m)  ? TR("Demo", "a character device")
           : S_ISBLK(m)  ? TR("Demo", "a block device")
           : S_ISSOCK(m) ? TR("Demo", "a socket")
                         : TR("Demo", "something else");
}

// A regular file of at most MaxDemoBytes, whatever the file system says of its size: a pipe
// would block before any window opens, a device might never end. Read a piece at a time: the
// text is never held whole.
bool ReadDemo(const std::string& path, ScriptRead& seen, std::string& error)
{
    const std::string cannot = Fill(TR("Demo", "cannot read %1: "), Printable(path));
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
    } else if (!S_ISREG(st.st_mode)) {
        error = cannot + Fill(TR("Demo", "%1, not a regular file"), Kind(st.st_mode));
    } else if (static_cast<std::uint64_t>(st.st_size) > MaxDemoBytes) {
        error = cannot + Fill(TR("Demo", "%1 bytes, more than the %2 MiB a recording may hold"),
                              std::to_string(st.st_size), std::to_string(MaxDemoBytes >> 20));
    } else {
        const auto reader = [fd](char* buf, std::size_t n) -> long {
            ssize_t got;
            do
                got = read(fd, buf, n);
            while (got < 0 && errno == EINTR);
            return static_cast<long>(got);
        };
        std::string why;
        if (!ReadScript(reader, MaxDemoBytes, true, Player.demo, seen, why))
            error = why.rfind("script line ", 0) == 0 ? Printable(path) + ": " + why : cannot + why;
    }
    close(fd);
    return error.empty();
}

// The timer at the recorded interval divided by the speed; below a millisecond, several ticks
// a millisecond.
void Pace()
{
    const int ms = UsedInterval(pref[prInterval]);
    if (ms >= Player.options.speed) {
        Player.window.timer->SetInterval(ms / Player.options.speed);
        Player.ticksPerFire = 1;
    } else {
        Player.window.timer->SetInterval(1);
        Player.ticksPerFire = Player.options.speed / ms;
    }
}

// The caption says that a demo plays, which one, and once it has ended.
void ShowCaption()
{
    Player.window.form->SetCaption(Player.caption + " - " + Player.fileName +
                                   (Player.over ? " " + TR("Demo", "(ended)") : std::string()));
}

void End()
{
    Player.over = true;
    Player.window.timer->SetEnabled(false);
    ShowCaption();
    if (!Player.options.exitAtEnd)
        return;  // the last frame stays until the player quits
    const std::string line = StateLine();
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
    Player.window.form->Close();
}

// The commands up to and including the next tick; false when the time ran out before it.
bool Advance(Clock::time_point until)
{
    int since = 0;
    while (Player.next < Player.demo.body.size()) {
        const Command c = Player.demo.body[Player.next];
        if (!c.IsShot())
            Apply(c.input);
        Stepped(CommandName(c));
        if (!c.IsShot() && c.input.kind == TInputKind::Tick) {
            if (++Player.ticksRun == c.ticks) {
                Player.ticksRun = 0;
                ++Player.next;
            }
            return true;
        }
        ++Player.next;
        if (!c.IsShot() && ((c.input.kind == TInputKind::Pref && c.input.index == 1) ||
                            c.input.kind == TInputKind::Options))
            Pace();
        // Thousands of moves between two ticks are no reason to keep the window waiting.
        if (++since % 1024 == 0 && Clock::now() >= until)
            return false;
    }
    End();
    return true;
}

}  // namespace

void PlayOn()
{
    if (Player.over)
        return;
    try {
        // What the pace asks of this firing, and what earlier ones could not do in their time.
        Player.owed += Player.ticksPerFire;
        const auto until = Clock::now() + Budget;
        while (Player.owed > 0 && !Player.over) {
            if (!Advance(until))
                break;
            --Player.owed;
            if (Clock::now() >= until)
                break;
        }
    } catch (...) {
        // As the driver does, a command that throws ends the demo; the error is shown, in a box
        // while the last frame stays, else on stderr before the program ends with exit code 1.
        Player.over = true;
        Player.window.timer->SetEnabled(false);
        ShowCaption();
        if (!Player.options.exitAtEnd)
            throw;
        const std::string what = ExceptionMessage(std::current_exception(), "an unknown error");
        const std::size_t at = std::min(Player.next, Player.demo.body.size() - 1);
        std::fprintf(stderr, "pebblorama: script line %d: %s\n", Player.demo.body.LineOf(at, Player.ticksRun),
                     Printable(what).c_str());
        std::fflush(stderr);
        Application->SetExitCode(1);
        Player.window.form->Close();
    }
}

bool LoadDemo(const std::string& path, PlayOptions given, std::string& error, std::string& warning)
{
    ScriptRead seen;
    if (!ReadDemo(path, seen, error)) {
        Player.demo = Script{};
        return false;
    }
    // Not even a header: nothing any recorder wrote, so no recording at all.
    if (Player.demo.prefs.empty() && !Player.demo.seed && Player.demo.body.empty()) {
        error = Printable(path) + ": " +
                (!seen.cut        ? TR("Demo", "the recording is empty")
                 : seen.lines == 1 ? TR("Demo", "the recording's only line is cut off (it has no newline)")
                                   : Fill(TR("Demo", "the recording is empty but for its last line, line %1, which is cut off"),
                                          std::to_string(seen.lines)));
        Player.demo = Script{};
        return false;
    }
    if (seen.cut)
        warning = Printable(path) + ": " +
                  Fill(TR("Demo", "line %1 is cut off; the recording plays up to line %2"), std::to_string(seen.lines),
                       std::to_string(seen.lines - 1));
    Player.options = given;
    Player.fileName = path.substr(path.rfind('/') + 1);
    Player.playing = true;
    return true;
}

void ShowDemoAs(const std::string& name) { Player.fileName = name; }

bool Playing() { return Player.playing; }

const Script& LoadedDemo() { return Player.demo; }

TStartup PlayedStartup()
{
    TStartup s = HeaderStartup(Player.demo);
    s.exactSize = true;
    return s;
}

void StopPlaying()
{
    Player = {};
}

void EndPlaying()
{
    if (Player.window.form) {
        for (std::size_t k = 0; k < Player.window.ignored.size() && k < Player.enabled.size(); ++k)
            Player.window.ignored[k]->SetEnabled(Player.enabled[k]);
        Player.window.form->SetCaption(Player.caption);
    }
    StopPlaying();
}

void StartPlaying(const TDemoWindow& w)
{
    Player.window = w;
    // Greyed out, the commands a demo ignores look so.
    Player.enabled.clear();
    for (TMenuItem* item : Player.window.ignored) {
        Player.enabled.push_back(item->Enabled());
        item->SetEnabled(false);
    }
    Player.caption = Player.window.form->Caption();
    ShowCaption();
    Pace();
}
