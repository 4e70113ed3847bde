#include "demo/record.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/state.h"
#include "demo/script.h"
#include "demo/script_file.h"
#include "demo/steps.h"
#include "platform/forms.h"
#include "platform/printable.h"
#include "session/game.h"
#include "settings/options.h"
#include "settings/prefs.h"

namespace {

// The recorder's state: the file named, the new one beside it, and the script written into it.
// A regular file is recorded into a new file beside it, which replaces it once the game has
// ended: a start that fails, or a killed program, leaves an earlier recording as it was.
struct TRecorder {
    std::string target;   // the file replaced at the end, symbolic links followed
    std::string writing;  // the new file beside it; empty when the recording goes straight in
    TScriptFile file;
    bool existed = false;  // target was a file before the recording began
    bool recording = false;
    bool optionsWritten = false;  // the dialog's values of the input being applied are written
};
TRecorder Recorder;

const char Header[] = "# A game of Pebblorama: pebblorama --play FILE shows it, pebblorama-replay < FILE traces it.\n";

void Stop(const char* what)
{
    std::fprintf(stderr, "pebblorama: the recording stops here, %s: %s\n", what, Recorder.file.failure.c_str());
    Recorder.file.Close();
}

// Straight into a file, the header waits for the first line, which start-up writes once the
// display is open: a start that fails leaves the file as it was.
bool Begin()
{
    TScriptFile& f = Recorder.file;
    if (f.end > 0)
        return true;
    if (f.inPlace && ftruncate(f.fd, 0) != 0)
        return false;
    if (!f.Put(Header, 0))
        return false;
    f.end = sizeof Header - 1;
    return true;
}

bool Begun()
{
    if (!Recorder.file.Open())
        return false;
    if (Begin())
        return true;
    Recorder.file.failed = true;
    Recorder.file.failure = std::strerror(errno);
    Stop("it cannot be written");
    return false;
}

void Line(const std::string& text)
{
    if (Begun() && !Recorder.file.Line(text))
        Stop("it cannot be written");
}

void TickLine()
{
    if (Begun() && !Recorder.file.Tick())
        Stop("it cannot be written");
}

}  // namespace

namespace {

// A signal before the event loop takes it over ends the program where it stands: the new file
// goes with it, as with any start that fails. Plain data, for the handler.
constexpr int Signals[] = {SIGTERM, SIGHUP, SIGINT};
struct TStartUpGuard {
    char abandonPath[4096];
    struct sigaction before[3];
    bool guarded;
};
TStartUpGuard Guard;

void RemoveAndDie(int sig)
{
    if (Guard.abandonPath[0])
        unlink(Guard.abandonPath);
    signal(sig, SIG_DFL);
    raise(sig);
}

void GuardStartUp()
{
    const std::string& writing = Recorder.writing;
    if (writing.size() >= sizeof Guard.abandonPath)
        return;
    std::memcpy(Guard.abandonPath, writing.c_str(), writing.size() + 1);
    struct sigaction sa {};
    sa.sa_handler = RemoveAndDie;
    sigemptyset(&sa.sa_mask);
    for (int k = 0; k < 3; ++k) {
        // A signal ignored from the start stays ignored.
        if (sigaction(Signals[k], nullptr, &Guard.before[k]) == 0 && Guard.before[k].sa_handler != SIG_IGN)
            sigaction(Signals[k], &sa, nullptr);
    }
    Guard.guarded = true;
}

// Gives the signals back, unless the event loop has taken them over since.
void Unguard()
{
    Guard.abandonPath[0] = 0;
    if (!Guard.guarded)
        return;
    Guard.guarded = false;
    for (int k = 0; k < 3; ++k) {
        struct sigaction now {};
        if (sigaction(Signals[k], nullptr, &now) == 0 && now.sa_handler == RemoveAndDie)
            sigaction(Signals[k], &Guard.before[k], nullptr);
    }
}

// The new file replaces the old one at the end, whatever ended the game; a recording that
// stopped on a write error replaces nothing, and the end says where both are.
void Finish()
{
    TRecorder& r = Recorder;
    r.file.Close();
    Unguard();
    if (r.file.failed && r.recording) {
        const std::string to = Printable(r.target), part = Printable(r.writing);
        const char* failure = r.file.failure.c_str();
        if (r.writing.empty())
            std::fprintf(stderr, "pebblorama: the recording in %s is cut short: it could not be written whole (%s)\n",
                         to.c_str(), failure);
        else if (r.existed)
            std::fprintf(stderr,
                         "pebblorama: the recording could not be written whole (%s): the earlier one stays in %s, "
                         "the part written is in %s\n",
                         failure, to.c_str(), part.c_str());
        else
            std::fprintf(stderr, "pebblorama: the recording could not be written whole (%s): the part written is in %s\n",
                         failure, part.c_str());
        Application->SetExitCode(RecordingFailed);
        r.recording = false;  // said once
        r.writing.clear();
        return;
    }
    if (r.writing.empty())
        return;
    if (rename(r.writing.c_str(), r.target.c_str()) != 0)
        std::fprintf(stderr, "pebblorama: the recording stays in %s, it cannot replace %s: %s\n",
                     Printable(r.writing).c_str(), Printable(r.target).c_str(), std::strerror(errno));
    r.writing.clear();
}

// A program that fails before its game ends leaves no half recording behind.
void Abandon()
{
    Recorder.file.Close();
    Unguard();
    if (!Recorder.writing.empty())
        unlink(Recorder.writing.c_str());
    Recorder.writing.clear();
}

// A new file beside the regular file (or the free name) at path, with the mode and owner the
// old file has, or a new one would get; its descriptor. -1 when the recording goes straight into
// path: a device, a pipe, a folder, a dangling link, or a folder where no file can be made.
int OpenBeside(const std::string& path)
{
    struct stat st;
    std::string real = path;
    if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char* r = realpath(path.c_str(), nullptr);
        if (!r)
            return -1;
        real = r;
        std::free(r);
    }
    const bool exists = stat(real.c_str(), &st) == 0;
    Recorder.existed = exists;
    if (exists ? !S_ISREG(st.st_mode) : errno != ENOENT || real.empty())
        return -1;
    std::string name = real + ".XXXXXX";
    const int f = mkostemp(name.data(), O_CLOEXEC);
    if (f < 0)
        return -1;
    if (exists) {
        (void)!fchown(f, st.st_uid, st.st_gid);
        (void)fchmod(f, st.st_mode & 07777);
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        (void)fchmod(f, 0666 & ~mask);
    }
    Recorder.target = real;
    Recorder.writing = name;
    return f;
}

