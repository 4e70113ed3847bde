// Every game recorded from the click that starts it, as --record writes it: the header holds the
// settings and a seed, and the body starts with a fresh seed and that click, so that the game
// plays back the same from a title screen of any past.
#include "demo/kept.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "core/state.h"
#include "core/texts.h"
#include "demo/script.h"
#include "platform/printable.h"
#include "session/start.h"
#include "settings/location.h"
#include "settings/prefs.h"

namespace {

bool keeping = false;
bool watching = false;
std::FILE* out = nullptr;
std::string name;  // the recording's file name in the data folder
std::int64_t ticksRun = 0;
std::int64_t playTicks = 0;
std::int64_t playMs = 0;
bool failed = false;
std::optional<std::string> entered;  // waits for the player to leave game over
bool enteredReady = false;
unsigned games = 0;

const char Header[] = "# A game of Pebblorama: pebblorama --play FILE shows it, pebblorama-replay < FILE traces it.\n";

void Put(const std::string& line)
{
    if (!out || failed)
        return;
    if (ticksRun > 0) {
        const std::int64_t n = ticksRun;
        ticksRun = 0;
        Put(n == 1 ? "tick" : "tick " + std::to_string(n));
    }
    if (std::fputs((line + '\n').c_str(), out) < 0)
        failed = true;
}

void Begin(unsigned seed, const TInput& click)
{
    ++games;
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    name = std::string("game-") + stamp + "-" + std::to_string(getpid()) + "-" + std::to_string(games) + ".demo";
    const std::string path = KeptPath(name);
    std::string made;
    if (path.empty() || !MakeSettingsFolder(KeptFolder(), made))
        return;
    out = std::fopen(path.c_str(), "wxe");
    if (!out) {
        std::fprintf(stderr, "pebblorama: this game is not recorded, %s cannot be written: %s\n",
                     Printable(path).c_str(), std::strerror(errno));
        return;
    }
    failed = false;
    ticksRun = 0;
    playTicks = 0;
    playMs = 0;
    std::fputs(Header, out);
    Put(std::string("# ") + KeptVersionLine);
    // The size played, should pref's not have fitted.
    const bool fallback = WX != UsedSize(pref[prWidth]) || WY != UsedSize(pref[prHeight]);
    for (int i = 0; i < PrefCount; ++i) {
        const std::int32_t v = fallback && i == 2 ? WX : fallback && i == 3 ? WY : pref[i];
        Put("pref " + std::to_string(i) + " " + std::to_string(v));
    }
    Put("seed " + std::to_string(seed));
    // An earlier game of this run may have left them; the game goes on from them.
    Put("last " + std::to_string(sxx) + " " + std::to_string(syy));
    Put(std::string("pausemark ") + (pausemark ? "1" : "0"));
    // A header takes every seed line before the body's first command: a move that does
    // nothing opens the body, so that the fresh seed comes after the title screen's draws.
    Put(ScriptLine(TInput::Move(-1, -1, false)));
    Put(ScriptLine(TInput::Seed(seed)));
    Put(ScriptLine(click));
}

// Closes the recording; false when it is not whole.
bool Close()
{
    if (!out)
        return false;
    Put("# end");
    const bool ok = !failed && std::fflush(out) == 0 && fsync(fileno(out)) == 0;
    const int err = errno;
    const bool closed = std::fclose(out) == 0;
    out = nullptr;
    if (!ok || !closed) {
        std::fprintf(stderr, "pebblorama: the recording of this game could not be written whole: %s\n",
                     std::strerror(err));
        unlink(KeptPath(name).c_str());
        return false;
    }
    return true;
}

// The game's recording becomes the last game's; kept under its own name too while the table holds it.
void KeepAsLast(bool inTable)
{
    const std::string path = KeptPath(name), last = KeptPath(LastGameFileName);
    bool ok;
    if (inTable) {
        const std::string temp = last + ".new";
        unlink(temp.c_str());
        ok = link(path.c_str(), temp.c_str()) == 0 && rename(temp.c_str(), last.c_str()) == 0;
        if (!ok)
            unlink(temp.c_str());
    } else {
        ok = rename(path.c_str(), last.c_str()) == 0;
    }
    if (!ok)
        std::fprintf(stderr, "pebblorama: the last game is not kept: %s\n", std::strerror(errno));
}

// game-YYYYMMDD-HHMMSS-PID-N.demo: the process that wrote it, or 0 when the name is not one.
long RecorderOf(const char* file)
{
    const std::string_view n = file;
    constexpr std::string_view Lead = "game-", Tail = ".demo";
    if (n.size() < Lead.size() + Tail.size() || n.substr(0, Lead.size()) != Lead ||
        n.substr(n.size() - Tail.size()) != Tail)
        return 0;
    const std::string_view mid = n.substr(Lead.size(), n.size() - Lead.size() - Tail.size());
    long fields[4] = {};
    std::size_t k = 0, at = 0;
    for (; k < 4 && at <= mid.size(); ++k) {
        std::size_t stop = mid.find('-', at);
        if (stop == std::string_view::npos)
            stop = mid.size();
        const std::string_view f = mid.substr(at, stop - at);
        if (f.empty() || f.size() > 9 || (k < 2 && f.size() != (k == 0 ? 8u : 6u)))
            return 0;
        for (char c : f)
            if (c < '0' || c > '9')
                return 0;
        fields[k] = std::stol(std::string(f));
        at = stop + 1;
    }
    return k == 4 && at == mid.size() + 1 && fields[2] > 0 ? fields[2] : 0;
}

// The text of every table file of the folder, set-aside and half-written ones included; false
// when one cannot be read whole or is no regular file of a table's size.
bool TableTexts(int folder, std::vector<std::string>& texts)
{
    // Its own reading of the folder: a dup would share, and use up, the caller's place in it.
    const int own = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = own >= 0 ? fdopendir(own) : nullptr;
    if (!dir) {
        if (own >= 0)
            close(own);
        return false;
    }
    bool ok = true;
    const std::string_view lead = BestFileName;
    while (ok) {
        const dirent* ent = readdir(dir);
        if (!ent)
            break;
        if (std::string_view(ent->d_name).substr(0, lead.size()) != lead)
            continue;
        const int fd = openat(folder, ent->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat st;
        ok = fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= (1 << 20);
        std::string text(ok ? static_cast<std::size_t>(st.st_size) : 0, '\0');
        for (std::size_t done = 0; ok && done < text.size();) {
            const ssize_t n = read(fd, text.data() + done, text.size() - done);
            ok = n > 0 || (n < 0 && errno == EINTR);
            done += n > 0 ? static_cast<std::size_t>(n) : 0;
        }
        if (fd >= 0)
            close(fd);
        texts.push_back(std::move(text));
    }
    closedir(dir);
    return ok;
}

// Recordings a killed program left behind: named in no table file (a damaged table set aside
// still names its games), not the last game's, a minute old at least, and written by a process
// that is gone (a long game of another copy may write nothing for a minute, and one that just
// ended has yet to enter its game).
void RemoveOrphans()
{
    const std::string folder = KeptFolder();
    DIR* dir = folder.empty() ? nullptr : opendir(folder.c_str());
    if (!dir)
        return;
    std::vector<std::string> tables;
    if (!TableTexts(dirfd(dir), tables)) {
        closedir(dir);
        return;
    }
    const std::time_t now = std::time(nullptr);
    while (const dirent* ent = readdir(dir)) {
        const long pid = RecorderOf(ent->d_name);
        if (pid == 0 || ent->d_name == name)
            continue;
        if (pid != getpid() && (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH))
            continue;
        if (std::any_of(tables.begin(), tables.end(),
                        [n = std::string_view(ent->d_name)](const std::string& t) { return t.find(n) != std::string::npos; }))
            continue;
        struct stat st;
        if (fstatat(dirfd(dir), ent->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            now - st.st_mtime < 60)
            continue;
        unlinkat(dirfd(dir), ent->d_name, 0);
    }
    closedir(dir);
}

void End(bool finished)
{
    const std::string recording = name;
    if (!Close()) {
        name.clear();
        return;
    }
    TEntered e;
    if (finished)
        e = EnterFinishedGame(
            {.score = sc, .tubes = lv, .playMs = playMs, .when = LocalTimeNow(), .recording = recording});
    for (const std::string& gone : e.dropped)
        if (const std::string p = KeptPath(gone); !p.empty())
            unlink(p.c_str());
    KeepAsLast(e.rank > 0);
    if (e.rank > 0) {
        entered = e.id;
        enteredReady = false;
    }
    name.clear();
    RemoveOrphans();
}

}  // namespace

void KeepGames() { keeping = !KeptFolder().empty(); }

void StopKeeping()
{
    if (out) {
        std::fclose(out);
        out = nullptr;
        unlink(KeptPath(name).c_str());
    }
    keeping = false;
    name.clear();
    entered.reset();
    enteredReady = false;
}

bool KeepingGames() { return keeping; }
bool Watching() { return watching; }
void MarkWatching(bool on) { watching = on; }

std::optional<TInput> KeptBefore(const TInput& in)
{
    if (!keeping || Watching())
        return std::nullopt;
    if (mo == moTitle && in.kind == TInputKind::Down && in.button == pbLeft) {
        const unsigned seed = SeedFromClock() + games * 2654435761u;
        Begin(seed, in);
        return TInput::Seed(seed);
    }
    if (out) {
        if (in.kind == TInputKind::Tick) {
            if (mo == moPlay) {
                ++playTicks;
                playMs += UsedInterval(pref[prInterval]);
            }
            ++ticksRun;
        } else if (in.kind == TInputKind::Options) {
            // Written as stored after it is applied.
        } else if (in.kind != TInputKind::Quit && in.kind != TInputKind::Seed) {
            Put(ScriptLine(in));
        }
    }
    return std::nullopt;
}

void KeptAfter(const TInput& in)
{
    if (!keeping || Watching())
        return;
    if (entered && !enteredReady && mo != moOver)
        enteredReady = true;
    if (!out)
        return;
    if (in.kind == TInputKind::Options)
        Put(ScriptLine(TInput::Stored({pref[prInterval], pref[prWidth], pref[prHeight], pref[prTubes]})));
    if (mo == moOver)
        End(true);
    else if (mo == moTitle || in.kind == TInputKind::Quit)
        End(false);
}

void EndKeptGame()
{
    if (!out)
        return;
    Put(ScriptLine(TInput::Reset()));
    End(false);
}

std::optional<std::string> TakeEnteredGame()
{
    if (!entered || !enteredReady)
        return std::nullopt;
    auto id = entered;
    entered.reset();
    enteredReady = false;
    return id;
}

std::string RecordingOf(const TBestEntry& entry, std::string& why)
{
    const std::string path = KeptPath(entry.game.recording);
    if (path.empty() || access(path.c_str(), R_OK) != 0) {
        why = TR("Best", "this game's recording is not kept");
        return {};
    }
    return path;
}

std::string LastGameRecording(std::string& why)
{
    const std::string path = KeptPath(LastGameFileName);
    if (path.empty() || access(path.c_str(), R_OK) != 0) {
        why = TR("Best", "no game has been played yet");
        return {};
    }
    return path;
}
