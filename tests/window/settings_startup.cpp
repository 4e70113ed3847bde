// Start-up with the settings record: the file beside the program, and values outside the
// dialog's ranges, which are clamped where they are used while the record keeps them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/seams.h"
#include "field/new_game.h"
#include "settings/location.h"
#include "settings/prefs.h"
#include "tests/support/fixture.h"

namespace {

struct UseCase {
    Prefs loaded;
    int wx, wy, interval;
};

void PrintTo(const UseCase& c, std::ostream* os)
{
    *os << c.loaded[0] << " " << c.loaded[1] << " " << c.loaded[2] << " " << c.loaded[3] << " " << c.loaded[4];
}

class StartupClamps : public ::testing::TestWithParam<UseCase> {};

}  // namespace

// Only sizes that clamp to a small playfield: the window is really built.
TEST_P(StartupClamps, SizeAndIntervalAreClampedAndTheRecordKeepsWhatWasLoaded)
{
    const UseCase c = GetParam();
    MakeForm(1, c.loaded);
    EXPECT_EQ(WX, c.wx);
    EXPECT_EQ(WY, c.wy);
    EXPECT_EQ(SCX, 24 * c.wx);
    EXPECT_EQ(SCY, 24 * c.wy);
    EXPECT_EQ(Form1->ClientWidth(), SCX);
    EXPECT_EQ(Form1->ClientHeight(), SCY);
    EXPECT_EQ(Form1->Timer1->Interval(), c.interval);
    EXPECT_EQ(PrefsNow(), c.loaded);
    EXPECT_EQ(mo, moTitle);

    // New game and the tube placement take at most 100 tubes, none for a count of 0 or less.
    Shoki();
    EXPECT_EQ(mo, moPlay);
    EXPECT_LE(ik, 8);
    if (c.loaded[4] <= 0) {
        EXPECT_EQ(ik, 0);
    }
    Form1->Timer1Timer(nullptr);
    EXPECT_EQ(PrefsNow(), c.loaded);
}

INSTANTIATE_TEST_SUITE_P(OutOfRange, StartupClamps,
                         ::testing::Values(UseCase{{INT_MAX, INT_MIN, INT_MIN, 0, INT_MIN}, 16, 16, 1},
                                           UseCase{{INT_MIN, INT_MAX, -1, 15, INT_MAX}, 16, 16, 1000},
                                           UseCase{{-1, 0, 16, 17, 0}, 16, 17, 1},
                                           UseCase{{0, 1001, 1, 2, 101}, 16, 16, 1000},
                                           UseCase{{0, 1, 16, 16, 1}, 16, 16, 1}));

// The next start reads what the last close wrote, from the hidden file beside the program.
TEST(StartupFile, TheFileBesideTheProgramIsLoadedAndWrittenBackAtClose)
{
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    const std::string path = (exe.parent_path() / ("." + exe.filename().string())).string();
    const std::int32_t last[PrefCount] = {1234, 250, 16, 18, -7};
    ASSERT_TRUE(SavePrefs(path, last));
    Application->CreateForm(Form1);  // start-up's own loading, not the fixture's

    EXPECT_EQ(fi_ini, path);
    EXPECT_EQ(PrefsNow(), (Prefs{1234, 250, 16, 18, -7}));
    EXPECT_EQ(WX, 16);
    EXPECT_EQ(WY, 18);
    EXPECT_EQ(Form1->Timer1->Interval(), 250);

    pref[prHighScore] = 2000;
    Form1->Quit1->Click();
    std::int32_t back[PrefCount] = {};
    LoadPrefs(path, back);
    std::remove(path.c_str());
    EXPECT_EQ((Prefs{back[0], back[1], back[2], back[3], back[4]}), (Prefs{2000, 250, 16, 18, -7}));
}

// Installed as far as the rule can tell: the close writes the user's file, folder made first.
TEST(SettingsFolderMake, TheCloseOfAnInstalledProgramWritesUnderTheConfigFolder)
{
    namespace fs = std::filesystem;
    static fs::path root;
    root = fs::temp_directory_path() / ("pebblorama-close-" + std::to_string(getpid()));
    Seams.settingsHost.Env = [](const char* name) -> const char* {
        return std::string(name) == "XDG_CONFIG_HOME" ? root.c_str() : nullptr;
    };
    Seams.settingsHost.ExePath = [] { return std::string("/usr/games/pebblorama"); };
    Seams.settingsHost.GamesFolders = [] { return std::vector<std::string>{"/usr/local/games", "/usr/games"}; };
    Seams.settingsHost.Access = [](const std::string& path, int mode) {
        return path != "/usr/games" && access(path.c_str(), mode) == 0;
    };
    Application->CreateForm(Form1);
    const std::string name = fs::path(Application->ExeName()).filename().string();
    EXPECT_EQ(fi_ini, (root / name / SettingsFileName).string());
    pref[prHighScore] = 77;
    Form1->Quit1->Click();
    std::int32_t back[PrefCount] = {};
    LoadPrefs(fi_ini, back);
    EXPECT_EQ(back[0], 77);
    EXPECT_EQ(back[2], 24);
    EXPECT_EQ(fs::file_size(fi_ini), 20u);
    fs::remove_all(root);
}

// Installed, with nowhere of the user's own to write: one line, and nothing written at all.
TEST(SettingsFolderMake, NowhereToSaveSaysSo)
{
    Application->CreateForm(Form1);
    fi_ini.clear();
    SettingsFolder.clear();
    testing::internal::CaptureStderr();
    Form1->Quit1->Click();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "pebblorama: settings not saved: neither XDG_CONFIG_HOME nor HOME names a folder\n");
}
