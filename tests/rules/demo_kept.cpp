// Every game kept as it is played: the recording plays back to the very state the game ended
// in, a finished game enters the table once the player leaves game over, and a watched game
// is neither recorded nor entered.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "core/state.h"
#include "demo/kept.h"
#include "demo/script.h"
#include "demo/trace.h"
#include "game/over.h"
#include "scores/best.h"
#include "session/game.h"
#include "tests/support/rules_fixture.h"
#include "tests/support/scratch.h"

namespace fs = std::filesystem;

namespace {

std::string FinalLine()
{
    std::string line;
    AppendTrace(line, 0, "end");
    return line;
}

// What the window's Feed does with an input, without the window.
void Feed(const TInput& in) { Play(in); }

// A title screen a while, the click that starts a game, then ticks and a few brick edits until
// game over; the state it ended in.
std::string PlayToTheEnd()
{
    for (int k = 0; k < 37; ++k)
        Feed(TInput::Tick());
    Feed(TInput::Down(100, 100, pbLeft));
    for (long k = 0; mo != moOver && k < 2'000'000; ++k) {
        if (k % 50 == 7)
            Feed(TInput::Move(24 * (2 + k % 19), 24 * (3 + k % 13), true));
        Feed(TInput::Tick());
    }
    EXPECT_EQ(mo, moOver);
    return FinalLine();
}

// The recording played from a fresh start with its header, as the driver and --play do: the
// state it ends in.
std::string Replayed(const std::string& path)
{
    StopKeeping();
    std::ifstream in(path);
    Script script;
    std::string error;
    EXPECT_TRUE(ParseScript(in, script, error)) << error;
    ResetRules();
    MakeGame(HeaderStartup(script));
    for (const Command& c : script.body)
        for (std::int64_t k = 0; k < c.ticks; ++k)
            Apply(c.input);
    return FinalLine();
}

class Kept : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int n = 0;
        dir = ScratchPath("games" + std::to_string(++n));
        SetDataFolder(dir);
        KeptSeams.account = [] { return std::optional<TAccountRecord>(TAccountRecord{"Ada", "ada"}); };
        KeepGames();
    }
    void TearDown() override
    {
        StopKeeping();
        MarkWatching(false);
        SetDataFolder("");
        KeptSeams = {};
    }
    std::string dir;
};

TEST_F(Kept, AFinishedGamePlaysBackToTheStateItEndedInAndEntersTheTable)
{
    MakeGame(7);
    const std::string live = PlayToTheEnd();
    const auto best = LoadBest();
    ASSERT_EQ(best.size(), 1u);
    EXPECT_EQ(best[0].game.score, sc);
    EXPECT_EQ(best[0].game.tubes, lv);
    EXPECT_EQ(best[0].name, "Ada");
    EXPECT_GT(best[0].game.playMs, 0);
    std::string why;
    const std::string path = RecordingOf(best[0], why);
    ASSERT_FALSE(path.empty()) << why;
    EXPECT_FALSE(LastGameRecording(why).empty()) << why;

    // The table opens once the player leaves game over, not before.
    EXPECT_FALSE(TakeEnteredGame());
    while (die < OverWait)
        Feed(TInput::Tick());
    EXPECT_FALSE(TakeEnteredGame());
    Feed(TInput::Down(5, 5, pbLeft));
    EXPECT_EQ(mo, moTitle);
    EXPECT_EQ(TakeEnteredGame(), best[0].id);
    EXPECT_FALSE(TakeEnteredGame());

    std::ifstream text(path);
    std::string first, second;
    std::getline(text, first);
    std::getline(text, second);
    EXPECT_EQ(second, std::string("# ") + KeptVersionLine);
    EXPECT_EQ(KeptVersionLine, "pebblorama recording " + std::to_string(RecordingFormat));
    EXPECT_EQ(Replayed(path), live);
}

