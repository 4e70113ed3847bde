// The best games table, the history and the name: order and ties, two copies at once, damaged
// files set aside, a full disk, and where the data folder lies.
#include <gtest/gtest.h>

#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/seams.h"
#include "scores/best.h"
#include "tests/support/scratch.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p)
{
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TFinishedGame Game(std::int32_t score, const std::string& recording)
{
    return {.score = score, .tubes = score / 3, .playMs = 61'500, .when = "2024-05-01T14:03:22+02:00",
            .recording = recording};
}

class Best : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int n = 0;
        dir = ScratchPath("kept" + std::to_string(++n));
        fs::remove_all(dir);
        SetDataFolder(dir);
        KeptSeams = {};
        KeptSeams.account = [] { return std::optional<TAccountRecord>(TAccountRecord{"Ada Player", "ada"}); };
    }
    void TearDown() override
    {
        SetDataFolder("");
        KeptSeams = {};
        Seams = {};
    }
    std::vector<std::string> Recordings()
    {
        std::vector<std::string> r;
        for (const TBestEntry& e : LoadBest())
            r.push_back(e.game.recording);
        return r;
    }
    std::string dir;
};

TEST_F(Best, OrdersByScoreAndKeepsTheEarlierOfEqualScoresAbove)
{
    struct Step {
        std::int32_t score;
        const char* rec;
        int rank;
    };
    const Step steps[] = {{5, "a", 1}, {9, "b", 1}, {5, "c", 3}, {0, "d", 4}, {9, "e", 2}, {5, "f", 5}};
    for (const Step& s : steps)
        EXPECT_EQ(EnterFinishedGame(Game(s.score, s.rec)).rank, s.rank) << s.rec;
    EXPECT_EQ(Recordings(), (std::vector<std::string>{"b", "e", "a", "c", "f", "d"}));

    // Ten kept: the eleventh of an equal lowest score stays out, a better one pushes the last out.
    for (int k = 0; k < 4; ++k)
        EnterFinishedGame(Game(0, "z" + std::to_string(k)));
    EXPECT_EQ(LoadBest().size(), 10u);
    const TEntered out = EnterFinishedGame(Game(0, "late"));
    EXPECT_EQ(out.rank, 0);
    EXPECT_TRUE(out.dropped.empty());
    const TEntered in = EnterFinishedGame(Game(1, "one"));
    EXPECT_EQ(in.rank, 6);
    EXPECT_EQ(in.dropped, std::vector<std::string>{"z3"});
    EXPECT_EQ(LoadBest().back().game.recording, "z2");
    // Every finished game is in the history, in or out of the table.
    const THistoryChart chart = ChartOf(LoadHistory());
    EXPECT_EQ(chart.played, 12);
    EXPECT_EQ(chart.best, 9);
}

TEST_F(Best, NamesSurviveTabsAndLineBreaksAndTheLastOneIsRemembered)
{
    EXPECT_EQ(PlayerName(), "Ada Player");
    const TEntered e = EnterFinishedGame(Game(7, "g1"));
    ASSERT_EQ(e.rank, 1);
    EXPECT_EQ(LoadBest()[0].name, "Ada Player");
    const std::string odd = "a\tb\nc\\d\x01#\xc3\xa9";
    std::string error;
    ASSERT_TRUE(RenameBest(e.id, odd, error)) << error;
    EXPECT_EQ(LoadBest()[0].name, odd);
    EXPECT_EQ(PlayerName(), odd);
    EnterFinishedGame(Game(8, "g2"));
    EXPECT_EQ(LoadBest()[0].name, odd);
    EXPECT_FALSE(RenameBest("gone", "x", error));
    // One entry a line after the version line and a comment.
    std::istringstream lines(Slurp(fs::path(dir) / BestFileName));
    std::string line;
    int count = 0;
    while (std::getline(lines, line))
        ++count;
    EXPECT_EQ(count, 4);
    EXPECT_EQ(Slurp(fs::path(dir) / BestFileName).rfind(std::string(BestVersionLine) + "\n", 0), 0u);
}

