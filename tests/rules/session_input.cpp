// Inputs applied to a game without a window: the pointer, Reset, Pause, a tick, one setting, a
// seed, the dialog's values and the close.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "session/input.h"
#include "settings/options.h"
#include "settings/prefs.h"
#include "tests/support/game_scene.h"

namespace {

}  // namespace

// Sends single inputs through Apply to a game that has no window and judges them by the globals
// they leave behind: mode, map cells, score, settings and the test's timer. The first test is a
// table in which each row prepares a state, applies one input and checks the result. The other two
// follow the dialog's values, first into the settings and the message to the player, then through
// the close into a file that is read back.
TEST(Input, EachKindDoesWhatItsCommandDoes)
{
    // Pixel (50, 60) lies in cell (2, 2), as 50 / 24 and 60 / 24 both truncate to 2, and the drag
    // records that cell's corner, 48, 48. Pref takes an index into the record, 0 to 4, so 5 and -1
    // change nothing. An interval of 5000 is stored as given, while the timer gets 1000.
    const struct {
        const char* what;
        std::function<void()> before;
        TInput in;
        std::function<bool()> after;
    } cases[] = {
        {"a left press on the title starts a game", [] {}, TInput::Down(500, 400, pbLeft), [] { return mo == moPlay; }},
        {"a right press on the title does nothing", [] {}, TInput::Down(500, 400, pbRight),
         [] { return mo == moTitle; }},
        {"a left press in play toggles its cell", [] { Scene(); }, TInput::Down(50, 60, pbLeft),
         [] { return At(2, 2) == ccBrick; }},
        {"a middle press in play does nothing", [] { Scene(); }, TInput::Down(50, 60, pbMiddle),
         [] { return At(2, 2) == ccEmpty; }},
        {"a drag with the left button toggles the cell entered", [] { Scene(); }, TInput::Move(50, 60, true),
         [] { return At(2, 2) == ccBrick && sxx == 48 && syy == 48; }},
        {"a move without it does nothing", [] { Scene(); }, TInput::Move(50, 60, false),
         [] { return At(2, 2) == ccEmpty; }},
        {"pause pauses a game and sets the mark", [] { Scene(); }, TInput::Pause(),
         [] { return mo == moPause && pausemark; }},
        {"pause again resumes it and clears the mark", [] { Scene(); mo = moPause; pausemark = true; },
         TInput::Pause(), [] { return mo == moPlay && !pausemark; }},
        {"pause on the title does nothing", [] {}, TInput::Pause(), [] { return mo == moTitle && !pausemark; }},
        {"pause after game over does nothing", [] { Scene(); mo = moOver; }, TInput::Pause(),
         [] { return mo == moOver && !pausemark; }},
        {"reset goes to the title without scoring and keeps the mark",
         [] { Scene(); sc = 999; mo = moPause; pausemark = true; }, TInput::Reset(),
         [] { return mo == moTitle && sc == 0 && pref[prHighScore] == 0 && pausemark; }},
        {"a tick runs the rules: no power ends the game", [] { Scene(); pw = 0; }, TInput::Tick(),
         [] { return mo == moOver; }},
        {"a pref sets its setting", [] {}, TInput::Pref(4, -3), [] { return PrefsNow() == Prefs{0, 100, 24, 20, -3}; }},
        {"the interval's pref sets the timer too", [] {}, TInput::Pref(1, 5000),
         [] { return pref[prInterval] == 5000 && TestTimer.interval == 1000; }},
        {"a pref outside the record does nothing", [] {}, TInput::Pref(5, 7), [] { return PrefsNow() == DefaultTestPrefs; }},
        {"a pref below it neither", [] {}, TInput::Pref(-1, 7), [] { return PrefsNow() == DefaultTestPrefs; }},
        {"a seed seeds the game's generator", [] {}, TInput::Seed(77),
         [] {
             // Apply has already seeded, so this is the first number after seed 77. It must be
             // drawn before the reseeding below, which has to give the same number again.
             const int got = Rand();
             Srand(77);
             return got == Rand();
         }},
    };
    for (const auto& c : cases) {
        // Rows with an empty before rely on these two calls for the title screen, a cleared pause
        // mark and the default settings, whatever the previous row changed.
        ResetRules();
        MakeGame(3);
        c.before();
        Apply(c.in);
        EXPECT_TRUE(c.after()) << c.what;
    }
}

// The values are stored, the interval set at once, and a new size told once, as it only takes
// effect at the next start.
TEST(Input, TheDialogsValuesAreStoredAndANewSizeIsToldOnce)
{
    MakeGame(3);
    std::vector<std::string> told;
    TellPlayer = [&](const std::string& text) { told.push_back(text); };
    // Interval, width, height and tubes go to entries 1 to 4 of the record; the high score in
    // entry 0 stays 0.
    Apply(TInput::Options({250, 30, 40, 9}));
    EXPECT_EQ(PrefsNow(), (Prefs{0, 250, 30, 40, 9}));
    EXPECT_EQ(TestTimer.interval, 250);
    EXPECT_EQ(told, std::vector<std::string>{"Please restart to change size."});
    EXPECT_EQ(WX, 24) << "the running field keeps its size";

    // The running field is still 24 wide, so silence here shows that the new size is compared with
    // the stored 30 by 40, not with the field in play.
    Apply(TInput::Options({1, 30, 40, 1}));
    EXPECT_EQ(PrefsNow(), (Prefs{0, 1, 30, 40, 1}));
    EXPECT_EQ(told.size(), 1u) << "the size stored is not new";
}

TEST(Input, TheCloseSavesTheSettings)
{
    MakeGame(3, {12, 100, 24, 20, 5});
    // The process id keeps test runs going on at the same time off each other's file.
    fi_ini = ::testing::TempDir() + "input-close" + std::to_string(getpid());
    std::remove(fi_ini.c_str());
    Apply(TInput::Options({250, 30, 40, 9}));
    Apply(TInput::Quit());
    std::int32_t back[PrefCount] = {};
    LoadPrefs(fi_ini, back);
    std::remove(fi_ini.c_str());
    // The 12 comes from the record the game was made with, the other four from the dialog.
    EXPECT_EQ((Prefs{back[0], back[1], back[2], back[3], back[4]}), (Prefs{12, 250, 30, 40, 9}));
}