// The last cell edited and the Pause check mark go on from one game into the next: a second
// game whose first drag stays on the first game's last cell toggles nothing, and starts with
// the mark the first game's Reset left. Its recording says so and plays back the same.
TEST_F(Kept, ASecondGameGoesOnFromWhatTheFirstLeft)
{
    MakeGame(11);
    Feed(TInput::Down(100, 100, pbLeft));
    for (int k = 0; k < 5; ++k)
        Feed(TInput::Tick());
    Feed(TInput::Move(24 * 5 + 3, 24 * 6 + 3, true));
    ASSERT_EQ(sxx, 24 * 5);
    ASSERT_EQ(syy, 24 * 6);
    Feed(TInput::Pause());
    Feed(TInput::Reset());
    ASSERT_TRUE(pausemark);

    for (int k = 0; k < 9; ++k)
        Feed(TInput::Tick());
    // The game's seed comes from the clock: a map with a tube or an item on that cell would
    // toggle nothing either way, so such a game gives way to the next.
    TCellCode before = ccWall;
    for (int tries = 0; before != ccEmpty && before != ccBrick; ++tries) {
        ASSERT_LT(tries, 50);
        if (tries > 0)
            Feed(TInput::Reset());
        Feed(TInput::Down(24 * 5 + 10, 24 * 6 + 10, pbLeft));
        before = g1[5 + 6 * WX];
    }
    Feed(TInput::Move(24 * 5 + 12, 24 * 6 + 12, true));
    ASSERT_EQ(g1[5 + 6 * WX], before) << "live, the drag stays on the last cell and toggles nothing";
    const std::string live = PlayToTheEnd();
    EXPECT_TRUE(pausemark);

    std::string why;
    const std::string path = LastGameRecording(why);
    ASSERT_FALSE(path.empty()) << why;
    std::ifstream in(path);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(text.find("\nlast 120 144\npausemark 1\nmove -1 -1 none\n"), std::string::npos) << text;
    EXPECT_EQ(Replayed(path), live);
}

// Recordings of ended games that a killed program left before putting them in place are removed
// when a game ends; the table's, the last game's, games interrupted under way, other files,
// young ones and those of a process still running stay.
TEST_F(Kept, OrphanedRecordingsGoWhenAGameEnds)
{
    const pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    ASSERT_GT(gone, 0);
    waitpid(gone, nullptr, 0);
    const std::string dead = std::to_string(gone), alive = std::to_string(getppid());
    fs::create_directories(dir);
    const auto make = [&](const std::string& file, bool old, const char* text = "seed 1\ntick\n# end\n") {
        std::ofstream(dir + "/" + file) << text;
        if (old)
            fs::last_write_time(dir + "/" + file, fs::file_time_type::clock::now() - std::chrono::minutes(5));
    };
    const std::string orphan = "game-20240101-120000-" + dead + "-3.demo";
    const std::string staying[] = {
        "game-20240101-120000-" + dead + "-4.demo.txt", "game-2024-120000-" + dead + "-4.demo",
        "game-20240101-120000-" + alive + "-1.demo", "notes", "last.demo.old"};
    make(orphan, true);
    // A table set aside as damaged still names its games.
    const std::string named = "game-20240101-110000-" + dead + "-2.demo";
    std::ofstream(dir + "/best.damaged-20240101-000000") << "pebblorama best 1\n\x01garbage\t" << named << "\n";
    make(named, true);
    make("game-20240101-120001-" + dead + "-1.demo", false);
    const std::string interrupted = "game-20240101-100000-" + dead + "-1.demo";
    make(interrupted, true, "seed 1\ntick\n");
    for (const auto& f : staying)
        make(f, true);

    MakeGame(5);
    PlayToTheEnd();
    EXPECT_FALSE(fs::exists(dir + "/" + orphan));
    EXPECT_TRUE(fs::exists(dir + "/game-20240101-120001-" + dead + "-1.demo")) << "less than a minute old";
    for (const auto& f : staying)
        EXPECT_TRUE(fs::exists(dir + "/" + f)) << f;
    EXPECT_TRUE(fs::exists(dir + "/" + named));
    EXPECT_TRUE(fs::exists(dir + "/" + interrupted)) << "a game interrupted waits to be continued";
    const auto best = LoadBest();
    ASSERT_EQ(best.size(), 1u);
    EXPECT_TRUE(fs::exists(dir + "/" + best[0].game.recording));
    EXPECT_TRUE(fs::exists(dir + "/last.demo"));
}