TEST_F(Best, AccountNameUpToTheFirstCommaElseTheLogin)
{
    static TAccountRecord record;
    KeptSeams.account = [] { return std::optional<TAccountRecord>(record); };
    record = {"Ada Lovelace,Room 12,555 1234,,", "ada"};
    EXPECT_EQ(PlayerName(), "Ada Lovelace");
    record = {"Ada Lovelace", "ada"};
    EXPECT_EQ(PlayerName(), "Ada Lovelace");
    record = {",Room 12", "ada"};
    EXPECT_EQ(PlayerName(), "ada") << "no name before the comma";
    record = {"", "ada"};
    EXPECT_EQ(PlayerName(), "ada");
    // No account the system knows: the default name, never an empty one.
    KeptSeams.account = [] { return std::optional<TAccountRecord>(); };
    const std::string fallback = PlayerName();
    EXPECT_FALSE(fallback.empty());
    EXPECT_NE(fallback, "ada");
    // The system's own account, whatever its name field holds.
    KeptSeams.account = nullptr;
    const std::string name = PlayerName();
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name.find(','), std::string::npos);
}

TEST_F(Best, TwoCopiesEndingGamesAtOnceBothKeepTheirEntries)
{
    EnterFinishedGame(Game(3, "before"));
    // Each copy holds the lock a while after taking it: without the lock one would write over
    // the other's entry.
    KeptSeams.insideLock = [] { usleep(300'000); };
    pid_t kids[2];
    for (int k = 0; k < 2; ++k) {
        kids[k] = fork();
        ASSERT_GE(kids[k], 0);
        if (kids[k] == 0)
            _exit(EnterFinishedGame(Game(10 + k, "copy" + std::to_string(k))).rank > 0 ? 0 : 1);
    }
    for (pid_t kid : kids) {
        int status = 0;
        ASSERT_EQ(waitpid(kid, &status, 0), kid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(Recordings(), (std::vector<std::string>{"copy1", "copy0", "before"}));
    EXPECT_EQ(LoadHistory().size(), 3u);
}

TEST_F(Best, DamagedFilesAreSetAsideAndFreshOnesStarted)
{
    fs::create_directories(dir);
    const std::map<std::string, std::string> damaged = {
        {BestFileName, "pebblorama best 1\n12\tnot a number\n"},
        {HistoryFileName, "something else entirely\n"},
    };
    for (const auto& [name, text] : damaged)
        std::ofstream(fs::path(dir) / name) << text;
    testing::internal::CaptureStderr();
    EXPECT_EQ(EnterFinishedGame(Game(4, "new")).rank, 1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("is kept as"), std::string::npos) << said;
    EXPECT_EQ(Recordings(), std::vector<std::string>{"new"});
    EXPECT_EQ(LoadHistory().size(), 1u);
    std::map<std::string, std::string> aside;
    for (const auto& f : fs::directory_iterator(dir)) {
        const std::string n = f.path().filename();
        if (const auto at = n.find(".damaged-"); at != std::string::npos)
            aside[n.substr(0, at)] = Slurp(f.path());
    }
    EXPECT_EQ(aside, damaged);

    // A later version's table is neither set aside nor written over.
    std::ofstream(fs::path(dir) / BestFileName) << "pebblorama best 2\nwhatever it holds\n";
    testing::internal::CaptureStderr();
    EXPECT_EQ(EnterFinishedGame(Game(5, "newer")).rank, 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(Slurp(fs::path(dir) / BestFileName), "pebblorama best 2\nwhatever it holds\n");
}

TEST_F(Best, AFullDiskLosesTheNewEntryNeverTheOldTable)
{
    EnterFinishedGame(Game(3, "old"));
    const std::string table = Slurp(fs::path(dir) / BestFileName);
    const std::string history = Slurp(fs::path(dir) / HistoryFileName);
    KeptSeams.writeFault = [](const char*) { return true; };
    testing::internal::CaptureStderr();
    EXPECT_EQ(EnterFinishedGame(Game(9, "lost")).rank, 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("No space left on device"), std::string::npos) << said;
    EXPECT_EQ(Slurp(fs::path(dir) / BestFileName), table);
    EXPECT_EQ(Slurp(fs::path(dir) / HistoryFileName), history);
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

// A write killed midway leaves its temporary file; the next write removes it, and nothing else.
TEST_F(Best, ALaterWriteRemovesTheTemporaryFilesOfAKilledOne)
{
    ASSERT_EQ(EnterFinishedGame(Game(10, "a.demo")).rank, 1);
    const std::vector<std::string> left = {"best.Ab12Cd", "history.zZ9x0y", "name.q1w2e3"};
    const std::vector<std::string> staying = {"best.damaged-20240101-000000", "history.old", "best.Ab12Cd.demo", "notes.Ab12Cd"};
    for (const auto& f : left)
        std::ofstream(dir + "/" + f) << "pebblorama best 1\n";
    for (const auto& f : staying)
        std::ofstream(dir + "/" + f) << "kept\n";
    ASSERT_EQ(EnterFinishedGame(Game(20, "b.demo")).rank, 1);
    for (const auto& f : left)
        EXPECT_FALSE(fs::exists(dir + "/" + f)) << f;
    for (const auto& f : staying)
        EXPECT_TRUE(fs::exists(dir + "/" + f)) << f;
    EXPECT_EQ(Recordings(), (std::vector<std::string>{"b.demo", "a.demo"}));
}

TEST_F(Best, ChartOfTheLastHundredGames)
{
    std::vector<THistoryEntry> history;
    for (int k = 0; k < 130; ++k)
        history.push_back({"t", k == 5 ? 500 : k % 10 == 0 ? 90 : k % 7, 1, 1000});
    const THistoryChart c = ChartOf(history);
    ASSERT_EQ(c.scores.size(), 100u);
    EXPECT_EQ(c.scores.front(), history[30].score);
    EXPECT_EQ(c.scores.back(), history[129].score);
    EXPECT_EQ(c.bestAt, 0);  // the first of the 90s, game 30
    EXPECT_EQ(c.best, 500);
    EXPECT_EQ(c.played, 130);
    double sum = 0;
    for (const auto& e : history)
        sum += e.score;
    EXPECT_DOUBLE_EQ(c.average, sum / 130);
    EXPECT_EQ(ChartOf({}).bestAt, -1);
    EXPECT_EQ(ShownLength(61'500), "01:01");
    EXPECT_EQ(ShownLength(6'000'000), "100:00");
    EXPECT_EQ(ShownScore(123), "1230");
}

// Runs `body` in a child, which must end by itself within `seconds`: a hang fails instead of
// holding up the run. The child's exit code, or -1 for a signal.
template <typename Body>
int InChild(Body body, int seconds = 20)
{
    const pid_t kid = fork();
    if (kid == 0) {
        alarm(static_cast<unsigned>(seconds));
        _exit(body());
    }
    int status = 0;
    waitpid(kid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> SetAsideIn(const std::string& dir, const std::string& name)
{
    std::vector<std::string> found;
    for (const auto& f : fs::directory_iterator(dir))
        if (f.path().filename().string().rfind(name + ".damaged-", 0) == 0)
            found.push_back(f.path());
    return found;
}

// Anything but a regular file in the place of a kept file is set aside, never opened: a pipe
// would block the game in its open, deaf to signals. The game is kept all the same.
TEST_F(Best, AnythingButARegularFileIsSetAsideWithoutBlocking)
{
    enum class Odd { Pipe, Folder, DanglingLink, Link };
    const std::pair<Odd, const char*> odds[] = {
        {Odd::Pipe, "a pipe"}, {Odd::Folder, "a folder"}, {Odd::DanglingLink, "a dangling link"}, {Odd::Link, "a link"}};
    for (const char* file : {BestFileName, HistoryFileName, NameFileName})
        for (const auto& [odd, what] : odds) {
            SCOPED_TRACE(std::string(file) + " as " + what);
            fs::remove_all(dir);
            fs::create_directories(dir);
            const std::string at = dir + "/" + file, elsewhere = dir + "/elsewhere";
            std::ofstream(elsewhere) << "mine\n";
            switch (odd) {
            case Odd::Pipe: ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); break;
            case Odd::Folder: fs::create_directory(at); break;
            case Odd::DanglingLink: fs::create_symlink(dir + "/nowhere", at); break;
            case Odd::Link: fs::create_symlink(elsewhere, at); break;
            }
            const fs::file_type type = fs::symlink_status(at).type();
            testing::internal::CaptureStderr();
            const int code = InChild([] {
                const THistoryChart chart = LoadChart();
                if (!LoadBest().empty() || chart.played != 0 || PlayerName() != "Ada Player")
                    return 2;
                return EnterFinishedGame(Game(7, "g.demo")).rank == 1 ? 0 : 3;
            });
            const std::string said = testing::internal::GetCapturedStderr();
            // Not on: this process would block where the child did.
            ASSERT_EQ(code, 0) << said;
            EXPECT_EQ(Recordings(), std::vector<std::string>{"g.demo"});
            EXPECT_EQ(LoadHistory().size(), 1u);
            const auto aside = SetAsideIn(dir, file);
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(fs::symlink_status(aside[0]).type(), type);
            EXPECT_EQ(Slurp(elsewhere), "mine\n");
            EXPECT_NE(said.find("is not a regular file; it is kept as"), std::string::npos) << said;
        }
}

// Two copies end games while one holds the folder's lock longer than the settings' close waits
// for theirs: the other waits for it, and both games are in the table and the history.
TEST_F(Best, AnotherCopysSlowChangeIsWaitedFor)
{
    EnterFinishedGame(Game(3, "before"));
    int pipes[2];
    ASSERT_EQ(pipe(pipes), 0);
    pid_t kids[2];
    for (int k = 0; k < 2; ++k) {
        kids[k] = fork();
        ASSERT_GE(kids[k], 0);
        if (kids[k] == 0) {
            dup2(pipes[1], 2);
            if (k == 0)
                KeptSeams.insideLock = [] { usleep(2'500'000); };
            else
                usleep(300'000);
            _exit(EnterFinishedGame(Game(10 + k, "copy" + std::to_string(k))).rank > 0 ? 0 : 1);
        }
    }
    close(pipes[1]);
    for (pid_t kid : kids) {
        int status = 0;
        ASSERT_EQ(waitpid(kid, &status, 0), kid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    char said[512] = {};
    EXPECT_EQ(read(pipes[0], said, sizeof said - 1), 0) << said;
    close(pipes[0]);
    EXPECT_EQ(Recordings(), (std::vector<std::string>{"copy1", "copy0", "before"}));
    EXPECT_EQ(LoadHistory().size(), 3u);
}

// A history far longer than a player's costs no more to read or to add to than a short one: a
// child with little address space to spare does both.
TEST_F(Best, ALongHistoryCostsNoMoreMemoryThanAShortOne)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers reserve address space of their own";
#else
    fs::create_directories(dir);
    {
        std::ofstream out(dir + "/" + HistoryFileName);
        out << HistoryVersionLine << "\n";
        std::string block;
        for (int k = 0; k < 1000; ++k)
            block += "2024-05-01T14:03:22+02:00\t" + std::to_string(k % 97) + "\t3\t61500\n";
        while (out.tellp() < 64 << 20)
            out << block;
    }
    const auto size = fs::file_size(dir + "/" + HistoryFileName);
    const int code = InChild([] {
        long pages = 0;
        std::FILE* statm = std::fopen("/proc/self/statm", "r");
        if (!statm || std::fscanf(statm, "%ld", &pages) != 1)
            return 2;
        std::fclose(statm);
        const rlim_t spare = 24 << 20;
        const rlimit limit{static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + spare, RLIM_INFINITY};
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            return 3;
        try {
            const THistoryChart chart = LoadChart();
            if (chart.played < 100'000 || chart.best != 96 || chart.scores.size() != ChartGames)
                return 4;
            if (EnterFinishedGame(Game(500, "new")).rank != 1)
                return 5;
            return LoadChart().best == 500 ? 0 : 6;
        } catch (const std::bad_alloc&) {
            return 7;
        }
    });
    EXPECT_EQ(code, 0);
    EXPECT_GT(fs::file_size(dir + "/" + HistoryFileName), size);
#endif
}

// A game is in both the table and the history, or in neither: a table that cannot be saved takes
// it out of the history again, a history that cannot take it leaves the table as it was.
TEST_F(Best, TheTableAndTheHistoryAgreeWhenOneCannotBeWritten)
{
    struct Case {
        const char* failing;
        std::size_t history;
    };
    for (const Case c : {Case{BestFileName, 1}, Case{HistoryFileName, 1}}) {
        SCOPED_TRACE(c.failing);
        fs::remove_all(dir);
        EnterFinishedGame(Game(3, "old"));
        static const char* failing;
        failing = c.failing;
        KeptSeams.writeFault = [](const char* name) { return std::strcmp(name, failing) == 0; };
        testing::internal::CaptureStderr();
        EXPECT_EQ(EnterFinishedGame(Game(9, "lost")).rank, 0);
        const std::string said = testing::internal::GetCapturedStderr();
        KeptSeams.writeFault = nullptr;
        EXPECT_NE(said.find("this game is not kept"), std::string::npos) << said;
        EXPECT_NE(said.find("No space left on device"), std::string::npos) << said;
        EXPECT_EQ(Recordings(), std::vector<std::string>{"old"});
        EXPECT_EQ(LoadHistory().size(), c.history);
        // The next game goes on from there.
        EXPECT_EQ(EnterFinishedGame(Game(5, "next")).rank, 1);
        EXPECT_EQ(LoadHistory().size(), c.history + 1);
    }
}

// A line an append left cut (a kill, a full disk) is not read, and the next game's line stands
// on a line of its own.
TEST_F(Best, ACutLineAtTheHistorysEndIsCutOff)
{
    EnterFinishedGame(Game(3, "a"));
    std::ofstream(dir + "/" + HistoryFileName, std::ios::app) << "2024-05-01T14:03:22+02:00\t4";
    EXPECT_EQ(LoadHistory().size(), 1u);
    testing::internal::CaptureStderr();
    EnterFinishedGame(Game(5, "b"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    const auto history = LoadHistory();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[1].score, 5);
    EXPECT_TRUE(SetAsideIn(dir, HistoryFileName).empty());
}

// A real disk that fills up, a small one of the test's own: the cause named is the disk's, and
// the table and the history agree whatever was left room for.
TEST_F(Best, AFullDiskNamesItsCauseAndTheFilesAgree)
{
    fs::create_directories(dir);
    const int code = InChild([this] {
        if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=128k") != 0)
            return 77;
        for (int room : {8192, 4096, 0}) {
            for (const auto& f : fs::directory_iterator(dir))
                fs::remove(f.path());
            if (EnterFinishedGame(Game(3, "old")).rank != 1)
                return 2;
            // A history longer than the room left: adding to it must not need room for all of it.
            {
                std::ofstream history(dir + "/" + HistoryFileName, std::ios::app);
                for (int k = 0; k < 400; ++k)
                    history << "2024-05-01T14:03:22+02:00\t1\t1\t1000\n";
            }
            std::FILE* filler = std::fopen((dir + "/filler").c_str(), "w");
            std::string block(1024, 'x');
            while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
            }
            std::fclose(filler);
            // Room made again, a few blocks.
            const auto full = fs::file_size(dir + "/filler");
            fs::resize_file(dir + "/filler", full > static_cast<std::uintmax_t>(room) ? full - room : 0);
            std::fflush(stderr);
            int err[2];
            if (pipe(err) != 0)
                return 3;
            const int saved = dup(2);
            dup2(err[1], 2);
            const TEntered e = EnterFinishedGame(Game(9, "new"));
            std::fflush(stderr);
            dup2(saved, 2);
            close(err[1]);
            char said[1024] = {};
            (void)!read(err[0], said, sizeof said - 1);
            close(err[0]);
            const std::size_t history = LoadHistory().size(), table = LoadBest().size();
            if ((e.rank == 1 ? history != 402 || table != 2 : history != 401 || table != 1) ||
                (e.rank != 1 && !std::strstr(said, "No space left on device"))) {
                std::fprintf(stderr, "room %d: rank %d, history %zu, table %zu: %s", room, e.rank, history, table, said);
                return 4;
            }
        }
        return 0;
    });
    if (code == 77)
        GTEST_SKIP() << "no tmpfs of the test's own can be mounted here";
    EXPECT_EQ(code, 0);
}

// A data folder no game can be kept in is named at the start, with the part at fault; one that
// is missing but can be made is fine, and the check makes nothing.
TEST_F(Best, ADataFolderThatCannotBeWrittenIsNamedWithItsFault)
{
    fs::create_directories(dir + "/ro");
    fs::create_directories(dir + "/mine");
    ASSERT_EQ(chown((dir + "/mine").c_str(), 4242, 4242), 0);
    std::ofstream(dir + "/file") << "not a folder\n";
    ASSERT_EQ(mkfifo((dir + "/pipe").c_str(), 0600), 0);
    fs::permissions(dir + "/ro", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // An ordinary user, who may pass through the test's folders.
    for (std::string up = dir; up.size() > 1 && up != "/tmp"; up = fs::path(up).parent_path())
        if (fs::path(up).filename().string().rfind("pebblorama-test-", 0) == 0 || up == dir)
            fs::permissions(up, fs::perms::others_exec | fs::perms::group_exec, fs::perm_options::add);
    struct Case {
        std::string folder;
        std::string said;  // "": fine
    };
    const Case cases[] = {
        {"", "neither XDG_DATA_HOME nor HOME names a folder"},
        {dir + "/file/pebblorama", dir + "/file is a file, not a folder"},
        {dir + "/file", dir + "/file is a file, not a folder"},
        {dir + "/pipe/pebblorama", dir + "/pipe is not a folder"},
        {dir + "/ro/pebblorama", dir + "/ro cannot be written: Permission denied"},
        {dir + "/ro", dir + "/ro cannot be written: Permission denied"},
        {dir + "/mine/new/deeper/pebblorama", ""},
        {dir + "/mine", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        int out[2];
        ASSERT_EQ(pipe(out), 0);
        const int code = InChild([&] {
            if (setgroups(0, nullptr) != 0 || setresgid(4242, 4242, 4242) != 0 || setresuid(4242, 4242, 4242) != 0)
                return 2;
            const std::string said = DataFolderProblem(c.folder);
            return write(out[1], said.data(), said.size()) == static_cast<ssize_t>(said.size()) ? 0 : 3;
        });
        close(out[1]);
        char said[512] = {};
        (void)!read(out[0], said, sizeof said - 1);
        close(out[0]);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(said, c.said);
    }
    EXPECT_FALSE(fs::exists(dir + "/mine/new"));
}

const char* Env(const char* name)
{
    static const std::map<std::string, std::string> env = {{"HOME", "/home/ada"}, {"XDG_DATA_HOME", "/data"}};
    const auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
}

TEST_F(Best, DataFolderBesideTheProgramOrInTheUsersDataFolder)
{
    Seams.settingsHost.Env = Env;
    Seams.settingsHost.ExePath = [] { return std::string("/home/ada/build/pebblorama"); };
    Seams.settingsHost.GamesFolders = [] { return std::vector<std::string>{"/usr/games"}; };
    Seams.settingsHost.Access = [](const std::string& p, int mode) { return mode == W_OK && p == "/home/ada/build"; };
    EXPECT_EQ(DataFolder("pebblorama"), "/home/ada/build/.pebblorama.d");
    Seams.settingsHost.ExePath = [] { return std::string("/usr/games/pebblorama"); };
    EXPECT_EQ(DataFolder("/usr/games/pebblorama"), "/data/pebblorama");
    Seams.settingsHost.Env = [](const char* n) -> const char* {
        return std::string(n) == "HOME" ? "/home/ada" : nullptr;
    };
    EXPECT_EQ(DataFolder("pebblorama"), "/home/ada/.local/share/pebblorama");
}

}  // namespace
