// A kept game watched again in the main window: it ends on the very state the live game ended
// in, and the player's settings, table, history and title screen come back as they were; a
// recording that cannot play exactly is refused in one line with nothing changed.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "core/snapshot.h"
#include "core/seams.h"
#include "core/timer.h"
#include "game/over.h"
#include "demo/hooks.h"
#include "demo/kept.h"
#include "demo/play.h"
#include "demo/steps.h"
#include "demo/trace.h"
#include "draw/sheet.h"
#include "draw/surfaces.h"
#include "platform/canvas.h"
#include "scores/best.h"
#include "settings/prefs.h"
#include "tests/support/fixture.h"
#include "tests/support/scratch.h"

namespace fs = std::filesystem;

namespace {

void Fire() { Form1->Timer1->OnTimer(Form1->Timer1); }
void Down(int x, int y) { Form1->PaintBox1->OnMouseDown(Form1->PaintBox1, mbLeft, TShiftState{ssLeft}, x, y); }
void Drag(int x, int y) { Form1->PaintBox1->OnMouseMove(Form1->PaintBox1, TShiftState{ssLeft}, x, y); }

// The state, without the step that names it.
std::string State(const std::string& line) { return line.substr(line.find(",\"wx\"")); }
std::string Now()
{
    std::string line;
    AppendTrace(line, 0, "now");
    return State(line);
}

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every file of the folder with its bytes.
std::set<std::pair<std::string, std::string>> Files(const std::string& dir)
{
    std::set<std::pair<std::string, std::string>> out;
    for (const auto& e : fs::directory_iterator(dir))
        out.emplace(e.path().filename().string(), Read(e.path().string()));
    return out;
}

std::string Write(const std::string& name, const std::string& text)
{
    const std::string path = ScratchPath(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

class Watch : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int n = 0;
        dir = ScratchPath("watched" + std::to_string(++n));
        SetDataFolder(dir);
        KeptSeams.account = [] { return std::optional<TAccountRecord>(TAccountRecord{"Ada", "ada"}); };
        KeepGames();
    }
    void TearDown() override
    {
        StopWatching();
        SetDataFolder("");
        KeptSeams = {};
    }
    std::string dir;
};

TEST_F(Watch, AKeptGameEndsOnTheLiveGamesStateAndThePlayerGetsTheirOwnBack)
{
    MakeForm(7);
    for (int k = 0; k < 23; ++k)
        Fire();
    Down(100, 100);
    for (long k = 0; mo != moOver && k < 2'000'000; ++k) {
        if (k % 50 == 7)
            Drag(24 * (2 + k % 19), 24 * (3 + k % 13));
        Fire();
    }
    ASSERT_EQ(mo, moOver);
    const std::string live = Now();
    while (die < OverWait)
        Fire();
    Down(5, 5);
    ASSERT_EQ(mo, moTitle);

    // The player's own, which no watched game may change: a high score below any game's (the
    // game's seed comes from the clock, so it may score nothing), an interval of this run's
    // dialog, a pause mark and a last cell of their own.
    pref[prHighScore] = -1;
    pref[prInterval] = 37;
    prefSet = 2;
    SetTickInterval(37);
    sxx = 48;
    syy = 72;
    pausemark = true;
    const std::array<std::int32_t, PrefCount> prefs = {pref[prHighScore], pref[prInterval], pref[prWidth], pref[prHeight], pref[prTubes]};
    const auto files = Files(dir);
    const auto best = LoadBest();
    ASSERT_EQ(best.size(), 1u);
    std::string why;
    const std::string path = RecordingOf(best[0], why);
    ASSERT_FALSE(path.empty()) << why;

    ASSERT_TRUE(StartWatching(path, "Rank 1: Ada, today", MaxPlaySpeed, DemoWindow(Form1), why)) << why;
    EXPECT_TRUE(Watching());
    EXPECT_EQ(mo, moTitle);
    EXPECT_EQ(sxx, 0) << "the last cell as the game started with it, not the player's now";
    EXPECT_FALSE(pausemark);
    EXPECT_EQ(Form1->Caption(), "Pebblorama - Rank 1: Ada, today") << "what the player knows, not the file";
    EXPECT_FALSE(Form1->Reset1->Enabled());
    Down(300, 200);  // the player's input does nothing meanwhile
    for (int k = 0; k < 100000 && Form1->Timer1->Enabled(); ++k)
        Fire();
    ASSERT_FALSE(Form1->Timer1->Enabled()) << "the game watched never ended";
    EXPECT_EQ(State(StateLine()), live);
    EXPECT_EQ(pref[prHighScore], sc) << "the watched game's own high score";
    EXPECT_EQ(Form1->Caption(), "Pebblorama - Rank 1: Ada, today (ended)");
    EXPECT_EQ(Files(dir), files) << "nothing recorded nor entered";

    StopWatching();
    EXPECT_FALSE(Watching());
    EXPECT_FALSE(Playing());
    EXPECT_EQ((std::array<std::int32_t, PrefCount>{pref[prHighScore], pref[prInterval], pref[prWidth], pref[prHeight], pref[prTubes]}), prefs);
    EXPECT_EQ(prefSet, 2u);
    EXPECT_EQ(sxx, 48);
    EXPECT_EQ(syy, 72);
    EXPECT_TRUE(pausemark);
    EXPECT_EQ(mo, moTitle);
    EXPECT_TRUE(Form1->Timer1->Enabled());
    EXPECT_EQ(Form1->Timer1->Interval(), 37);
    EXPECT_EQ(Form1->Caption(), "Pebblorama");
    for (TMenuItem* item : {Form1->Reset1, Form1->Pause1, Form1->Option1})
        EXPECT_TRUE(item->Enabled()) << item->Caption();
    EXPECT_EQ(Files(dir), files);

    // The next game is recorded and entered as before.
    Fire();
    Down(100, 100);
    EXPECT_EQ(mo, moPlay);
    Form1->Reset1->Click();
    EXPECT_NE(Read(dir + "/" + LastGameFileName).find("\nlast 48 72\npausemark 1\n"), std::string::npos);
}

// Refused in one line, and nothing of the player's changed: another size, a later format, a
// file cut off or missing, a speed out of range.
TEST_F(Watch, ARecordingThatCannotPlayExactlyIsRefusedInOneLine)
{
    MakeForm(3);
    Fire();
    TStateSnapshot before;
    before.Take();
    const struct {
        std::string path;
        int speed;
        const char* says;
    } cases[] = {
        {Write("wide", "pref 2 30\nseed 1\ntick\n"), 1,
         "this game was played on a field of 30 x 20 cells and the window shows 24 x 20; pebblorama --play "},
        {Write("later", "# pebblorama recording 3\nseed 1\ntick\n"), 1,
         "script line 1: the recording was made by a later version of Pebblorama (format 3; this one plays formats up to 2)"},
        {Write("cut", "seed 1\ntick\ntick 4"), 1, "line 3 is cut off"},
        {ScratchPath("none"), 1, "cannot read "},
        {Write("fine", "seed 1\ntick\n"), MaxPlaySpeed + 1, "the speed must be from 1 to 10000, not 10001"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(StartWatching(c.path, "", c.speed, DemoWindow(Form1), error)) << c.path;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_FALSE(Watching());
        EXPECT_FALSE(Playing());
        TStateSnapshot after;
        after.Take();
        EXPECT_TRUE(after == before) << c.path;
        EXPECT_TRUE(Form1->Reset1->Enabled());
        EXPECT_EQ(Form1->Caption(), "Pebblorama");
    }
}

// The pictures a watch may draw on, and every global.
struct Everything {
    TStateSnapshot state;
    std::vector<TPixel> frame, background, sheet;
    void Take()
    {
        state.Take();
        frame = Surfaces.frame->Pixels();
        background = Surfaces.background->Pixels();
        sheet = Surfaces.sheet->Pixels();
    }
    bool operator==(const Everything&) const = default;
};

// Watch during a game sets it aside, paused as P pauses it, and gives it back exactly as it
// stood: every global, the pictures, the sheet's brick cell with the game's wall style, the
// interval of this run's dialog and the pause mark; nothing of it is written meanwhile.
TEST_F(Watch, WatchingDuringAGameGivesItBackPausedAsItStood)
{
    MakeForm(3);
    Down(100, 100);
    for (int k = 0; k < 60; ++k) {
        if (k % 10 == 3)
            Drag(24 * (2 + k % 17), 24 * (3 + k % 11));
        Fire();
    }
    ASSERT_EQ(mo, moPlay);
    Restyle(5);  // a game past its first wall styles
    pref[prInterval] = 37;
    prefSet = 2;
    SetTickInterval(37);
    Form1->Pause1->Click();
    ASSERT_EQ(mo, moPause);
    Fire();
    Everything before;
    before.Take();
    const auto files = Files(dir);

    Form1->Watch(Write("short", "pref 1 250\nseed 1\ntick 3\nmove -1 -1 none\nseed 5\ndown 100 100\ntick 40\n"),
                 "short", "", MaxPlaySpeed);
    ASSERT_TRUE(Watching());
    for (int k = 0; k < 100 && Form1->Timer1->Enabled(); ++k)
        Fire();
    EXPECT_EQ(Files(dir), files) << "nothing written while watching";
    Form1->StopWatching1->Click();
    EXPECT_FALSE(Watching());
    Everything after;
    after.Take();
    EXPECT_TRUE(after.state == before.state);
    EXPECT_TRUE(after.sheet == before.sheet) << "the brick cell keeps the game's wall style";
    EXPECT_TRUE(after.frame == before.frame);
    EXPECT_TRUE(after.background == before.background);
    EXPECT_EQ(mo, moPause);
    EXPECT_TRUE(Form1->Pause1->Checked());
    EXPECT_EQ(Form1->Timer1->Interval(), 37);
    EXPECT_TRUE(Form1->Timer1->Enabled());
    EXPECT_EQ(Files(dir), files);

    // A game playing when Watch is chosen is paused by it, and that pause is in its recording.
    Form1->Pause1->Click();
    Fire();
    ASSERT_EQ(mo, moPlay);
    Form1->Watch(Write("short2", "seed 1\ntick 3\n"), "short2", "", MaxPlaySpeed);
    Form1->EndWatching();
    EXPECT_EQ(mo, moPause);
    ASSERT_TRUE(GameUnderWayKept());
}

// A refused watch during a game changes nothing at all: the game plays on, unpaused.
TEST_F(Watch, ARefusedWatchDuringAGameChangesNothing)
{
    MakeForm(3);
    Down(100, 100);
    for (int k = 0; k < 20; ++k)
        Fire();
    ASSERT_EQ(mo, moPlay);
    std::vector<std::string> said;
    Seams.message = [&said](const std::string& text) { said.push_back(text); };
    Everything before;
    before.Take();
    const auto files = Files(dir);
    Form1->Watch(Write("wide", "pref 2 30\nseed 1\ntick\n"), "wide", "", 1);
    Everything after;
    after.Take();
    EXPECT_TRUE(after == before);
    EXPECT_EQ(Files(dir), files);
    EXPECT_EQ(said.size(), 1u);
    EXPECT_FALSE(Watching());
    EXPECT_EQ(mo, moPlay);
    EXPECT_FALSE(Form1->Pause1->Checked());
    Seams.message = nullptr;
}

// The window closed while a game is watched saves the player's settings, not the game's.
TEST_F(Watch, ClosingTheWindowWhileWatchingSavesThePlayersOwnSettings)
{
    MakeForm(3);
    fi_ini = ScratchPath("settings");
    pref[prInterval] = 40;
    prefSet = 2;
    std::string error;
    ASSERT_TRUE(StartWatching(Write("interval", "pref 1 250\npref 0 99\nseed 1\ntick 3\n"), "", 1, DemoWindow(Form1),
                              error))
        << error;
    Fire();
    EXPECT_EQ(pref[prInterval], 250);
    TCloseAction action = caHide;
    Form1->OnClose(Form1, action);
    EXPECT_FALSE(Watching());
    std::int32_t saved[PrefCount];
    DefaultPrefs(saved);
    ASSERT_EQ(LoadPrefs(fi_ini, saved), TLoad::Read);
    EXPECT_EQ(saved[prInterval], 40);
    EXPECT_EQ(saved[prHighScore], 0);
}

}  // namespace