// Odd files beside the table neither stop the clean-up for good nor lead it to remove what a
// table names: a long table file is read whole, a pipe or a folder names nothing and is never
// opened, and a link to nothing, which may name anything, holds the clean-up back while it is there.
TEST_F(Kept, OddTableFilesNeitherStopTheCleanUpNorLoseARecording)
{
    const pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    ASSERT_GT(gone, 0);
    waitpid(gone, nullptr, 0);
    const std::string orphan = "game-20240101-120000-" + std::to_string(gone) + "-3.demo";
    const std::string named = "game-20240101-110000-" + std::to_string(gone) + "-2.demo";
    const auto longTable = [](const std::string& path, const std::string& naming) {
        std::ofstream out(path);
        out << "pebblorama best 1\n";
        out << std::string(3 << 19, '#') << "\n" << naming << "\n";
    };
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        bool orphanGoes;
    };
    const Case cases[] = {
        {"a table set aside longer than a mebibyte, naming the game at its end",
         [&](const std::string& d) { longTable(d + "/best.damaged-20240101-000000", named); }, true},
        {"a pipe set aside",
         [&](const std::string& d) {
             mkfifo((d + "/best.damaged-20240101-000000").c_str(), 0600);
             std::ofstream(d + "/best.old") << "pebblorama best 1\n" << named << "\n";
         },
         true},
        {"a folder",
         [&](const std::string& d) {
             fs::create_directory(d + "/best.d");
             std::ofstream(d + "/best.old") << "pebblorama best 1\n" << named << "\n";
         },
         true},
        {"a link to a long table naming the game",
         [&](const std::string& d) {
             longTable(d + "/elsewhere", named);
             fs::create_symlink(d + "/elsewhere", d + "/best.link");
         },
         true},
        {"a link to nothing in the table's place",
         [](const std::string& d) { fs::create_symlink(d + "/unmounted/best", d + "/best"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StopKeeping();
        fs::remove_all(dir);
        fs::create_directories(dir);
        KeepGames();
        for (const std::string& f : {orphan, named}) {
            std::ofstream(dir + "/" + f) << "seed 1\ntick\n# end\n";
            fs::last_write_time(dir + "/" + f, fs::file_time_type::clock::now() - std::chrono::minutes(5));
        }
        c.make(dir);
        MakeGame(5);
        testing::internal::CaptureStderr();
        PlayToTheEnd();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(fs::exists(dir + "/" + orphan), !c.orphanGoes);
        EXPECT_TRUE(fs::exists(dir + "/" + named));
        EXPECT_EQ(LoadBest().size(), 1u);
    }
}

// The inputs of one game, the same for every way of playing it: a drag now and then, and ticks.
void Input(long k)
{
    if (k % 50 == 7)
        Feed(TInput::Move(24 * (2 + k % 19), 24 * (3 + k % 13), true));
    else
        Feed(TInput::Tick());
}

// The state without what a pause changes: the mode and the check mark.
std::string PauseAside(std::string line)
{
    for (const char* key : {"\"mo\":", "\"pausemark\":"}) {
        const auto at = line.find(key);
        if (at != std::string::npos)
            line.erase(at, line.find(',', at) - at);
    }
    return line;
}

constexpr long Before = 400;  // inputs before the interruption

// The game from the click on, with P twice at input `Before` (where the continued game stands
// paused), to its game over: the final state and the length the table gave it.
std::pair<std::string, std::int64_t> Uninterrupted()
{
    GameLife.clock = [] { return 1234u; };
    GameLife.games = 0;
    MakeGame(7);
    Feed(TInput::Down(100, 100, pbLeft));
    long k = 0;
    for (; k < Before; ++k)
        Input(k);
    Feed(TInput::Pause());
    Feed(TInput::Pause());
    for (; mo != moOver && k < 2'000'000; ++k)
        Input(k);
    EXPECT_EQ(mo, moOver);
    const auto best = LoadBest();
    return {FinalLine(), best.empty() ? -1 : best[0].game.playMs};
}

// The next start of the program: the rules afresh on another clock, and the game left under way
// taken up. The state it comes back in.
std::string NextStart(const std::string& dir, Prefs prefs = DefaultTestPrefs)
{
    StopKeeping();
    ResetRules();
    fi_ini = ScratchPath("settings");
    GameLife.clock = [] { return 4242u; };
    MakeGame(99, prefs);
    SetDataFolder(dir);
    KeepGames();
    return FinalLine();
}

class Interrupted : public Kept {
protected:
    void SetUp() override
    {
        Kept::SetUp();
        fi_ini = ScratchPath("settings");
    }
    // The game from the click to input `Before`, in the folder given; its state then.
    std::string PlayUntilInterrupted(const std::string& in)
    {
        SetDataFolder(in);
        KeepGames();
        GameLife.clock = [] { return 1234u; };
        GameLife.games = 0;
        MakeGame(7);
        Feed(TInput::Down(100, 100, pbLeft));
        for (long k = 0; k < Before; ++k)
            Input(k);
        EXPECT_EQ(mo, moPlay);
        return FinalLine();
    }
    // Continues the game taken up with P and the same inputs to its game over.
    std::pair<std::string, std::int64_t> Continue()
    {
        Feed(TInput::Pause());
        long k = Before;
        for (; mo != moOver && k < 2'000'000; ++k)
            Input(k);
        EXPECT_EQ(mo, moOver);
        const auto best = LoadBest();
        return {FinalLine(), best.empty() ? -1 : best[0].game.playMs};
    }
};

// Quit (the window closed, by Esc, the menu, a signal or a lost X server: all end in Quit) and
// a kill: the game comes back as it stood, paused, and ends where the uninterrupted game ends,
// entered with its whole length; its one recording plays back to that end too.
TEST_F(Interrupted, AGameComesBackAsItStoodAndEndsAsIfNeverInterrupted)
{
    const auto whole = Uninterrupted();
    ASSERT_GT(whole.second, 0);

    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "quit");
        const std::string dir = ScratchPath(killed ? "killed" : "quit");
        std::string before;
        if (killed) {
            // A kill at any moment: the recording is all there is, written as played.
            const pid_t child = fork();
            if (child == 0) {
                PlayUntilInterrupted(dir);
                raise(SIGKILL);
            }
            int status = 0;
            waitpid(child, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status));
            StopKeeping();
            ResetRules();
            before = PlayUntilInterrupted(ScratchPath("again"));
        } else {
            before = PlayUntilInterrupted(dir);
            Feed(TInput::Quit());
        }
        NextStart(dir);
        std::string said;
        ASSERT_TRUE(ContinueUnfinishedGame(said)) << said;
        EXPECT_EQ(mo, moPause);
        EXPECT_TRUE(pausemark);
        EXPECT_EQ(PauseAside(FinalLine()), PauseAside(before));
        const auto continued = Continue();
        EXPECT_EQ(continued.first, whole.first);
        EXPECT_EQ(continued.second, whole.second);
        std::string why;
        const auto best = LoadBest();
        ASSERT_EQ(best.size(), 1u);
        EXPECT_EQ(Replayed(RecordingOf(best[0], why)), whole.first);
        // Nothing is left to continue.
        NextStart(dir);
        EXPECT_FALSE(ContinueUnfinishedGame(said));
        EXPECT_EQ(mo, moTitle);
    }
}

