// The kept games' files: text, one entry a line after a version line, each rewritten whole
// through a temporary file and one rename, under the data folder's lock.
#include "scores/best.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string_view>

#include "core/texts.h"
#include "platform/printable.h"
#include "settings/close.h"
#include "settings/location.h"
#include "settings/lock.h"

namespace {

// Where the kept files live, from start-up on.
struct TScores {
    std::string folder;
};
TScores Scores;
std::string& folder = Scores.folder;

const char NameVersionLine[] = "pebblorama name 1";

// A name may hold anything; a tab, a line break or a backslash cannot end its field.
std::string Escape(const std::string& s)
{
    std::string out;
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c < 0x20 || c == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else
            out += ch;
    }
    return out;
}

std::optional<std::string> Unescape(std::string_view s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i == s.size())
            return std::nullopt;
        switch (s[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'x': {
            unsigned v = 0;
            if (i + 2 >= s.size())
                return std::nullopt;
            const auto r = std::from_chars(s.data() + i + 1, s.data() + i + 3, v, 16);
            if (r.ec != std::errc() || r.ptr != s.data() + i + 3)
                return std::nullopt;
            out += static_cast<char>(v);
            i += 2;
            break;
        }
        default: return std::nullopt;
        }
    }
    return out;
}

std::vector<std::string_view> Fields(std::string_view line)
{
    std::vector<std::string_view> f;
    for (;;) {
        const auto tab = line.find('\t');
        f.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos)
            return f;
        line.remove_prefix(tab + 1);
    }
}

template <typename T>
bool Number(std::string_view s, T& v, T least)
{
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && v >= least;
}

// A field that is plain text with no escapes: a date or a file name.
bool Plain(std::string_view s)
{
    return !s.empty() && s.find_first_of("\\/") == std::string_view::npos && s != "." && s != "..";
}

