// Every game kept as it is played: the recording plays back to the very state the game ended
// in, a finished game enters the table once the player leaves game over, and a watched game
// is neither recorded nor entered.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/state.h"
#include "demo/kept.h"
#include "demo/script.h"
#include "demo/trace.h"
#include "scores/best.h"
#include "tests/support/rules_fixture.h"
#include "tests/support/scratch.h"

namespace fs = std::filesystem;

namespace {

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
    std::string line;
    AppendTrace(line, 0, "end");
    return line;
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
    while (die < 32)
        Feed(TInput::Tick());
    EXPECT_FALSE(TakeEnteredGame());
    Feed(TInput::Down(5, 5, pbLeft));
    EXPECT_EQ(mo, moTitle);
    EXPECT_EQ(TakeEnteredGame(), best[0].id);
    EXPECT_FALSE(TakeEnteredGame());

    // Played back from a fresh start with the recording's header, as the driver and --play do.
    StopKeeping();
    std::ifstream in(path);
    Script script;
    std::string error;
    ASSERT_TRUE(ParseScript(in, script, error)) << error;
    ResetRules();
    Prefs prefs{};
    const TStartup startup = HeaderStartup(script);
    startup.loadPrefs();
    for (int i = 0; i < PrefCount; ++i)
        prefs[static_cast<std::size_t>(i)] = pref[i];
    MakeGame(startup.seed(), prefs);
    for (const Command& c : script.body)
        for (std::int64_t k = 0; k < c.ticks; ++k)
            Apply(c.input);
    std::string replayed;
    AppendTrace(replayed, 0, "end");
    EXPECT_EQ(replayed, live);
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
