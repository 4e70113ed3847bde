// Every game kept as it is played: the recording plays back to the very state the game ended
// in, a finished game enters the table once the player leaves game over, and a watched game
// is neither recorded nor entered.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/state.h"
#include "demo/kept.h"
#include "demo/script.h"
#include "demo/trace.h"
#include "game/over.h"
#include "scores/best.h"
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

// What Feed does around an input, without the window.
void Feed(const TInput& in)
{
    if (const auto seed = KeptBefore(in))
        Apply(*seed);
    Apply(in);
    KeptAfter(in);
}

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
        KeptSeams.account = [] { return "Ada"; };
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

// Recordings a killed program left are removed when a game ends; the table's, the last game's,
// other files, young ones and those of a process still running stay.
TEST_F(Kept, OrphanedRecordingsGoWhenAGameEnds)
{
    const pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    ASSERT_GT(gone, 0);
    waitpid(gone, nullptr, 0);
    const std::string dead = std::to_string(gone), alive = std::to_string(getppid());
    fs::create_directories(dir);
    const auto make = [&](const std::string& file, bool old) {
        std::ofstream(dir + "/" + file) << "seed 1\n";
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
    for (const auto& f : staying)
        make(f, true);

    MakeGame(5);
    PlayToTheEnd();
    EXPECT_FALSE(fs::exists(dir + "/" + orphan));
    EXPECT_TRUE(fs::exists(dir + "/game-20240101-120001-" + dead + "-1.demo")) << "less than a minute old";
    for (const auto& f : staying)
        EXPECT_TRUE(fs::exists(dir + "/" + f)) << f;
    EXPECT_TRUE(fs::exists(dir + "/" + named));
    const auto best = LoadBest();
    ASSERT_EQ(best.size(), 1u);
    EXPECT_TRUE(fs::exists(dir + "/" + best[0].game.recording));
    EXPECT_TRUE(fs::exists(dir + "/last.demo"));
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
