// Where the settings live: beside the program while its folder is the user's to write, under the
// user's configuration folder when the program is installed; and the close that makes the folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "settings/location.h"
#include "settings/prefs.h"
#include "tests/support/fixture.h"

namespace fs = std::filesystem;

namespace {

// A made-up machine for the rule: its environment, the executable's folder, and which paths
// exist, are readable or are writable.
struct Machine {
    std::map<std::string, std::string> env;
    std::string exeFolder = "/usr/games";
    // Paths are matched as whole strings, so listing a folder says nothing about the files in it.
    std::set<std::string> writable;
    std::set<std::string> present;   // exist but cannot be read
    // A path listed here need not be repeated in present, because FakeAccess counts both sets as
    // existing.
    std::set<std::string> readable;  // exist and can be read
};
// The fakes get no machine passed to them and read this one, so a test has to fill it before
// anything asks SettingsHost.
Machine machine;

// An unset variable gives nullptr and one set to nothing gives "", a difference the empty
// XDG_CONFIG_HOME case depends on. The pointer leads into machine.env and is good only until that
// entry changes or machine is assigned again.
const char* FakeEnv(const char* name)
{
    const auto it = machine.env.find(name);
    return it == machine.env.end() ? nullptr : it->second.c_str();
}
std::string FakeExeFolder() { return machine.exeFolder; }
// The mode is compared whole, not bit by bit: a mask such as R_OK | W_OK would fall through to the
// question of existence. A path listed only as writable does not count as existing.
bool FakeAccess(const std::string& path, int mode)
{
    if (mode == W_OK)
        return machine.writable.count(path) != 0;
    if (mode == R_OK)
        return machine.readable.count(path) != 0;
    return machine.present.count(path) != 0 || machine.readable.count(path) != 0;
}

// The cases fill this by position: Machine takes environment, executable's folder, writable,
// present, readable; want takes load, save, folder. Swapping two sets of the same type would still
// compile and quietly change what a case means.
struct PlaceCase {
    const char* what;
    std::string argv0;
    Machine machine;
    TSettingsFiles want;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PlaceCase; a failing case then shows its description.
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.what; }

const std::map<std::string, std::string> Home = {{"HOME", "/home/ann"}};
const std::string HomeFile = "/home/ann/.config/pebblorama/settings";
const std::string HomeFolder = "/home/ann/.config/pebblorama";

// SettingsHost is global to the test program, so each case puts back what it found. Otherwise a
// later test that wants the real executable's folder would get the made-up one.
class SettingsPlace : public ::testing::TestWithParam<PlaceCase> {
protected:
    void SetUp() override { saved = SettingsHost; }
    void TearDown() override { SettingsHost = saved; }
    TSettingsHost saved{};
};

}  // namespace

TEST_P(SettingsPlace, LoadSaveAndFolder)
{
    const PlaceCase& c = GetParam();
    machine = c.machine;
    SettingsHost = {FakeEnv, FakeExeFolder, FakeAccess};
    // Only argument 0 is passed; the rest comes through the three fakes. For
    // "/home/ann/bin/pebbles" with the executable in /usr/games, the unwritable /usr/games decides
    // for the configuration folder, and argument 0 gives the name:
    // /home/ann/.config/pebbles/settings.
    const TSettingsFiles got = SettingsFiles(c.argv0);
    EXPECT_EQ(got.load, c.want.load);
    EXPECT_EQ(got.save, c.want.save);
    EXPECT_EQ(got.folder, c.want.folder);
}

