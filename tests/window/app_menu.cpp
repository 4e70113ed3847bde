// The Reset and Pause commands in every mode, with Pause's check mark.
#include <gtest/gtest.h>

#include "core/snapshot.h"
#include "tests/support/fixture.h"
#include "tests/support/game_scene.h"

namespace {

TEST(Menu, ResetReturnsToTheTitleFromEveryModeWithoutScoring)
{
    MakeForm(1, {40, 100, 24, 20, 5});
    for (TGameMode m : {moTitle, moPlay, moOver, moPause}) {
        Shoki();
        mo = m;
        sc = 999;
        pw = 0;
        die = 5;
        const std::vector<TCellCode> before(g1, g1 + WX * WY);
        Form1->Reset1Click(nullptr);
        EXPECT_EQ(mo, moTitle) << "from mode " << int(m);
        EXPECT_EQ(sc, 0);
        EXPECT_EQ(pw, 100);
        EXPECT_EQ(pref[prHighScore], 40) << "the high score is only recorded at game over";
        EXPECT_EQ(LiveBalls(), 0);
        EXPECT_NE(std::vector<TCellCode>(g1, g1 + WX * WY), before) << "a new title map";
        for (int col = 0; col < WX; ++col)
            EXPECT_EQ(At(col, 0), ccEmpty);
    }
}

// Pause toggles play and pause with the check mark, and does nothing on the title or after
// game over.
TEST(Menu, PauseInEachMode)
{
    const struct {
        TGameMode from, to;
        bool mark;
    } cases[] = {{moPlay, moPause, true}, {moPause, moPlay, false}, {moTitle, moTitle, false}, {moOver, moOver, false}};
    MakeForm(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from mode " << int(c.from));
        Shoki();
        mo = c.from;
        pausemark = c.from == moPause;
        Form1->Pause1->SetChecked(pausemark);
        Form1->Pause1Click(nullptr);
        EXPECT_EQ(mo, c.to);
        EXPECT_EQ(pausemark, c.mark);
        EXPECT_EQ(Form1->Pause1->Checked(), c.mark);
    }
}

TEST(Menu, ResetDuringPauseKeepsTheCheckMarkUntilTheNextGamesPause)
{
    MakeForm(1);
    Shoki();
    Form1->Pause1Click(nullptr);
    ASSERT_TRUE(Form1->Pause1->Checked());
    Form1->Reset1Click(nullptr);
    EXPECT_EQ(mo, moTitle);
    EXPECT_TRUE(pausemark);
    EXPECT_TRUE(Form1->Pause1->Checked());
    Shoki();
    Form1->Pause1Click(nullptr);
    EXPECT_EQ(mo, moPause);
    EXPECT_TRUE(Form1->Pause1->Checked());
    Form1->Pause1Click(nullptr);
    EXPECT_EQ(mo, moPlay);
    EXPECT_FALSE(Form1->Pause1->Checked());
}

TEST(Menu, ResetDuringGameOverActsLikeTheClick)
{
    MakeForm(1);
    Shoki();
    pw = 0;
    Tick();
    ASSERT_EQ(mo, moOver);
    Form1->Reset1Click(nullptr);
    EXPECT_EQ(mo, moTitle);
    Tick();
    EXPECT_TRUE(Printed(5, 10, "Click to start"));  // row 20 / 2
}

}  // namespace

// The mark is game state, not only the menu's: a snapshot takes it and puts it back, with the
// settings paths, the other strings of the state.
TEST(Menu, ASnapshotTakesThePauseMarkAndTheSettingsPaths)
{
    MakeForm(1);
    Shoki();
    Form1->Pause1Click(nullptr);
    fi_ini = "/config/game/settings";
    SettingsFolder = "/config/game";
    TStateSnapshot paused;
    paused.Take();
    Form1->Pause1Click(nullptr);
    fi_ini.clear();
    SettingsFolder.clear();
    ASSERT_FALSE(pausemark);
    TStateSnapshot playing;
    playing.Take();
    EXPECT_FALSE(paused == playing);
    paused.Restore();
    EXPECT_TRUE(pausemark);
    EXPECT_EQ(mo, moPause);
    EXPECT_EQ(fi_ini, "/config/game/settings");
    EXPECT_EQ(SettingsFolder, "/config/game");
}
