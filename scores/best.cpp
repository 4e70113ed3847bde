// The kept games' files: text, one entry a line after a version line, each rewritten whole
// through a temporary file and one rename, under the data folder's lock.
#include "scores/best.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

enum class TRead { Fine, Missing, Damaged, Newer };

// The file's lines after its version line; Damaged when it cannot be read or is not ours,
// Newer when a later game wrote it (then it is left alone).
TRead ReadLines(const std::string& path, const char* version, std::vector<std::string>& lines)
{
    lines.clear();
    std::FILE* f = std::fopen(path.c_str(), "re");
    if (!f)
        return errno == ENOENT ? TRead::Missing : TRead::Damaged;
    std::string text;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, n);
    const bool bad = std::ferror(f) != 0;
    std::fclose(f);
    if (bad)
        return TRead::Damaged;
    std::size_t at = 0;
    bool first = true;
    while (at < text.size()) {
        const auto nl = text.find('\n', at);
        if (nl == std::string::npos)
            return TRead::Damaged;  // a cut last line
        std::string line = text.substr(at, nl - at);
        at = nl + 1;
        if (first) {
            first = false;
            if (line == version)
                continue;
            const std::string kind(version, std::strrchr(version, ' ') + 1);
            int v = 0;
            if (line.rfind(kind, 0) == 0 && Number(std::string_view(line).substr(kind.size()), v, 2))
                return TRead::Newer;
            return TRead::Damaged;
        }
        if (line.empty() || line[0] == '#')
            continue;
        lines.push_back(std::move(line));
    }
    return first ? TRead::Damaged : TRead::Fine;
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

// Renamed aside, never overwritten: the player may want it back.
void SetAside(const std::string& path, const char* what)
{
    std::string aside = path + ".damaged-" + Stamp();
    for (int k = 2; access(aside.c_str(), F_OK) == 0 && k < 100; ++k)
        aside = path + ".damaged-" + Stamp() + "-" + std::to_string(k);
    if (rename(path.c_str(), aside.c_str()) == 0)
        std::fprintf(stderr, "pebblorama: the %s %s could not be read; it is kept as %s and a new one started\n", what,
                     Printable(path).c_str(), Printable(aside).c_str());
    else
        std::fprintf(stderr, "pebblorama: the %s %s could not be read nor set aside (%s); it is left as it is\n", what,
                     Printable(path).c_str(), std::strerror(errno));
}

std::optional<TBestEntry> ParseBest(const std::string& line)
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

std::optional<THistoryEntry> ParseHistory(const std::string& line)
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

// Reads a whole file of entries; a damaged one is set aside and counts as empty.
template <typename E, typename P>
TLoad LoadFile(const char* name, const char* version, const char* what, P parse, std::vector<E>& out)
{
    out.clear();
    if (folder.empty())
        return TLoad::Fine;
    const std::string path = folder + "/" + name;
    std::vector<std::string> lines;
    switch (ReadLines(path, version, lines)) {
    case TRead::Missing: return TLoad::Fine;
    case TRead::Newer: return TLoad::Newer;
    case TRead::Damaged: SetAside(path, what); return TLoad::Fine;
    case TRead::Fine: break;
    }
    for (const std::string& line : lines) {
        auto e = parse(line);
        if (!e) {
            out.clear();
            SetAside(path, what);
            return TLoad::Fine;
        }
        out.push_back(std::move(*e));
    }
    return TLoad::Fine;
}

bool Faulty(const char* name)
{
    if (!KeptSeams.writeFault || !KeptSeams.writeFault(name))
        return false;
    errno = ENOSPC;
    return true;
}

