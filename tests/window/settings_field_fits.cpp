// The memory check of a playfield's size: what it needs, and what start-up, the options dialog
// and a demo do with a size that does not fit.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/frm_option.h"
#include "core/seams.h"
#include "demo/hooks.h"
#include "demo/play.h"
#include "demo/record.h"
#include "platform/memory.h"
#include "settings/field_fits.h"
#include "settings/location.h"
#include "settings/prefs.h"
#include "tests/support/fixture.h"

namespace {

constexpr std::uint64_t MB = std::uint64_t{1} << 20;

TEST(FieldMemory, ThreeSurfacesOfTheFieldAndHeadroom)
{
    const std::uint64_t small = FieldMemory(24, 20), large = FieldMemory(1000, 1000);
    EXPECT_GT(small, 3ull * 576 * 480 * 4);
    EXPECT_LT(small, 400 * MB);
    EXPECT_GE(large, 3ull * 24000 * 24000 * 4);
    EXPECT_LT(large, 3ull * 24000 * 24000 * 4 + 400 * MB);
    EXPECT_EQ(FieldMemory(-5, 20), FieldMemory(0, 0));
    // One unit everywhere, in powers of ten: the largest field is the README's 7.2 GB.
    EXPECT_EQ(MemoryText(6'500'000'000), "6.5 GB");
    EXPECT_EQ(MemoryText(1'000'000'000), "1.0 GB");
    EXPECT_EQ(MemoryText(999'999'999), "999 MB");
    EXPECT_EQ(MemoryText(300'000'000), "300 MB");
    EXPECT_EQ(MemoryText(large), "7.2 GB");
}

// The process has `left` bytes and nothing more, whatever the machine has.
std::uint64_t room = 0;
void Room(std::uint64_t left)
{
    room = left;
    Seams.memoryFacts = [] {
        TMemoryFacts f;
        f.available = room;
        return f;
    };
}

std::vector<std::string> shown;
void Listen()
{
    shown.clear();
    Seams.message = [](const std::string& text) { shown.push_back(text); };
}

// The settings file's size does not fit: the default size for this run, a message, and the
// file's values saved as they were.
TEST(MemoryAtStartup, ASizeThatDoesNotFitStartsTheDefaultSizeAndTheFileKeepsItsValues)
{
    Room(FieldMemory(100, 100));
    Listen();
    const std::string path = SettingsPath(Application->ExeName());
    const std::int32_t file[PrefCount] = {777, 150, 1000, 900, 3};
    ASSERT_TRUE(SavePrefs(path, file));
    Application->CreateForm(Form1);
    ASSERT_NE(Form1, nullptr);
    EXPECT_EQ(WX, 24);
    EXPECT_EQ(WY, 20);
    EXPECT_EQ(Form1->ClientWidth(), 576);
    EXPECT_EQ(Form1->Image1->Canvas()->Width(), 576);
    EXPECT_EQ(PrefsNow(), (Prefs{777, 150, 1000, 900, 3}));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("1000 x 900 cells needs " + MemoryText(FieldMemory(1000, 900))), std::string::npos)
        << shown[0];
    EXPECT_NE(shown[0].find(MemoryText(FieldMemory(100, 100)) + " is available"), std::string::npos) << shown[0];
    EXPECT_EQ(shown[0].find("settings file"), std::string::npos) << "nothing suggests removing it: " << shown[0];

    Form1->PaintBox1MouseDown(Form1->PaintBox1, mbLeft, TShiftState{ssLeft}, 100, 100);
    EXPECT_EQ(mo, moPlay);
    Form1->Timer1Timer(nullptr);
    Form1->Quit1->Click();
    std::int32_t back[PrefCount] = {};
    LoadPrefs(path, back);
    std::remove(path.c_str());
    EXPECT_EQ((Prefs{back[0], back[1], back[2], back[3], back[4]}), (Prefs{777, 150, 1000, 900, 3}));

    // A size that fits starts as it is, without a word.
    ResetWorld();
    Room(FieldMemory(40, 30));
    Listen();
    MakeForm(1, {0, 100, 40, 30, 5});
    EXPECT_EQ(WX, 40);
    EXPECT_EQ(WY, 30);
    EXPECT_TRUE(shown.empty());
}

// OK refuses the size with the figures and takes the other fields; a restart frees what the
// running field holds, so a size as large as the running one is never refused.
TEST(MemoryInTheDialog, OkRefusesASizeThatDoesNotFitAndTakesTheOtherFields)
{
    MakeForm(1, {0, 100, 30, 30, 5});
    Room(FieldMemory(200, 200) - FieldMemory(30, 30));
    Listen();
    WithDialog([] {
        FrmOption->EdtWait->SetText("250");
        FrmOption->EdtSizeX->SetText("300");
        FrmOption->EdtSizeY->SetText("200");
        FrmOption->EdtTutu->SetText("7");
        FrmOption->Button1->Click();
    });
    EXPECT_EQ(PrefsNow(), (Prefs{0, 250, 30, 30, 7}));
    EXPECT_EQ(Form1->Timer1->Interval(), 250);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("300 x 200 cells needs " + MemoryText(FieldMemory(300, 200))), std::string::npos)
        << shown[0];
    EXPECT_NE(shown[0].find(MemoryText(FieldMemory(200, 200)) + " is available"), std::string::npos) << shown[0];

    shown.clear();
    WithDialog([] {
        FrmOption->EdtSizeX->SetText("200");
        FrmOption->EdtSizeY->SetText("200");
        FrmOption->Button1->Click();
    });
    EXPECT_EQ(PrefsNow(), (Prefs{0, 250, 200, 200, 7}));
    EXPECT_EQ(shown, std::vector<std::string>{"Please restart to change size."});
}

// Under an address-space limit where even the default size does not fit by the estimate, the
// default size and anything smaller start without a word, and the dialog never refuses them;
// a larger size still starts at the default size, with the message.
TEST(MemoryAtStartup, TheDefaultSizeIsNeverRefused)
{
    const std::uint64_t tight = 55'000'000;
    ASSERT_GT(FieldMemory(24, 20), tight);
    struct Case {
        int x, y, wx, wy;
        bool told;
    } cases[] = {{24, 20, 24, 20, false}, {16, 16, 16, 16, false}, {30, 20, 24, 20, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " x " + std::to_string(c.y));
        ResetWorld();
        Room(tight);
        Listen();
        MakeForm(1, {0, 100, c.x, c.y, 5});
        EXPECT_EQ(WX, c.wx);
        EXPECT_EQ(WY, c.wy);
        EXPECT_EQ(shown.size(), c.told ? 1u : 0u);
        if (c.told) {
            EXPECT_NE(shown[0].find("30 x 20 cells needs"), std::string::npos) << shown[0];
        }
    }
    Listen();
    WithDialog([] {
        FrmOption->EdtSizeX->SetText("24");
        FrmOption->EdtSizeY->SetText("20");
        FrmOption->Button1->Click();
    });
    EXPECT_EQ(shown, std::vector<std::string>{"Please restart to change size."});
    EXPECT_EQ(PrefsNow(), (Prefs{0, 100, 24, 20, 5}));
}

std::string TempFile(const char* name) { return ::testing::TempDir() + name + std::to_string(getpid()); }

std::string Slurp(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A recording holds the size played, so that it replays the game it holds; a demo at a size
// that does not fit is not played at another.
TEST(MemoryInDemos, ARecordingHoldsTheSizePlayedAndADemoThatDoesNotFitIsRefused)
{
    Room(FieldMemory(100, 100));
    Listen();
    const std::string rec = TempFile("fallbackrec");
    std::string error;
    ASSERT_TRUE(StartRecording(rec, error)) << error;
    Startup = DemoStartup({[] {
                               DefaultPrefs(pref);
                               pref[prWidth] = 1000;
                               pref[prHeight] = 1000;
                           },
                           SeedFromClock});
    Application->CreateForm(Form1);
    EXPECT_EQ(WX, 24);
    EXPECT_EQ(pref[prWidth], 1000);
    const std::string text = Slurp(RecordingFile());
    StopRecording();
    std::remove(rec.c_str());
    EXPECT_NE(text.find("pref 2 24\npref 3 20\n"), std::string::npos) << text;
    ASSERT_EQ(shown.size(), 1u);

    ResetWorld();
    Room(FieldMemory(100, 100));
    Listen();
    const std::string demo = TempFile("bigdemo");
    std::ofstream(demo) << "pref 2 500\npref 3 400\nseed 3\ntick 2\n";
    std::string warning;
    ASSERT_TRUE(LoadDemo(demo, {}, error, warning)) << error;
    std::remove(demo.c_str());
    Startup = DemoStartup({});
    try {
        Application->CreateForm(Form1);
        ADD_FAILURE() << "the demo started";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("500 x 400 cells needs"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Form1, nullptr);
}

}  // namespace
