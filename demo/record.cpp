#include "demo/record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/printable.h"
#include "demo/script.h"
#include "demo/steps.h"
#include "game/state.h"
#include "settings/prefs.h"

namespace {

// The file is written with plain system calls, nothing held back: a line is in the file as
// soon as its handler has started, so a killed program leaves all it played.
// A regular file is recorded into a new file beside it, which replaces it once the game has
// ended: a start that fails, or a killed program, leaves an earlier recording as it was.
std::string target;   // the file replaced at the end, symbolic links followed
std::string writing;  // the new file beside it; empty when the recording goes straight in
int fd = -1;
bool inPlace = false;  // a regular file: the line of a run of ticks is rewritten in place
off_t end = 0;         // bytes written
off_t runAt = -1;      // where the line of the running run of ticks starts, -1 for none
std::int64_t runTicks = 0;
bool body = false;  // a command was written after the header

bool recording = false;

const char Header[] = "# A game of Pebblorama: pebblorama --play FILE shows it, pebblorama-replay < FILE traces it.\n";

void Stop(const char* what)
{
    std::fprintf(stderr, "pebblorama: the recording stops here, %s: %s\n", what, std::strerror(errno));
    close(fd);
    fd = -1;
}

bool Put(const std::string& s, off_t at)
{
    std::size_t done = 0;
    while (done < s.size()) {
        const ssize_t n = inPlace ? pwrite(fd, s.data() + done, s.size() - done, at + static_cast<off_t>(done))
                                  : write(fd, s.data() + done, s.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Straight into a file, the header waits for the first line, which start-up writes once the
// display is open: a start that fails leaves the file as it was.
bool Begin()
{
    if (end > 0)
        return true;
    if (inPlace && ftruncate(fd, 0) != 0)
        return false;
    if (!Put(Header, 0))
        return false;
    end = sizeof Header - 1;
    return true;
}

void Line(const std::string& text)
{
    if (fd < 0)
        return;
    if (!Begin())
        return Stop("it cannot be written");
    runAt = -1;
    if (!Put(text + '\n', end))
        return Stop("it cannot be written");
    end += static_cast<off_t>(text.size() + 1);
}

void BodyLine(const std::string& text)
{
    body = true;
    Line(text);
}

// A run of ticks is one line, "tick N", counted up in place. The kernel may cut a write that
// crosses a page when the program is killed, which could leave a wrong count ("tick 19" from
// "tick 9" and "tick 10"), so a run's line never crosses one: near a page's end, ticks are
// plain lines, appended.
void TickLine()
{
    if (fd < 0)
        return;
    body = true;
    constexpr off_t Page = 4096;
    constexpr off_t Longest = sizeof "tick 2147483647\n" - 1;
    if (runAt >= 0 && runTicks < INT32_MAX) {
        const std::string line = "tick " + std::to_string(runTicks + 1) + '\n';
        if (!Put(line, runAt))
            return Stop("it cannot be written");
        ++runTicks;
        end = runAt + static_cast<off_t>(line.size());
        return;
    }
    const off_t at = end;
    Line("tick");
    if (fd >= 0 && inPlace && at / Page == (at + Longest - 1) / Page) {
        runAt = at;
        runTicks = 1;
    }
}

// Applies the input and counts its step, also when it throws (the driver would stop there).
void Step(const TInput& in)
{
    try {
        Apply(in);
    } catch (...) {
        Stepped(InputName(in.kind));
        throw;
    }
    Stepped(InputName(in.kind));
}

}  // namespace

namespace {

// The new file replaces the old one at the end, whatever ended the game.
void Finish()
{
    if (fd >= 0)
        close(fd);
    fd = -1;
    if (writing.empty())
        return;
    if (rename(writing.c_str(), target.c_str()) != 0)
        std::fprintf(stderr, "pebblorama: the recording stays in %s, it cannot replace %s: %s\n",
                     Printable(writing).c_str(), Printable(target).c_str(), std::strerror(errno));
    writing.clear();
}

// A program that fails before its game ends leaves no half recording behind.
void Abandon()
{
    if (fd >= 0)
        close(fd);
    fd = -1;
    if (!writing.empty())
        unlink(writing.c_str());
    writing.clear();
}

// A new file beside the regular file (or the free name) at path, with the mode and owner the
// old file has, or a new one would get. False when the recording goes straight into path: a
// device, a pipe, a folder, a dangling link, or a folder where no file can be made.
bool OpenBeside(const std::string& path)
{
    struct stat st;
    std::string real = path;
    if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char* r = realpath(path.c_str(), nullptr);
        if (!r)
            return false;
        real = r;
        std::free(r);
    }
    const bool exists = stat(real.c_str(), &st) == 0;
    if (exists ? !S_ISREG(st.st_mode) : errno != ENOENT || real.empty())
        return false;
    std::string name = real + ".XXXXXX";
    const int f = mkostemp(name.data(), O_CLOEXEC);
    if (f < 0)
        return false;
    if (exists) {
        (void)!fchown(f, st.st_uid, st.st_gid);
        (void)fchmod(f, st.st_mode & 07777);
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        (void)fchmod(f, 0666 & ~mask);
    }
    fd = f;
    target = real;
    writing = name;
    return true;
}

}  // namespace

bool StartRecording(const std::string& path, std::string& error)
{
    static const bool cleanup = std::atexit(Abandon) == 0 && std::at_quick_exit(Abandon) == 0;
    (void)cleanup;
    if (!OpenBeside(path)) {
        // Not emptied yet: that waits for the first line.
        do
            fd = open(path.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666);
        while (fd < 0 && errno == EINTR);
        target = path;
    }
    if (fd < 0) {
        error = "cannot record into " + Printable(path) + ": " + std::strerror(errno);
        return false;
    }
    struct stat st;
    inPlace = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    end = 0;
    if (!writing.empty() && !Begin()) {
        error = "cannot record into " + Printable(path) + ": " + std::strerror(errno);
        Abandon();
        return false;
    }
    recording = true;
    return true;
}

bool Recording() { return recording; }

TStartup RecordedStartup(TStartup given)
{
    // A size that did not fit is recorded as the size played, so that the recording replays
    // the game as it was. By the time the seed is drawn, the size is chosen.
    given.seed = [draw = std::move(given.seed)] {
        const unsigned s = draw();
        const bool fallback = WX != UsedSize(pref[2]) || WY != UsedSize(pref[3]);
        for (int i = 0; i < PrefCount; ++i) {
            const std::int32_t v = fallback && i == 2 ? WX : fallback && i == 3 ? WY : pref[i];
            Line("pref " + std::to_string(i) + " " + std::to_string(v));
        }
        Line("seed " + std::to_string(s));
        return s;
    };
    return given;
}

std::string RecordingFile() { return writing.empty() ? target : writing; }

void FinishRecording() { Finish(); }

void StopRecording()
{
    Finish();
    target.clear();
    inPlace = false;
    end = 0;
    runAt = -1;
    runTicks = 0;
    body = false;
    recording = false;
}

void ApplyRecorded(const TInput& in)
{
    switch (in.kind) {
    case TInputKind::Options:
        // What a confirmed dialog stored, once it is stored.
        Apply(in);
        // Before any other command the driver would take them for the header, which start-up
        // reads: a move without a button, which does nothing, comes first.
        if (!body) {
            BodyLine("move -1 -1 none");
            Stepped("move");
        }
        for (int i = 1; i < PrefCount; ++i) {
            BodyLine(ScriptLine(TInput::Pref(i, pref[i])));
            Stepped("pref");
        }
        return;
    case TInputKind::Quit:
        Apply(in);
        if (fd >= 0) {
            std::string last = StateLine();
            last.pop_back();
            Line("# " + last);
        }
        Finish();
        return;
    case TInputKind::Tick:
        TickLine();
        break;
    default:
        BodyLine(ScriptLine(in));
        break;
    }
    Step(in);
}
