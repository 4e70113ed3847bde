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
#include "demo/script_file.h"
#include "platform/printable.h"
#include "session/game.h"
#include "session/start.h"
#include "settings/location.h"
#include "settings/prefs.h"

namespace {

// The keeper's state: whether games are kept, the recording of the game under way, and the
// entry of a finished game that waits for the player to leave game over.
struct TKeeper {
    bool keeping = false;
    bool leaveUnfinished = false;  // a game under way at the close waits to be continued
    bool watching = false;         // a kept game is watched: nothing is recorded nor entered
    TScriptFile file;              // the recording of the game under way
    std::string name;              // its file name in the data folder
    std::int64_t playTicks = 0;
    std::int64_t playMs = 0;
    std::optional<std::string> entered;  // waits for the player to leave game over with the click
    bool enteredReady = false;
    unsigned games = 0;  // recordings begun this run, for their names
    // The game under way was taken up from this recording, which then held takenBytes and was
    // written at takenTime: as it goes back when a run that leaves nothing quits it.
    std::string takenFrom;
    off_t takenBytes = 0;
    timespec takenTime{};
};
TKeeper Keeper;

const char Header[] = "# A game of Pebblorama: pebblorama --play FILE shows it, pebblorama-replay < FILE traces it.\n";

void Put(const std::string& line) { Keeper.file.Line(line); }

// game-YYYYMMDD-HHMMSS-PID-N.demo, a name no file of the folder has.
std::string NewName()
{
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string name;
    do
        name = std::string("game-") + stamp + "-" + std::to_string(getpid()) + "-" + std::to_string(++Keeper.games) +
               ".demo";
    while (access(KeptPath(name).c_str(), F_OK) == 0);
    return name;
}

void Begin(unsigned seed)
{
    Keeper.name = NewName();
    const std::string path = KeptPath(Keeper.name);
    std::string made;
    if (path.empty() || !MakeSettingsFolder(KeptFolder(), made))
        return;
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        std::fprintf(stderr, "pebblorama: this game is not recorded, %s cannot be written: %s\n",
                     Printable(path).c_str(), std::strerror(errno));
        return;
    }
    Keeper.file.Open(fd, 0);
    Keeper.playTicks = 0;
    Keeper.playMs = 0;
    Keeper.file.Put(Header, 0);
    Keeper.file.end = sizeof Header - 1;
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
}

// Closes the recording; false when it is not whole.
bool Close()
{
    if (!Keeper.file.Open())
        return false;
    Put("# end");
    const bool ok = !Keeper.file.failed && fsync(Keeper.file.fd) == 0;
    const std::string why = Keeper.file.failed ? Keeper.file.failure : std::strerror(errno);
    Keeper.file.Close();
    if (!ok) {
        std::fprintf(stderr, "pebblorama: the recording of this game could not be written whole: %s\n", why.c_str());
        unlink(KeptPath(Keeper.name).c_str());
        return false;
    }
    return true;
}