// Each input's line as it starts (a run of ticks counted up in one line), what a confirmed
// dialog stored once it is stored (before any message), and, as the window closes, the final
// state, after which the file is closed.
void Applying(const TInput& in)
{
    switch (in.kind) {
    case TInputKind::Options:
        // Written once stored and before any message shows: a program ended while the message
        // shows has it in its recording.
        Recorder.optionsWritten = false;
        OptionsStored = [](const TOptionValues& stored) {
            Line(ScriptLine(TInput::Stored(stored)));
            Stepped(InputName(TInputKind::Options));
            Recorder.optionsWritten = true;
        };
        break;
    case TInputKind::Quit:
        break;
    case TInputKind::Tick:
        TickLine();
        break;
    default:
        Line(ScriptLine(in));
        break;
    }
}

// Counts the input's step, also when it threw (the driver would stop there).
void Applied(const TInput& in, bool threw)
{
    switch (in.kind) {
    case TInputKind::Options:
        OptionsStored = nullptr;
        if (threw && !Recorder.optionsWritten)
            Stepped(InputName(TInputKind::Options));
        return;
    case TInputKind::Quit:
        if (threw)
            return;
        if (Recorder.file.Open()) {
            std::string last = StateLine();
            last.pop_back();
            Line("# " + last);
        }
        Finish();
        return;
    default:
        Stepped(InputName(in.kind));
        return;
    }
}

// A game taken up from an earlier run: the recording begins with that run's recording, so that
// it replays the whole game. In a file, in place of this run's header; where nothing can be
// rewritten, after it, whose lines the copied header's then override. The steps count its
// commands as the driver numbers them.
void TakenUp(const TTakenUp& from, const TInput* added, int count)
{
    TScriptFile& f = Recorder.file;
    if (!f.Open() || f.failed)
        return;
    const int in = open(from.recording.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0 || (f.inPlace && ftruncate(f.fd, 0) != 0) || (!f.inPlace && !Begun())) {
        f.failed = true;
        f.failure = std::strerror(errno);
        if (in >= 0)
            close(in);
        Stop("the game taken up cannot be copied");
        return;
    }
    if (f.inPlace)
        f.end = 0;
    f.runAt = -1;
    std::int64_t left = from.bytes;
    const auto copy = [&](char* buf, std::size_t n) -> long {
        if (left <= 0 || f.failed)
            return 0;
        ssize_t got;
        do
            got = read(in, buf, std::min<std::size_t>(n, static_cast<std::size_t>(left)));
        while (got < 0 && errno == EINTR);
        if (got <= 0)
            return got;
        if (!f.Put(std::string(buf, static_cast<std::size_t>(got)), f.end)) {
            f.failed = true;
            f.failure = std::strerror(errno);
            return -1;
        }
        f.end += got;
        left -= got;
        return got;
    };
    Script taken;
    ScriptRead seen;
    std::string why;
    const bool read = ReadScript(copy, MaxDemoBytes, true, taken, seen, why);
    close(in);
    if (!read || left > 0) {
        if (!f.failed) {
            f.failed = true;
            f.failure = read ? "the file is shorter than it was" : why;
        }
        Stop("the game taken up cannot be copied");
        return;
    }
    for (const Command& c : taken.body)
        for (std::int64_t k = 0; k < c.ticks; ++k)
            Stepped(CommandName(c));
    for (int k = 0; k < count; ++k) {
        Line(ScriptLine(added[k]));
        // Before any command, a line of the header, which is no step.
        if (!taken.body.empty())
            Stepped(InputName(added[k].kind));
    }
}

constexpr TGameListener Listener{.applying = Applying, .applied = Applied, .takenUp = TakenUp};

}  // namespace

bool StartRecording(const std::string& path, std::string& error)
{
    static const bool cleanup = std::atexit(Abandon) == 0 && std::at_quick_exit(Abandon) == 0;
    (void)cleanup;
    int fd = OpenBeside(path);
    if (fd < 0) {
        // Not emptied yet: that waits for the first line.
        do
            fd = open(path.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666);
        while (fd < 0 && errno == EINTR);
        Recorder.target = path;
    }
    if (fd < 0) {
        error = "cannot record into " + Printable(path) + ": " + std::strerror(errno);
        return false;
    }
    Recorder.file.Open(fd, 0);
    if (!Recorder.writing.empty() && !Begin()) {
        error = "cannot record into " + Printable(path) + ": " + std::strerror(errno);
        Abandon();
        return false;
    }
    Recorder.recording = true;
    Listen(Listener);
    if (!Recorder.writing.empty())
        GuardStartUp();
    return true;
}

bool Recording() { return Recorder.recording; }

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

std::string RecordingFile() { return Recorder.writing.empty() ? Recorder.target : Recorder.writing; }

void FinishRecording() { Finish(); }

void StopRecording()
{
    Finish();
    StopListening(Listener);
    Recorder = {};
}