TEST_F(Interrupted, ResetLeavesNothingToContinue)
{
    PlayUntilInterrupted(dir);
    Feed(TInput::Reset());
    Feed(TInput::Quit());
    NextStart(dir);
    std::string said;
    EXPECT_FALSE(ContinueUnfinishedGame(said));
    EXPECT_EQ(said, "");
    EXPECT_EQ(mo, moTitle);
    std::string why;
    EXPECT_FALSE(LastGameRecording(why).empty()) << "it is the last game";
}

// Another field size: the game is not played at the wrong size; it waits for a start at its own.
TEST_F(Interrupted, AGameOfAnotherSizeWaitsForAStartAtItsSize)
{
    const std::string before = PlayUntilInterrupted(dir);
    Feed(TInput::Quit());
    Prefs wide = DefaultTestPrefs;
    wide[prWidth] = 30;
    NextStart(dir, wide);
    std::string said;
    EXPECT_FALSE(ContinueUnfinishedGame(said));
    EXPECT_NE(said.find("24 x 20"), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), std::string::npos) << said;
    EXPECT_EQ(mo, moTitle);
    Feed(TInput::Quit());
    NextStart(dir);
    ASSERT_TRUE(ContinueUnfinishedGame(said)) << said;
    EXPECT_EQ(PauseAside(FinalLine()), PauseAside(before));
}

// Two copies, each quit under a game: the next start continues the one played last, the start
// after it the other.
TEST_F(Interrupted, OfTwoGamesUnderWayTheLastPlayedComesBackFirstAndTheOtherNext)
{
    const std::string first = PlayUntilInterrupted(dir);
    Feed(TInput::Quit());
    NextStart(dir);
    GameLife.clock = [] { return 777u; };
    Feed(TInput::Down(100, 100, pbLeft));
    for (long k = 0; k < 300; ++k)
        Input(k);
    const std::string second = FinalLine();
    Feed(TInput::Quit());
    ASSERT_NE(PauseAside(first), PauseAside(second));

    std::string said;
    NextStart(dir);
    ASSERT_TRUE(ContinueUnfinishedGame(said)) << said;
    EXPECT_EQ(PauseAside(FinalLine()), PauseAside(second));
    Feed(TInput::Quit());
    // Still under way, it comes back again before the other.
    NextStart(dir);
    ASSERT_TRUE(ContinueUnfinishedGame(said)) << said;
    EXPECT_EQ(PauseAside(FinalLine()), PauseAside(second));
    Feed(TInput::Reset());
    NextStart(dir);
    ASSERT_TRUE(ContinueUnfinishedGame(said)) << said;
    EXPECT_EQ(PauseAside(FinalLine()), PauseAside(first));
}

TEST_F(Kept, AWatchedGameIsNeitherRecordedNorEntered)
{
    MarkWatching(true);
    MakeGame(3);
    PlayToTheEnd();
    EXPECT_TRUE(LoadBest().empty());
    EXPECT_TRUE(!fs::exists(dir) || fs::is_empty(dir));
}

}  // namespace