// The game's recording becomes the last game's; kept under its own name too while the table holds it.
void KeepAsLast(bool inTable)
{
    const std::string path = KeptPath(Keeper.name), last = KeptPath(LastGameFileName);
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

// A recording another program left: written by a process that is gone, named in no table
// file (a damaged table set aside still names its games), not the last game's.
struct TLeftOver {
    std::string name;
    bool ended = false;
    std::time_t mtime = 0;
    long mtimeNs = 0;
    bool named = false;  // a table file names it
};

// Marks the recordings a table file of the folder names, set-aside and half-written ones
// included, each read a block at a time whatever its length. A pipe, a folder or a device under
// such a name holds no table and is never opened. False when one that may hold a table cannot
// be read (a link to nothing, a file its user may not read): what it names is not known, so no
// recording may count as named by none.
bool MarkNamed(int folder, std::vector<TLeftOver>& found)
{
    // Its own reading of the folder: a dup would share, and use up, the caller's place in it.
    const int own = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = own >= 0 ? fdopendir(own) : nullptr;
    if (!dir) {
        if (own >= 0)
            close(own);
        return false;
    }
    std::size_t longest = 0;
    for (const TLeftOver& o : found)
        longest = std::max(longest, o.name.size());
    bool ok = true;
    const std::string_view lead = BestFileName;
    std::vector<char> buf(64 * 1024);
    while (ok) {
        const dirent* ent = readdir(dir);
        if (!ent)
            break;
        if (std::string_view(ent->d_name).substr(0, lead.size()) != lead)
            continue;
        struct stat st;
        if (fstatat(folder, ent->d_name, &st, 0) != 0) {
            ok = false;
            break;
        }
        if (!S_ISREG(st.st_mode))
            continue;
        const int fd = openat(folder, ent->d_name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        ok = fd >= 0 && fstat(fd, &st) == 0;
        if (ok && !S_ISREG(st.st_mode)) {
            close(fd);
            continue;
        }
        // A name cut by a block's end is found with the block after: its start is kept over.
        std::string window;
        while (ok) {
            const ssize_t n = read(fd, buf.data(), buf.size());
            if (n < 0 && errno == EINTR)
                continue;
            ok = n >= 0;
            if (n <= 0)
                break;
            window.append(buf.data(), static_cast<std::size_t>(n));
            for (TLeftOver& o : found)
                o.named = o.named || window.find(o.name) != std::string::npos;
            window.erase(0, window.size() > longest ? window.size() - longest : 0);
        }
        if (fd >= 0)
            close(fd);
    }
    closedir(dir);
    return ok;
}

// Whether the recording ends with its "# end" line: a game that ended, which only a kill
// between that line and its renaming leaves behind. Any other is a game interrupted.
bool Ended(int folder, const char* file)
{
    const int fd = openat(folder, file, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    constexpr std::string_view Last = "\n# end\n";
    char tail[Last.size()];
    struct stat st;
    const bool ok = fstat(fd, &st) == 0 && st.st_size >= static_cast<off_t>(Last.size()) &&
                    pread(fd, tail, sizeof tail, st.st_size - static_cast<off_t>(sizeof tail)) ==
                        static_cast<ssize_t>(sizeof tail) &&
                    std::string_view(tail, sizeof tail) == Last;
    close(fd);
    return ok;
}

std::vector<TLeftOver> LeftOvers()
{
    std::vector<TLeftOver> out;
    const std::string folder = KeptFolder();
    DIR* dir = folder.empty() ? nullptr : opendir(folder.c_str());
    if (!dir)
        return out;
    while (const dirent* ent = readdir(dir)) {
        const long pid = RecorderOf(ent->d_name);
        if (pid == 0 || ent->d_name == Keeper.name)
            continue;
        if (pid != getpid() && (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH))
            continue;
        struct stat st;
        if (fstatat(dirfd(dir), ent->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        out.push_back({ent->d_name, Ended(dirfd(dir), ent->d_name), st.st_mtim.tv_sec, st.st_mtim.tv_nsec});
    }
    if (!out.empty() && !MarkNamed(dirfd(dir), out))
        out.clear();
    closedir(dir);
    std::erase_if(out, [](const TLeftOver& o) { return o.named; });
    return out;
}

// Recordings of games that ended but were never put in place, a minute old at least (one that
// just ended has yet to enter its game). A game interrupted waits to be continued instead.
void RemoveOrphans()
{
    const std::time_t now = std::time(nullptr);
    for (const TLeftOver& o : LeftOvers())
        if (o.ended && now - o.mtime >= 60)
            unlink(KeptPath(o.name).c_str());
}

void End(bool finished)
{
    const std::string recording = Keeper.name;
    if (!Close()) {
        Keeper.name.clear();
        return;
    }
    TEntered e;
    if (finished)
        e = EnterFinishedGame({.score = sc,
                               .tubes = lv,
                               .playMs = Keeper.playMs,
                               .when = LocalTimeNow(),
                               .recording = recording});
    for (const std::string& gone : e.dropped)
        if (const std::string p = KeptPath(gone); !p.empty())
            unlink(p.c_str());
    KeepAsLast(e.rank > 0);
    if (e.rank > 0) {
        Keeper.entered = e.id;
        Keeper.enteredReady = false;
    }
    Keeper.name.clear();
    Keeper.takenFrom.clear();
    RemoveOrphans();
}

// The window closed under a game: its recording stays as it is, under its name, for the next
// start to continue.
void Leave()
{
    if (!Keeper.file.Open())
        return;
    if (Keeper.file.failed || fsync(Keeper.file.fd) != 0)
        std::fprintf(stderr, "pebblorama: the game under way may not be whole on disk: %s\n",
                     Keeper.file.failed ? Keeper.file.failure.c_str() : std::strerror(errno));
    Keeper.file.Close();
    Keeper.name.clear();
    Keeper.takenFrom.clear();
}

// A run that leaves no game of its own (--record) quits a game it took up: the game goes back
// as it stood before, under its name and time, to be continued by a later start; the run's own
// recording holds the rest.
void GiveBack()
{
    const std::string own = KeptPath(Keeper.name), was = KeptPath(Keeper.takenFrom);
    const timespec times[2] = {{0, UTIME_OMIT}, Keeper.takenTime};
    const int fd = Keeper.file.fd;
    if (ftruncate(fd, Keeper.takenBytes) != 0 || fsync(fd) != 0 || futimens(fd, times) != 0)
        std::fprintf(stderr, "pebblorama: the game taken up may not go back as it stood: %s\n", std::strerror(errno));
    Keeper.file.Close();
    // Under this run's name, it is left to continue all the same once this run is gone.
    (void)renameat2(AT_FDCWD, own.c_str(), AT_FDCWD, was.c_str(), RENAME_NOREPLACE);
    Keeper.name.clear();
    Keeper.takenFrom.clear();
}

bool Heard() { return Keeper.keeping && !Keeper.watching; }

void Started(unsigned seed)
{
    if (Heard())
        Begin(seed);
}

void Applying(const TInput& in)
{
    if (!Heard() || !Keeper.file.Open())
        return;
    switch (in.kind) {
    case TInputKind::Tick:
        if (mo == moPlay) {
            ++Keeper.playTicks;
            Keeper.playMs += UsedInterval(pref[prInterval]);
        }
        Keeper.file.Tick();
        break;
    case TInputKind::Options:  // written as stored, once applied
    case TInputKind::Quit:
    case TInputKind::Seed:     // the start's own, written with the header
        break;
    default:
        Put(ScriptLine(in));
        break;
    }
}

void Applied(const TInput& in, bool threw)
{
    if (!Heard() || !Keeper.file.Open() || threw || in.kind != TInputKind::Options)
        return;
    Put(ScriptLine(TInput::Stored({pref[prInterval], pref[prWidth], pref[prHeight], pref[prTubes]})));
}

void GameEnded(TGameEnd how)
{
    if (!Heard() || !Keeper.file.Open())
        return;
    if (how == TGameEnd::Quit && Keeper.leaveUnfinished)
        Leave();
    else if (how == TGameEnd::Quit && !Keeper.takenFrom.empty())
        GiveBack();
    else
        End(how == TGameEnd::PowerOut);
}

void LeftOver(bool byClick)
{
    if (!Keeper.entered)
        return;
    if (byClick && Heard())
        Keeper.enteredReady = true;
    else
        Keeper.entered.reset();
}

void TakenUp(const TTakenUp&, const TInput* added, int count)
{
    if (!Heard() || !Keeper.file.Open())
        return;
    for (int k = 0; k < count; ++k)
        Put(ScriptLine(added[k]));
}

constexpr TGameListener Listener{.started = Started,
                                 .applying = Applying,
                                 .applied = Applied,
                                 .ended = GameEnded,
                                 .leftOver = LeftOver,
                                 .takenUp = TakenUp};

// The recording read whole; false with one line in why.
bool ReadKept(const std::string& path, Script& script, off_t& whole, std::string& why)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    off_t at = 0, lastNewline = 0;
    const auto reader = [fd, &at, &lastNewline](char* buf, std::size_t n) -> long {
        ssize_t got;
        do
            got = read(fd, buf, n);
        while (got < 0 && errno == EINTR);
        for (ssize_t k = 0; k < got; ++k)
            if (buf[k] == '\n')
                lastNewline = at + k + 1;
        at += got > 0 ? got : 0;
        return static_cast<long>(got);
    };
    ScriptRead seen;
    const bool ok = ReadScript(reader, MaxDemoBytes, true, script, seen, why);
    close(fd);
    whole = lastNewline;
    return ok;
}

std::string Size(std::int32_t x, std::int32_t y) { return std::to_string(x) + " x " + std::to_string(y); }

}  // namespace

void KeepGames(bool leaveUnfinished)
{
    Keeper.keeping = !KeptFolder().empty();
    Keeper.leaveUnfinished = leaveUnfinished;
    // A kept game plays back from its own seed, whatever title screen came before it.
    GameLife.ownSeeds = Keeper.keeping;
    if (Keeper.keeping)
        Listen(Listener);
}

void StopKeeping()
{
    if (Keeper.file.Open()) {
        Keeper.file.Close();
        unlink(KeptPath(Keeper.name).c_str());
    }
    StopListening(Listener);
    GameLife.ownSeeds = false;
    Keeper = {};
}

bool KeepingGames() { return Keeper.keeping; }
bool Watching() { return Keeper.watching; }

void MarkWatching(bool on)
{
    Keeper.watching = on;
    // A table waiting for the leaving click does not open over a watched game, nor after it.
    if (on)
        Keeper.entered.reset();
}

bool GameUnderWayKept() { return Keeper.file.Open(); }

std::optional<std::string> TakeEnteredGame()
{
    if (!Keeper.entered || !Keeper.enteredReady)
        return std::nullopt;
    auto id = Keeper.entered;
    Keeper.entered.reset();
    Keeper.enteredReady = false;
    return id;
}

bool ContinueUnfinishedGame(std::string& said)
{
    said.clear();
    if (!Heard() || Keeper.file.Open() || InGame())
        return false;
    std::vector<TLeftOver> found = LeftOvers();
    // The game played last comes back first; the others wait for the starts after.
    std::stable_sort(found.begin(), found.end(), [](const TLeftOver& a, const TLeftOver& b) {
        return a.mtime != b.mtime ? a.mtime > b.mtime : a.mtimeNs > b.mtimeNs;
    });
    for (const TLeftOver& o : found) {
        if (o.ended)
            continue;
        const std::string path = KeptPath(o.name);
        Script script;
        off_t whole = 0;
        std::string why;
        if (!ReadKept(path, script, whole, why)) {
            said = "the game left under way in " + Printable(path) + " cannot be continued: " + why;
            continue;
        }
        TTakenUp from;
        DefaultPrefs(from.prefs);
        for (const auto& [i, v] : script.prefs)
            from.prefs[i] = v;
        if (script.last) {
            from.lastX = script.last->first;
            from.lastY = script.last->second;
        }
        from.pausemark = script.pausemark.value_or(false);
        const std::int32_t x = UsedSize(from.prefs[prWidth]), y = UsedSize(from.prefs[prHeight]);
        if (x != WX || y != WY) {
            said = "the game left under way on a field of " + Size(x, y) + " cells waits for a start at that size (this one is " +
                   Size(WX, WY) + ")";
            continue;
        }
        // Claimed under a name of this process: another copy starting now leaves it alone.
        const std::string own = NewName();
        if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, KeptPath(own).c_str(), RENAME_NOREPLACE) != 0)
            continue;
        const int fd = open(KeptPath(own).c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0 || ftruncate(fd, whole) != 0) {
            if (fd >= 0)
                close(fd);
            said = "the game left under way in " + Printable(path) + " cannot be continued: " + std::strerror(errno);
            continue;
        }
        Keeper.name = own;
        Keeper.takenFrom = o.name;
        Keeper.takenBytes = whole;
        Keeper.takenTime = {o.mtime, o.mtimeNs};
        from.recording = KeptPath(own);
        from.bytes = whole;
        Keeper.playTicks = 0;
        Keeper.playMs = 0;
        Keeper.file.Open(fd, whole);
        TakeUp(from, [&script] {
            for (const Command& c : script.body) {
                if (c.IsShot())
                    continue;
                for (std::int64_t k = 0; k < c.ticks; ++k) {
                    if (c.input.kind == TInputKind::Tick && mo == moPlay) {
                        ++Keeper.playTicks;
                        Keeper.playMs += UsedInterval(pref[prInterval]);
                    }
                    Apply(c.input);
                }
            }
        });
        // Cut off after its end, before it was put in place.
        if (mo == moOver)
            End(true);
        else if (mo == moTitle)
            End(false);
        said.clear();
        return true;
    }
    return false;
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
