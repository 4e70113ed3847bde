#include "demo/record.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/state.h"
#include "demo/script.h"
#include "demo/steps.h"
#include "platform/forms.h"
#include "platform/printable.h"
#include "settings/options.h"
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
bool existed = false;  // target was a file before the recording began
bool failed = false;   // a line could not be written: the recording stops there
std::string failure;   // why

bool recording = false;

const char Header[] = "# A game of Pebblorama: pebblorama --play FILE shows it, pebblorama-replay < FILE traces it.\n";

void Stop(const char* what)
{
    failure = std::strerror(errno);
    failed = true;
    std::fprintf(stderr, "pebblorama: the recording stops here, %s: %s\n", what, failure.c_str());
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

void BodyLine(const std::string& text) { Line(text); }

// A run of ticks is one line, "tick N", counted up in place. The kernel may cut a write that
// crosses a page when the program is killed, which could leave a wrong count ("tick 19" from
// "tick 9" and "tick 10"), so a run's line never crosses one: near a page's end, ticks are
// plain lines, appended.
void TickLine()
{
    if (fd < 0)
        return;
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

// A signal before the event loop takes it over ends the program where it stands: the new file
// goes with it, as with any start that fails.
char abandonPath[4096];
constexpr int Signals[] = {SIGTERM, SIGHUP, SIGINT};
struct sigaction before[3];
bool guarded = false;

void RemoveAndDie(int sig)
{
    if (abandonPath[0])
        unlink(abandonPath);
    signal(sig, SIG_DFL);
    raise(sig);
}

void GuardStartUp()
{
    if (writing.size() >= sizeof abandonPath)
        return;
    std::memcpy(abandonPath, writing.c_str(), writing.size() + 1);
    struct sigaction sa {};
    sa.sa_handler = RemoveAndDie;
    sigemptyset(&sa.sa_mask);
    for (int k = 0; k < 3; ++k) {
        // A signal ignored from the start stays ignored.
        if (sigaction(Signals[k], nullptr, &before[k]) == 0 && before[k].sa_handler != SIG_IGN)
            sigaction(Signals[k], &sa, nullptr);
    }
    guarded = true;
}

// Gives the signals back, unless the event loop has taken them over since.
void Unguard()
{
    abandonPath[0] = 0;
    if (!guarded)
        return;
    guarded = false;
    for (int k = 0; k < 3; ++k) {
        struct sigaction now {};
        if (sigaction(Signals[k], nullptr, &now) == 0 && now.sa_handler == RemoveAndDie)
            sigaction(Signals[k], &before[k], nullptr);
    }
}

// The new file replaces the old one at the end, whatever ended the game; a recording that
// stopped on a write error replaces nothing, and the end says where both are.
void Finish()
{
    if (fd >= 0)
        close(fd);
    fd = -1;
    Unguard();
    if (failed && recording) {
        const std::string to = Printable(target), part = Printable(writing);
        if (writing.empty())
            std::fprintf(stderr, "pebblorama: the recording in %s is cut short: it could not be written whole (%s)\n",
                         to.c_str(), failure.c_str());
        else if (existed)
            std::fprintf(stderr,
                         "pebblorama: the recording could not be written whole (%s): the earlier one stays in %s, "
                         "the part written is in %s\n",
                         failure.c_str(), to.c_str(), part.c_str());
        else
            std::fprintf(stderr, "pebblorama: the recording could not be written whole (%s): the part written is in %s\n",
                         failure.c_str(), part.c_str());
        Application->SetExitCode(RecordingFailed);
        recording = false;  // said once
        writing.clear();
        return;
    }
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
    Unguard();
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
    existed = exists;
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
    failed = false;
    failure.clear();
    recording = true;
    if (!writing.empty())
        GuardStartUp();
    return true;
}

bool Recording() { return recording; }

TStartup RecordedStartup(TStartup given)
{
    // A size that did not fit is recorded as the size played, so that the recording replays
    // the game as it was. By the time the seed is drawn, the size is chosen.
    given.seed = [draw = std::move(given.seed)] {
        const unsigned s = draw();
        const bool fallback = WX != UsedSize(pref[prWidth]) || WY != UsedSize(pref[prHeight]);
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
    existed = false;
    failed = false;
    failure.clear();
    recording = false;
}

void ApplyRecorded(const TInput& in)
{
    switch (in.kind) {
    case TInputKind::Options: {
        // What a confirmed dialog stored, as one line, written once it is stored and before any
        // message shows: a program ended while the message shows has it in its recording.
        bool written = false;
        OptionsStored = [&written](const TOptionValues& stored) {
            BodyLine(ScriptLine(TInput::Stored(stored)));
            Stepped(InputName(TInputKind::Options));
            written = true;
        };
        try {
            Apply(in);
        } catch (...) {
            OptionsStored = nullptr;
            if (!written)
                Stepped(InputName(TInputKind::Options));
            throw;
        }
        OptionsStored = nullptr;
        return;
    }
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