// The whole file anew beside the old one, then one rename: a failure leaves the old one.
bool WriteFile(const char* name, const std::string& text, std::string& why)
{
    const std::string path = folder + "/" + name;
    std::string temp = path + ".XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    bool ok = !Faulty(name);
    for (std::size_t done = 0; ok && done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            done += static_cast<std::size_t>(n);
    }
    ok = ok && fsync(fd) == 0;
    const int err = errno;
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        why = std::strerror(errno ? errno : err);
        unlink(temp.c_str());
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

std::string HistoryText(const std::vector<THistoryEntry>& history)
{
    std::string s = std::string(HistoryVersionLine) + "\n# ended\tscore (in tens)\ttubes\tlength (ms)\n";
    for (const THistoryEntry& e : history)
        s += e.when + '\t' + std::to_string(e.score) + '\t' + std::to_string(e.tubes) + '\t' +
             std::to_string(e.playMs) + '\n';
    return s;
}

// The temporary files of writes a kill cut off ("best.XXXXXX", as mkostemp names them): with the
// lock held, no write of another copy is under way.
void RemoveTemporaries()
{
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* ent = readdir(dir)) {
        const std::string_view n = ent->d_name;
        for (const std::string_view file : {BestFileName, HistoryFileName, NameFileName}) {
            if (n.size() != file.size() + 7 || n.substr(0, file.size()) != file || n[file.size()] != '.')
                continue;
            const std::string_view tail = n.substr(file.size() + 1);
            if (std::all_of(tail.begin(), tail.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
                unlinkat(dirfd(dir), ent->d_name, 0);
        }
    }
    closedir(dir);
}

// The data folder made and locked for a change of its files; Held() false when it cannot be.
struct TKeptLock {
    TKeptLock()
    {
        std::string failed;
        if (!MakeSettingsFolder(folder, failed)) {
            why = Printable(failed) + ": " + std::strerror(errno);
            return;
        }
        lock.emplace(folder.c_str(), CloseLockWaitMs);
        if (!lock->Held() && lock->Error() == EWOULDBLOCK)
            std::fprintf(stderr, "pebblorama: %s stays locked by another copy; its files are merged without the lock\n",
                         Printable(folder).c_str());
        if (lock->Held())
            RemoveTemporaries();
        if (KeptSeams.insideLock)
            KeptSeams.insideLock();
    }
    bool Ready() const { return why.empty(); }
    std::optional<TFolderLock> lock;
    std::string why;
};

bool SaveName(const std::string& name, std::string& why)
{
    return WriteFile(NameFileName, std::string(NameVersionLine) + "\nname\t" + Escape(name) + "\n", why);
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
    LoadFile(BestFileName, BestVersionLine, "best games table", ParseBest, table);
    std::stable_sort(table.begin(), table.end(),
                     [](const TBestEntry& a, const TBestEntry& b) { return a.game.score > b.game.score; });
    return table;
}

std::vector<THistoryEntry> LoadHistory()
{
    std::vector<THistoryEntry> history;
    LoadFile(HistoryFileName, HistoryVersionLine, "history of games", ParseHistory, history);
    return history;
}

THistoryChart ChartOf(const std::vector<THistoryEntry>& history)
{
    THistoryChart c;
    c.played = static_cast<std::int64_t>(history.size());
    double sum = 0;
    for (const THistoryEntry& e : history) {
        sum += e.score;
        c.best = std::max(c.best, e.score);
    }
    c.average = history.empty() ? 0 : sum / static_cast<double>(history.size());
    const std::size_t from = history.size() > ChartGames ? history.size() - ChartGames : 0;
    for (std::size_t i = from; i < history.size(); ++i) {
        const std::int32_t s = history[i].score;
        if (c.bestAt < 0 || s > c.scores[static_cast<std::size_t>(c.bestAt)])
            c.bestAt = static_cast<int>(c.scores.size());
        c.scores.push_back(s);
    }
    return c;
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
    std::string why;
    std::vector<THistoryEntry> history;
    if (LoadFile(HistoryFileName, HistoryVersionLine, "history of games", ParseHistory, history) == TLoad::Newer)
        std::fprintf(stderr, "pebblorama: the history of games was written by a later version; this game is not added\n");
    else {
        history.push_back({game.when, game.score, game.tubes, game.playMs});
        if (!WriteFile(HistoryFileName, HistoryText(history), why))
            std::fprintf(stderr, "pebblorama: this game is not in the history, it could not be saved: %s\n", why.c_str());
    }

    std::vector<TBestEntry> table;
    if (LoadFile(BestFileName, BestVersionLine, "best games table", ParseBest, table) == TLoad::Newer) {
        std::fprintf(stderr, "pebblorama: the best games table was written by a later version; this game is not entered\n");
        return entered;
    }
    std::stable_sort(table.begin(), table.end(),
                     [](const TBestEntry& a, const TBestEntry& b) { return a.game.score > b.game.score; });
    // After every equal score: the earlier game stays above.
    const auto at = std::upper_bound(table.begin(), table.end(), game.score,
                                     [](std::int32_t s, const TBestEntry& e) { return s > e.game.score; });
    const int rank = static_cast<int>(at - table.begin()) + 1;
    if (rank > BestCount)
        return entered;
    TBestEntry e;
    e.game = game;
    e.name = PlayerName();
    e.id = game.recording.empty() ? game.when + "-" + std::to_string(getpid()) : game.recording;
    table.insert(at, e);
    while (static_cast<int>(table.size()) > BestCount) {
        if (!table.back().game.recording.empty())
            entered.dropped.push_back(table.back().game.recording);
        table.pop_back();
    }
    if (!WriteFile(BestFileName, BestText(table), why)) {
        std::fprintf(stderr, "pebblorama: this game's entry in the best games is lost, the table could not be saved: %s\n",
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
    if (LoadFile(BestFileName, BestVersionLine, "best games table", ParseBest, table) == TLoad::Newer) {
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
    if (!WriteFile(BestFileName, BestText(table), why)) {
        error = TR("Best", "the name could not be saved: ") + why;
        return false;
    }
    if (!SaveName(name, why))
        std::fprintf(stderr, "pebblorama: the name is not remembered for the next game: %s\n", why.c_str());
    return true;
}

std::string PlayerName()
{
    if (!folder.empty()) {
        std::vector<std::string> lines;
        if (ReadLines(folder + "/" + NameFileName, NameVersionLine, lines) == TRead::Fine && lines.size() == 1 &&
            lines[0].rfind("name\t", 0) == 0)
            if (auto n = Unescape(std::string_view(lines[0]).substr(5)))
                return *n;
    }
    const std::string account = AccountName();
    return account.empty() ? TR("Best", "Player") : account;
}

std::string KeptPath(const std::string& fileName)
{
    if (folder.empty() || !Plain(fileName))
        return {};
    return folder + "/" + fileName;
}