// In these cases folder is empty exactly when the file is saved beside the program, and load then
// equals save whether or not the file exists. Otherwise load is the user's file if it exists at
// all, else the readable one beside the program, else empty for defaults.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsPlace,
    ::testing::Values(
        PlaceCase{"a build folder: beside the program, as ever",
                  "/src/build/pebblorama", {Home, "/src/build", {"/src/build"}, {}, {}},
                  {"/src/build/.pebblorama", "/src/build/.pebblorama", ""}},
        PlaceCase{"writable, started through PATH: the current folder, even with an XDG file",
                  "pebblorama", {Home, "/home/ann/bin", {"/home/ann/bin"}, {HomeFile}, {}},
                  {".pebblorama", ".pebblorama", ""}},
        PlaceCase{"the executable cannot be found: as ever",
                  "/usr/games/pebblorama", {Home, "", {}, {}, {}},
                  {"/usr/games/.pebblorama", "/usr/games/.pebblorama", ""}},
        PlaceCase{"installed, first start: defaults, saved under ~/.config",
                  "/usr/games/pebblorama", {Home, "/usr/games", {}, {}, {}}, {"", HomeFile, HomeFolder}},
        PlaceCase{"installed, the user's file is read",
                  "/usr/games/pebblorama", {Home, "/usr/games", {}, {}, {HomeFile, "/usr/games/.pebblorama"}},
                  {HomeFile, HomeFile, HomeFolder}},
        PlaceCase{"installed, the user's file exists unreadable: still the one, defaults result",
                  "/usr/games/pebblorama", {Home, "/usr/games", {}, {HomeFile}, {"/usr/games/.pebblorama"}},
                  {HomeFile, HomeFile, HomeFolder}},
        PlaceCase{"installed, no user's file: the file beside the program",
                  "/usr/games/pebblorama", {Home, "/usr/games", {}, {}, {"/usr/games/.pebblorama"}},
                  {"/usr/games/.pebblorama", HomeFile, HomeFolder}},
        PlaceCase{"installed, the file beside the program unreadable: defaults",
                  "/usr/games/pebblorama", {Home, "/usr/games", {}, {"/usr/games/.pebblorama"}, {}},
                  {"", HomeFile, HomeFolder}},
        PlaceCase{"installed through PATH: the current folder's file, folder named by argument 0",
                  "pebblorama", {Home, "/usr/games", {}, {}, {".pebblorama"}},
                  {".pebblorama", HomeFile, HomeFolder}},
        PlaceCase{"installed, started under another name through a link",
                  "/home/ann/bin/pebbles", {Home, "/usr/games", {"/home/ann/bin"}, {}, {}},
                  {"", "/home/ann/.config/pebbles/settings", "/home/ann/.config/pebbles"}},
        PlaceCase{"XDG_CONFIG_HOME wins over HOME",
                  "/usr/games/pebblorama", {{{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "/cfg"}}, "/usr/games", {}, {}, {}},
                  {"", "/cfg/pebblorama/settings", "/cfg/pebblorama"}},
        PlaceCase{"a relative XDG_CONFIG_HOME is ignored",
                  "/usr/games/pebblorama", {{{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "cfg"}}, "/usr/games", {}, {}, {}},
                  {"", HomeFile, HomeFolder}},
        PlaceCase{"an empty XDG_CONFIG_HOME is ignored",
                  "/usr/games/pebblorama", {{{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", ""}}, "/usr/games", {}, {}, {}},
                  {"", HomeFile, HomeFolder}},
        PlaceCase{"XDG_CONFIG_HOME alone is enough",
                  "/usr/games/pebblorama", {{{"XDG_CONFIG_HOME", "/cfg"}}, "/usr/games", {}, {}, {}},
                  {"", "/cfg/pebblorama/settings", "/cfg/pebblorama"}},
        PlaceCase{"neither variable: beside the program, where the save fails silently",
                  "/usr/games/pebblorama", {{}, "/usr/games", {}, {}, {"/usr/games/.pebblorama"}},
                  {"/usr/games/.pebblorama", "/usr/games/.pebblorama", ""}},
        PlaceCase{"a relative XDG_CONFIG_HOME and no HOME: beside the program",
                  "/usr/games/pebblorama", {{{"XDG_CONFIG_HOME", "cfg"}}, "/usr/games", {}, {}, {}},
                  {"/usr/games/.pebblorama", "/usr/games/.pebblorama", ""}},
        PlaceCase{"an empty argument 0 names no folder: as ever",
                  "", {Home, "/usr/games", {}, {}, {}}, {".", ".", ""}}));

// The real machine: this test's own folder, which root may write.
TEST(SettingsHostReal, TheExecutablesFolderIsResolved)
{
    // readlink adds no terminator, so the zeroed buffer and the byte held back from it end the
    // string.
    char buf[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", buf, sizeof buf - 1), 0);
    EXPECT_EQ(SettingsHost.ExeFolder(), fs::path(buf).parent_path().string());
    // The real folder only decides that the file goes beside the program; the path itself is built
    // from argument 0, so /anywhere need not exist.
    EXPECT_EQ(SettingsFiles("/anywhere/game").save, "/anywhere/.game");
}

TEST(SettingsFolderMake, MissingFoldersAreMadePrivate)
{
    const fs::path root = fs::temp_directory_path() / ("pebblorama-folder-" + std::to_string(getpid()));
    // With this mask an ordinary mkdir with mode 0777 would give 0755, so finding 0700 shows that
    // the function itself asks for private folders. The mask belongs to the whole process and is
    // put back below.
    const mode_t old = umask(022);
    EXPECT_TRUE(MakeSettingsFolder((root / "config/game").string()));
    EXPECT_TRUE(MakeSettingsFolder((root / "config/game").string()));  // already there
    umask(old);
    for (const fs::path& p : {root / "config", root / "config/game"}) {
        struct stat st {};
        ASSERT_EQ(stat(p.c_str(), &st), 0) << p;
        // The mask drops the file type but keeps the setuid, setgid and sticky bits, so none of
        // those may be set either.
        EXPECT_EQ(st.st_mode & 07777, 0700u) << p;
    }
    // A file in the way: no folder.
    std::ofstream((root / "file").string()).put('x');
    EXPECT_FALSE(MakeSettingsFolder((root / "file/game").string()));
    EXPECT_FALSE(MakeSettingsFolder(""));
    fs::remove_all(root);
}

// Installed as far as the rule can tell: the close writes the user's file, folder made first.
TEST(SettingsFolderMake, TheCloseOfAnInstalledProgramWritesUnderTheConfigFolder)
{
    const fs::path root = fs::temp_directory_path() / ("pebblorama-close-" + std::to_string(getpid()));
    // The hooks have to be in place before CreateForm, since fi_ini is checked right after it. The
    // root folder does not exist yet, so the close has to make both it and the program's folder
    // inside.
    machine = Machine{{{"XDG_CONFIG_HOME", root.string()}}, "/usr/games", {}, {}, {}};
    SettingsHost.Env = FakeEnv;
    SettingsHost.ExeFolder = FakeExeFolder;
    // Only /usr/games is forced to look closed, which holds even when root runs the test; other
    // paths get the real answer.
    SettingsHost.Access = [](const std::string& path, int mode) {
        return path != "/usr/games" && access(path.c_str(), mode) == 0;
    };
    Application->CreateForm(Form1);
    // The folder is named after the running test executable, so the name is asked for instead of
    // written out.
    const std::string name = fs::path(Application->ExeName()).filename().string();
    EXPECT_EQ(fi_ini, (root / name / SettingsFileName).string());
    pref[0] = 77;
    Form1->Quit1->Click();
    std::int32_t back[5] = {};
    LoadPrefs(fi_ini, back);
    EXPECT_EQ(back[0], 77);
    EXPECT_EQ(back[2], 24);
    // Five 32-bit values take 5 * 4 = 20 bytes, so the file holds the preferences and nothing
    // more.
    EXPECT_EQ(fs::file_size(fi_ini), 20u);
    fs::remove_all(root);
}
