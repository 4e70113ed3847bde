// The best games table, the history and the name: order and ties, two copies at once, damaged
// files set aside, a full disk, and where the data folder lies.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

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