// The data folder opened once for a reading or a change: every file is reached relative to it
// (openat, renameat), so that a folder renamed meanwhile takes its files along.
struct TFolder {
    TFolder() : fd(folder.empty() ? -1 : open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    explicit TFolder(int opened) : fd(opened) {}
    ~TFolder()
    {
        if (fd >= 0)
            close(fd);
    }
    TFolder(const TFolder&) = delete;
    TFolder& operator=(const TFolder&) = delete;
    int fd;
};

enum class TOpen { Opened, Missing, NotRegular, Failed };

// Nothing but a regular file of the folder is opened, never through a link: a pipe would block
// the open and the game with it, a device may act on being opened, a link may lead anywhere.
TOpen OpenRegular(int dir, const char* name, int flags, int& fd)
{
    fd = -1;
    struct stat st;
    if (fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? TOpen::Missing : TOpen::Failed;
    if (!S_ISREG(st.st_mode))
        return TOpen::NotRegular;
    // Non-blocking all the same, should a pipe take its place meanwhile.
    do
        fd = openat(dir, name, flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return errno == ENOENT ? TOpen::Missing : errno == ELOOP ? TOpen::NotRegular : TOpen::Failed;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        fd = -1;
        return TOpen::NotRegular;
    }
    return TOpen::Opened;
}

enum class TRead { Fine, Missing, Damaged, NotRegular, Newer };

// No line of ours comes near this; a file that has one is not ours, and is not read into memory whole.
constexpr std::size_t LongestLine = 1 << 20;

// Whether the first line is the version this game writes: Damaged when it is not ours, Newer
// when a later game wrote it (then it is left alone).
TRead VersionOf(std::string_view line, const char* version)
{
    if (line == version)
        return TRead::Fine;
    const std::string kind(version, std::strrchr(version, ' ') + 1);
    int v = 0;
    if (line.substr(0, kind.size()) == kind && Number(line.substr(kind.size()), v, 2))
        return TRead::Newer;
    return TRead::Damaged;
}

// The file's lines after its version line, each handed to `take` (false: the file is damaged),
// read a block at a time, so that a file of any length costs no more memory than its longest
// line. A cut last line is damage, except where `cutTail` allows it: an append that a kill or a
// full disk cut short, which is skipped.
template <typename Take>
TRead ScanLines(int dir, const char* name, const char* version, bool cutTail, Take take)
{
    int fd;
    switch (OpenRegular(dir, name, O_RDONLY, fd)) {
    case TOpen::Missing: return TRead::Missing;
    case TOpen::NotRegular: return TRead::NotRegular;
    case TOpen::Failed: return TRead::Damaged;
    case TOpen::Opened: break;
    }
    std::string pending;
    std::vector<char> buf(64 * 1024);
    bool first = true;
    TRead result = TRead::Fine;
    for (;;) {
        const ssize_t n = read(fd, buf.data(), buf.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            result = TRead::Damaged;
            break;
        }
        if (n == 0) {
            if (!pending.empty() && !cutTail)
                result = TRead::Damaged;
            break;
        }
        pending.append(buf.data(), static_cast<std::size_t>(n));
        std::size_t at = 0;
        for (std::size_t nl; result == TRead::Fine && (nl = pending.find('\n', at)) != std::string::npos; at = nl + 1) {
            const std::string_view line(pending.data() + at, nl - at);
            if (first) {
                first = false;
                result = VersionOf(line, version);
            } else if (!line.empty() && line[0] != '#' && !take(line))
                result = TRead::Damaged;
        }
        pending.erase(0, at);
        if (result != TRead::Fine)
            break;
        if (pending.size() > LongestLine) {
            result = TRead::Damaged;
            break;
        }
    }
    close(fd);
    return result == TRead::Fine && first ? TRead::Damaged : result;
}

std::string Stamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char s[32];
    std::strftime(s, sizeof s, "%Y%m%d-%H%M%S", &tm);
    return s;
}

// Renamed aside, never overwritten nor deleted: the player may want it back.
void SetAside(int dir, const char* name, const char* what, TRead why)
{
    const std::string path = folder + "/" + name;
    const char* const said = why == TRead::NotRegular ? "is not a regular file" : "could not be read";
    std::string aside = std::string(name) + ".damaged-" + Stamp();
    int k = 2;
    while (renameat2(dir, name, dir, aside.c_str(), RENAME_NOREPLACE) != 0 && errno == EEXIST && k < 100)
        aside = std::string(name) + ".damaged-" + Stamp() + "-" + std::to_string(k++);
    struct stat st;
    if (fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT)
        std::fprintf(stderr, "pebblorama: the %s %s %s; it is kept as %s and a new one started\n", what,
                     Printable(path).c_str(), said, Printable(folder + "/" + aside).c_str());
    else
        std::fprintf(stderr, "pebblorama: the %s %s %s nor could be set aside (%s); it is left as it is\n", what,
                     Printable(path).c_str(), said, std::strerror(errno));
}

std::optional<TBestEntry> ParseBest(std::string_view line)
{
    const auto f = Fields(line);
    if (f.size() != 7)
        return std::nullopt;
    TBestEntry e;
    if (!Number(f[0], e.game.score, std::int32_t{0}) || !Number(f[1], e.game.tubes, std::int32_t{0}) ||
        !Number(f[2], e.game.playMs, std::int64_t{0}) || !Plain(f[3]) || !Plain(f[4]) || !Plain(f[5]))
        return std::nullopt;
    e.game.when = f[3];
    e.id = f[4];
    e.game.recording = f[5] == "-" ? "" : std::string(f[5]);
    auto name = Unescape(f[6]);
    if (!name)
        return std::nullopt;
    e.name = *name;
    return e;
}

std::optional<THistoryEntry> ParseHistory(std::string_view line)
{
    const auto f = Fields(line);
    THistoryEntry e;
    if (f.size() != 4 || !Plain(f[0]) || !Number(f[1], e.score, std::int32_t{0}) ||
        !Number(f[2], e.tubes, std::int32_t{0}) || !Number(f[3], e.playMs, std::int64_t{0}))
        return std::nullopt;
    e.when = f[0];
    return e;
}

enum class TLoad { Fine, Newer };

// Reads a file of entries, each to `take`; a damaged one, or anything but a regular file, is set
// aside and counts as empty (`take` may have had some of its entries: `restart` forgets them).
template <typename P, typename Take, typename Restart>
TLoad LoadFile(int dir, const char* name, const char* version, const char* what, bool cutTail, P parse, Take take,
               Restart restart)
{
    if (dir < 0)
        return TLoad::Fine;
    const TRead r = ScanLines(dir, name, version, cutTail, [&](std::string_view line) {
        auto e = parse(line);
        if (e)
            take(std::move(*e));
        return e.has_value();
    });
    switch (r) {
    case TRead::Fine:
    case TRead::Missing: return TLoad::Fine;
    case TRead::Newer: restart(); return TLoad::Newer;
    case TRead::Damaged:
    case TRead::NotRegular: restart(); SetAside(dir, name, what, r); return TLoad::Fine;
    }
    return TLoad::Fine;
}

TLoad LoadTable(int dir, std::vector<TBestEntry>& table)
{
    table.clear();
    const TLoad r = LoadFile(dir, BestFileName, BestVersionLine, "best games table", false, ParseBest,
                             [&](TBestEntry&& e) { table.push_back(std::move(e)); }, [&] { table.clear(); });
    std::stable_sort(table.begin(), table.end(),
                     [](const TBestEntry& a, const TBestEntry& b) { return a.game.score > b.game.score; });
    return r;
}

bool Faulty(const char* name)
{
    if (!KeptSeams.writeFault || !KeptSeams.writeFault(name))
        return false;
    errno = ENOSPC;
    return true;
}

// Writes the whole of `text`; false with the failing call's errno kept in `error`.
bool WriteAll(int fd, const char* name, const std::string& text, int& error)
{
    if (Faulty(name)) {
        error = errno;
        return false;
    }
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// "NAME." and six letters or digits, beside NAME: what RemoveTemporaries knows as a write cut off.
int CreateTemp(int dir, const char* name, std::string& temp)
{
    static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static unsigned serial = 0;
    for (int tries = 0; tries < 64; ++tries) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        unsigned long tag = (static_cast<unsigned long>(getpid()) << 20) ^ (++serial * 0x9E3779B1ul) ^
                            static_cast<unsigned long>(now.tv_nsec);
        temp = std::string(name) + ".";
        for (int k = 0; k < 6; ++k, tag /= 62)
            temp += Letters[tag % 62];
        const int fd = openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The whole file anew beside the old one, then one rename: a failure leaves the old one. With
// `fresh`, only where there is no file yet (EEXIST when another copy made one meanwhile).
bool WriteFile(int dir, const char* name, const std::string& text, std::string& why, bool fresh = false)
{
    std::string temp;
    const int fd = CreateTemp(dir, name, temp);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    int error = 0;
    bool ok = WriteAll(fd, name, text, error);
    if (ok && fsync(fd) != 0) {
        error = errno;
        ok = false;
    }
    if (close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    if (ok && (fresh ? linkat(dir, temp.c_str(), dir, name, 0) : renameat(dir, temp.c_str(), dir, name)) != 0) {
        error = errno;
        ok = false;
    }
    if (!ok || fresh)
        unlinkat(dir, temp.c_str(), 0);
    if (!ok) {
        why = std::strerror(error);
        errno = error;
    }
    return ok;
}

std::string BestText(const std::vector<TBestEntry>& table)
{
    std::string s = std::string(BestVersionLine) + "\n# score (in tens)\ttubes\tlength (ms)\tended\tgame\trecording\tname\n";
    for (const TBestEntry& e : table)
        s += std::to_string(e.game.score) + '\t' + std::to_string(e.game.tubes) + '\t' +
             std::to_string(e.game.playMs) + '\t' + e.game.when + '\t' + e.id + '\t' +
             (e.game.recording.empty() ? "-" : e.game.recording) + '\t' + Escape(e.name) + '\n';
    return s;
}

std::string HistoryHead() { return std::string(HistoryVersionLine) + "\n# ended\tscore (in tens)\ttubes\tlength (ms)\n"; }

std::string HistoryLine(const THistoryEntry& e)
{
    return e.when + '\t' + std::to_string(e.score) + '\t' + std::to_string(e.tubes) + '\t' + std::to_string(e.playMs) +
           '\n';
}

// The temporary files of writes a kill cut off ("best.XXXXXX", as CreateTemp names them): with the
// lock held, no write of another copy is under way.
void RemoveTemporaries(int folderFd)
{
    const int own = openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = own >= 0 ? fdopendir(own) : nullptr;
    if (!dir) {
        if (own >= 0)
            close(own);
        return;
    }
    while (const dirent* ent = readdir(dir)) {
        const std::string_view n = ent->d_name;
        for (const std::string_view file : {BestFileName, HistoryFileName, NameFileName}) {
            if (n.size() != file.size() + 7 || n.substr(0, file.size()) != file || n[file.size()] != '.')
                continue;
            const std::string_view tail = n.substr(file.size() + 1);
            struct stat st;
            if (std::all_of(tail.begin(), tail.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }) &&
                fstatat(dirfd(dir), ent->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
                unlinkat(dirfd(dir), ent->d_name, 0);
        }
    }
    closedir(dir);
}

// The data folder made, opened and locked for a change of its files; Ready() false when it
// cannot be.
struct TKeptLock {
    TKeptLock()
    {
        std::string failed;
        if (!MakeSettingsFolder(folder, failed)) {
            why = Printable(failed) + ": " + std::strerror(errno);
            return;
        }
        dir.fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir.fd < 0) {
            why = Printable(folder) + ": " + std::strerror(errno);
            return;
        }
        lock.emplace(dir.fd, KeptLockWaitMs);
        if (!lock->Held() && lock->Error() == EWOULDBLOCK)
            std::fprintf(stderr, "pebblorama: %s stays locked by another copy; its files are merged without the lock\n",
                         Printable(folder).c_str());
        if (lock->Held())
            RemoveTemporaries(dir.fd);
        if (KeptSeams.insideLock)
            KeptSeams.insideLock();
    }
    bool Ready() const { return why.empty(); }
    bool Held() const { return lock && lock->Held(); }
    TFolder dir{-1};
    std::optional<TFolderLock> lock;
    std::string why;
};

// A game appended to the history: one line, written in one call at the file's end (O_APPEND),
// so that two copies appending at once keep both lines without a merge, and a long history costs
// no more than a short one. Held open until the table is saved, to take it back should that fail.
struct THistoryAppend {
    ~THistoryAppend()
    {
        if (fd >= 0)
            close(fd);
    }
    // The line taken out again, where no other copy can have appended since (the lock held).
    void TakeBack(int dir)
    {
        if (created)
            unlinkat(dir, HistoryFileName, 0);
        else if (fd >= 0)
            (void)!ftruncate(fd, before);
    }
    int fd = -1;
    off_t before = 0;  // its length before the line
    bool created = false;
};

enum class TAppend { Done, Newer, Failed };

// Where a cut line ends the file (a kill or a full disk in the middle of an append), it is cut
// off, so that the new line starts a line of its own. False when no line ends in its last block:
// not a history of ours.
bool CutOffPartLine(int fd, off_t& size)
{
    char last = '\n';
    if (size == 0 || (pread(fd, &last, 1, size - 1) == 1 && last == '\n'))
        return true;
    std::vector<char> tail(static_cast<std::size_t>(std::min<off_t>(size, 64 * 1024)));
    const off_t from = size - static_cast<off_t>(tail.size());
    if (pread(fd, tail.data(), tail.size(), from) != static_cast<ssize_t>(tail.size()))
        return false;
    for (std::size_t k = tail.size(); k-- > 0;)
        if (tail[k] == '\n') {
            size = from + static_cast<off_t>(k) + 1;
            return ftruncate(fd, size) == 0;
        }
    return false;
}

TAppend AppendHistory(int dir, const THistoryEntry& entry, bool held, THistoryAppend& out, std::string& why)
{
    const std::string line = HistoryLine(entry);
    const std::string head = HistoryHead();
    for (int tries = 0; tries < 4; ++tries) {
        int fd;
        switch (OpenRegular(dir, HistoryFileName, O_RDWR | O_APPEND, fd)) {
        case TOpen::Missing:
            if (WriteFile(dir, HistoryFileName, head + line, why, true)) {
                out.created = true;
                return TAppend::Done;
            }
            if (errno == EEXIST)
                continue;  // another copy made it meanwhile
            return TAppend::Failed;
        case TOpen::NotRegular: SetAside(dir, HistoryFileName, "history of games", TRead::NotRegular); continue;
        case TOpen::Failed: why = std::strerror(errno); return TAppend::Failed;
        case TOpen::Opened: break;
        }
        std::string first(std::strlen(HistoryVersionLine) + 1, '\0');
        const ssize_t got = pread(fd, first.data(), first.size(), 0);
        first.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        const TRead version = VersionOf(std::string_view(first).substr(0, first.find('\n')), HistoryVersionLine);
        struct stat st;
        off_t size = fstat(fd, &st) == 0 ? st.st_size : 0;
        if (version == TRead::Newer) {
            close(fd);
            return TAppend::Newer;
        }
        if (version != TRead::Fine || first.empty() || first.back() != '\n' || (held && !CutOffPartLine(fd, size))) {
            close(fd);
            SetAside(dir, HistoryFileName, "history of games", TRead::Damaged);
            continue;
        }
        int error = 0;
        const ssize_t n = Faulty(HistoryFileName) ? (error = errno, -1) : write(fd, line.data(), line.size());
        if (n != static_cast<ssize_t>(line.size()) || fsync(fd) != 0) {
            error = n < 0 ? (error ? error : errno) : n == static_cast<ssize_t>(line.size()) ? errno : ENOSPC;
            // A part of a line would end the file cut; no other copy appends while the lock is held.
            if (held && n > 0)
                (void)!ftruncate(fd, size);
            close(fd);
            why = std::strerror(error);
            return TAppend::Failed;
        }
        out.fd = fd;
        out.before = size;
        return TAppend::Done;
    }
    why = std::strerror(EAGAIN);
    return TAppend::Failed;
}

// The sums the chart needs, taken a game at a time: the last ChartGames scores and the totals.
class TChartSum {
public:
    void Add(std::int32_t score)
    {
        ++played_;
        sum_ += score;
        best_ = std::max(best_, score);
        last_[static_cast<std::size_t>(next_)] = score;
        next_ = (next_ + 1) % ChartGames;
    }
    THistoryChart Chart() const
    {
        THistoryChart c;
        c.played = played_;
        c.best = best_;
        c.average = played_ == 0 ? 0 : sum_ / static_cast<double>(played_);
        const int shown = static_cast<int>(std::min<std::int64_t>(played_, ChartGames));
        for (int k = 0; k < shown; ++k) {
            const std::int32_t s = last_[static_cast<std::size_t>((next_ - shown + k + ChartGames) % ChartGames)];
            if (c.bestAt < 0 || s > c.scores[static_cast<std::size_t>(c.bestAt)])
                c.bestAt = k;
            c.scores.push_back(s);
        }
        return c;
    }

private:
    std::int64_t played_ = 0;
    double sum_ = 0;
    std::int32_t best_ = 0;
    std::array<std::int32_t, ChartGames> last_{};
    int next_ = 0;
};

bool SaveName(int dir, const std::string& name, std::string& why)
{
    return WriteFile(dir, NameFileName, std::string(NameVersionLine) + "\nname\t" + Escape(name) + "\n", why);
}

std::optional<TAccountRecord> SystemAccount()
{
    const passwd* pw = getpwuid(getuid());
    if (!pw)
        return std::nullopt;
    return TAccountRecord{pw->pw_gecos ? pw->pw_gecos : "", pw->pw_name ? pw->pw_name : ""};
}

// The full name up to its first comma, else the login name.
std::string AccountName()
{
    const std::optional<TAccountRecord> account = KeptSeams.account ? KeptSeams.account() : SystemAccount();
    if (!account)
        return {};
    const std::string name = account->gecos.substr(0, account->gecos.find(','));
    return name.empty() ? account->login : name;
}

// The last name used, else the account's; a name file that is anything but a regular file is
// set aside, as a damaged table is.
std::string PlayerName(int dir)
{
    if (dir >= 0) {
        std::optional<std::string> name;
        const TRead r = ScanLines(dir, NameFileName, NameVersionLine, false, [&](std::string_view line) {
            if (!name && line.substr(0, 5) == "name\t")
                name = Unescape(line.substr(5));
            return true;
        });
        if (r == TRead::Fine && name)
            return *name;
        if (r == TRead::NotRegular)
            SetAside(dir, NameFileName, "name of the player", r);
    }
    const std::string account = AccountName();
    return account.empty() ? TR("Best", "Player") : account;
}

std::string LastPart(const std::string& path) { return path.substr(path.rfind('/') + 1); }

}  // namespace

std::string DataFolder(const std::string& argv0)
{
    const TSettingsFiles files = SettingsFiles(argv0);
    if (files.folder.empty())
        return files.save.empty() ? std::string() : files.save + ".d";
    const TSettingsHost host = SettingsHost();
    const std::string name = LastPart(files.folder);
    if (const char* xdg = host.Env("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/" + name;
    if (const char* home = host.Env("HOME"); home && home[0] == '/')
        return std::string(home) + "/.local/share/" + name;
    return {};
}

void SetDataFolder(const std::string& f) { folder = f; }

std::string DataFolderProblem(const std::string& wanted)
{
    if (wanted.empty())
        return "neither XDG_DATA_HOME nor HOME names a folder";
    // The nearest part of the path that is there decides: a folder the player may write takes
    // the rest.
    std::string part = wanted;
    for (;;) {
        struct stat st;
        if (stat(part.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode))
                return Printable(part) + (S_ISREG(st.st_mode) ? " is a file, not a folder" : " is not a folder");
            if (faccessat(AT_FDCWD, part.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
                return Printable(part) + " cannot be written: " + std::strerror(errno);
            return {};
        }
        if (errno != ENOENT && errno != ENOTDIR)
            return Printable(part) + ": " + std::strerror(errno);
        const auto slash = part.rfind('/');
        if (slash == std::string::npos || slash == 0)
            return {};
        part.resize(slash);
    }
}
const std::string& KeptFolder() { return folder; }

std::string ShownScore(std::int32_t score) { return std::to_string(score) + "0"; }

std::string ShownLength(std::int64_t playMs)
{
    const std::int64_t s = std::max<std::int64_t>(playMs, 0) / 1000;
    char out[32];
    std::snprintf(out, sizeof out, "%02lld:%02lld", static_cast<long long>(s / 60), static_cast<long long>(s % 60));
    return out;
}

std::string LocalTimeNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char s[40];
    std::strftime(s, sizeof s, "%Y-%m-%dT%H:%M:%S%z", &tm);
    std::string t = s;
    // +0200 as +02:00, as ISO 8601 writes it beside a time with colons.
    if (t.size() >= 5)
        t.insert(t.size() - 2, ":");
    return t;
}

std::vector<TBestEntry> LoadBest()
{
    std::vector<TBestEntry> table;
    const TFolder dir;
    LoadTable(dir.fd, table);
    return table;
}

std::vector<THistoryEntry> LoadHistory()
{
    std::vector<THistoryEntry> history;
    const TFolder dir;
    LoadFile(dir.fd, HistoryFileName, HistoryVersionLine, "history of games", true, ParseHistory,
             [&](THistoryEntry&& e) { history.push_back(std::move(e)); }, [&] { history.clear(); });
    return history;
}

THistoryChart LoadChart()
{
    TChartSum sum;
    const TFolder dir;
    LoadFile(dir.fd, HistoryFileName, HistoryVersionLine, "history of games", true, ParseHistory,
             [&](THistoryEntry&& e) { sum.Add(e.score); }, [&] { sum = {}; });
    return sum.Chart();
}

THistoryChart ChartOf(const std::vector<THistoryEntry>& history)
{
    TChartSum sum;
    for (const THistoryEntry& e : history)
        sum.Add(e.score);
    return sum.Chart();
}

TEntered EnterFinishedGame(const TFinishedGame& game)
{
    TEntered entered;
    if (folder.empty())
        return entered;
    TKeptLock lock;
    if (!lock.Ready()) {
        std::fprintf(stderr, "pebblorama: this game is not kept, its folder cannot be made: %s\n", lock.why.c_str());
        return entered;
    }
    const int dir = lock.dir.fd;
    // The history first: a game it could not record enters no table either, so the two agree.
    std::string why;
    THistoryAppend history;
    switch (AppendHistory(dir, {game.when, game.score, game.tubes, game.playMs}, lock.Held(), history, why)) {
    case TAppend::Done: break;
    case TAppend::Newer:
        std::fprintf(stderr, "pebblorama: the history of games was written by a later version; this game is not kept\n");
        return entered;
    case TAppend::Failed:
        std::fprintf(stderr, "pebblorama: this game is not kept, the history of games could not be saved: %s\n",
                     why.c_str());
        return entered;
    }

    std::vector<TBestEntry> table;
    if (LoadTable(dir, table) == TLoad::Newer) {
        std::fprintf(stderr, "pebblorama: the best games table was written by a later version; this game is not entered\n");
        return entered;
    }
    // After every equal score: the earlier game stays above.
    const auto at = std::upper_bound(table.begin(), table.end(), game.score,
                                     [](std::int32_t s, const TBestEntry& e) { return s > e.game.score; });
    const int rank = static_cast<int>(at - table.begin()) + 1;
    if (rank > BestCount)
        return entered;
    TBestEntry e;
    e.game = game;
    e.name = PlayerName(dir);
    e.id = game.recording.empty() ? game.when + "-" + std::to_string(getpid()) : game.recording;
    table.insert(at, e);
    while (static_cast<int>(table.size()) > BestCount) {
        if (!table.back().game.recording.empty())
            entered.dropped.push_back(table.back().game.recording);
        table.pop_back();
    }
    if (!WriteFile(dir, BestFileName, BestText(table), why)) {
        if (lock.Held()) {
            history.TakeBack(dir);
            std::fprintf(stderr, "pebblorama: this game is not kept, the best games table could not be saved: %s\n",
                         why.c_str());
        } else
            std::fprintf(stderr,
                         "pebblorama: this game's entry in the best games is lost, the table could not be saved: %s\n",
                         why.c_str());
        entered.dropped.clear();
        return entered;
    }
    entered.rank = rank;
    entered.id = e.id;
    return entered;
}

bool RenameBest(const std::string& id, const std::string& name, std::string& error)
{
    if (folder.empty()) {
        error = TR("Best", "there is no folder to keep games in");
        return false;
    }
    TKeptLock lock;
    if (!lock.Ready()) {
        error = TR("Best", "the name cannot be saved, the folder cannot be made: ") + lock.why;
        return false;
    }
    std::vector<TBestEntry> table;
    if (LoadTable(lock.dir.fd, table) == TLoad::Newer) {
        error = TR("Best", "the best games table was written by a later version");
        return false;
    }
    const auto e = std::find_if(table.begin(), table.end(), [&](const TBestEntry& b) { return b.id == id; });
    if (e == table.end()) {
        error = TR("Best", "that game is no longer in the table");
        return false;
    }
    e->name = name;
    std::string why;
    if (!WriteFile(lock.dir.fd, BestFileName, BestText(table), why)) {
        error = TR("Best", "the name could not be saved: ") + why;
        return false;
    }
    if (!SaveName(lock.dir.fd, name, why))
        std::fprintf(stderr, "pebblorama: the name is not remembered for the next game: %s\n", why.c_str());
    return true;
}

std::string PlayerName() { return PlayerName(TFolder().fd); }

std::string KeptPath(const std::string& fileName)
{
    if (folder.empty() || !Plain(fileName))
        return {};
    return folder + "/" + fileName;
}
