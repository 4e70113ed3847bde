// Where the settings live: beside the program while its folder is the user's to write, under the
// user's configuration folder when the program is installed; and the close that makes the folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/seams.h"
#include "settings/close.h"
#include "settings/location.h"
#include "settings/prefs.h"

namespace fs = std::filesystem;

namespace {

// A made-up machine for the rule: its environment, the real program file, the folders the
// build installs into, and which paths exist, are readable or are writable. Relative paths
// stand for files in the current folder, which the rule must never look at.
struct Machine {
    // A name missing here is an unset variable, while a name with an empty value is set but empty;
    // the cases test both.
    std::map<std::string, std::string> env;
    // An empty path stands for a real program file that cannot be found out.
    std::string exe = "/usr/games/pebblorama";
    std::set<std::string> writable;
    std::set<std::string> present;   // exist but cannot be read
    std::set<std::string> readable;  // exist and can be read
    std::vector<std::string> games = {"/usr/local/games", "/usr/games"};
};
// The four fakes hold no state and answer from this one object. Each case replaces it whole, so
// nothing carries over from the case before.
Machine machine;

const char* FakeEnv(const char* name)
{
    // The pointer handed back points into machine.env, so it holds only until machine is assigned
    // again. An unset variable gives null, as getenv does.
    const auto it = machine.env.find(name);
    return it == machine.env.end() ? nullptr : it->second.c_str();
}
std::string FakeExePath() { return machine.exe; }
std::vector<std::string> FakeGamesFolders() { return machine.games; }
bool FakeAccess(const std::string& path, int mode)
{
    // An empty or relative path fails the test but does not stop it; the lookup goes on and the
    // mismatched result is reported as well.
    if (path.empty() || path[0] != '/')
        ADD_FAILURE() << "looked at " << path << " in the current folder";
    if (mode == W_OK)
        return machine.writable.count(path) != 0;
    if (mode == R_OK)
        return machine.readable.count(path) != 0;
    // Modes other than W_OK and R_OK are answered as a test for existence. A readable file counts
    // as present, so a case lists it once, in readable; present alone means it exists but cannot
    // be opened.
    return machine.present.count(path) != 0 || machine.readable.count(path) != 0;
}

// One row of the tables below. In want, an empty load means defaults, an empty save means nothing
// is written, and an empty folder means there is none to make.
struct PlaceCase {
    const char* what;
    std::string argv0;
    Machine machine;
    TSettingsFiles want;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PlaceCase. A failing case is then named by its description.
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.what; }

const std::map<std::string, std::string> Home = {{"HOME", "/home/ann"}};
const std::map<std::string, std::string> RootHome = {{"HOME", "/root"}};
const std::string HomeFile = "/home/ann/.config/pebblorama/settings";
const std::string HomeFolder = "/home/ann/.config/pebblorama";
const std::string Games = "/usr/games/pebblorama";
// The program's name with a dot in front, in the program's own folder: /usr/games/pebblorama gives
// /usr/games/.pebblorama.
const std::string Admin = "/usr/games/.pebblorama";
const std::string Build = "/src/build/pebblorama";
const std::string Beside = "/src/build/.pebblorama";

// Seams is shared by the whole test program, so the host is kept before each case and put back
// after it, even when the case fails.
class SettingsPlace : public ::testing::TestWithParam<PlaceCase> {
protected:
    void SetUp() override { saved = Seams.settingsHost; }
    void TearDown() override { Seams.settingsHost = saved; }
    TSettingsHost saved{};
};

}  // namespace

TEST_P(SettingsPlace, LoadSaveAndFolder)
{
    const PlaceCase& c = GetParam();
    // This has to come before SettingsFiles is called, since the fakes read machine during that
    // call.
    machine = c.machine;
    Seams.settingsHost = {FakeEnv, FakeExePath, FakeAccess, FakeGamesFolders};
    const TSettingsFiles got = SettingsFiles(c.argv0);
    EXPECT_EQ(got.load, c.want.load);
    EXPECT_EQ(got.save, c.want.save);
    EXPECT_EQ(got.folder, c.want.folder);
}

// In this group load and save are the same file and no folder has to be made. The folder comes
// from the real program file and the name from argument 0: /home/ann/bin/pebbles linking to
// /src/build/pebblorama gives /src/build/.pebbles, though the link's own folder is writable too.
INSTANTIATE_TEST_SUITE_P(
    Beside, SettingsPlace,
    ::testing::Values(
        PlaceCase{"a build folder started by its path", Build, {Home, Build, {"/src/build"}, {}, {}},
                  {Beside, Beside, ""}},
        PlaceCase{"started by a relative path", "./pebblorama", {Home, Build, {"/src/build"}, {}, {}},
                  {Beside, Beside, ""}},
        PlaceCase{"a writable copy started through PATH: beside it, whatever the current folder holds",
                  "pebblorama", {Home, "/home/ann/.local/games/pebblorama", {"/home/ann/.local/games"}, {}, {HomeFile}},
                  {"/home/ann/.local/games/.pebblorama", "/home/ann/.local/games/.pebblorama", ""}},
        PlaceCase{"a link in a folder the user may not write, to a build: beside the real file",
                  "/usr/local/bin/pebblorama", {Home, Build, {"/src/build"}, {}, {"/usr/local/bin/.pebblorama"}},
                  {Beside, Beside, ""}},
        PlaceCase{"a link under another name: the real folder, the link's name",
                  "/home/ann/bin/pebbles", {Home, Build, {"/src/build", "/home/ann/bin"}, {}, {}},
                  {"/src/build/.pebbles", "/src/build/.pebbles", ""}},
        PlaceCase{"an empty argument 0: the real file's name", "", {Home, Build, {"/src/build"}, {}, {}},
                  {Beside, Beside, ""}},
        PlaceCase{"a program in the root folder", "/pebblorama", {Home, "/pebblorama", {"/"}, {}, {}},
                  {"/.pebblorama", "/.pebblorama", ""}},
        PlaceCase{"root in a writable folder that is not the install folder: beside, as ever",
                  "/opt/pebblorama/games/pebblorama",
                  {RootHome, "/opt/pebblorama/games/pebblorama", {"/opt/pebblorama/games"}, {}, {}},
                  {"/opt/pebblorama/games/.pebblorama", "/opt/pebblorama/games/.pebblorama", ""}},
        PlaceCase{"the real file unknown: argument 0's folder, as ever", Games, {Home, "", {}, {}, {}},
                  {Admin, Admin, ""}}));

// Here load and save may differ. The user's file is loaded if it exists, readable or not;
// otherwise the administrator's file if it can be read; otherwise defaults. Saving goes to the
// user's folder even when the install folder is writable, because the match with the games list
// decides: /usr/games/pebblorama saves under ~/.config, while /usr/games/old/pebblorama, not
// itself in the list, keeps its file beside it.
INSTANTIATE_TEST_SUITE_P(
    Installed, SettingsPlace,
    ::testing::Values(
        PlaceCase{"first start: defaults, saved under ~/.config", Games, {Home, Games, {}, {}, {}},
                  {"", HomeFile, HomeFolder}},
        PlaceCase{"the user's file is read", Games, {Home, Games, {}, {}, {HomeFile, Admin}},
                  {HomeFile, HomeFile, HomeFolder}},
        PlaceCase{"the user's file exists unreadable: still the one, defaults result", Games,
                  {Home, Games, {}, {HomeFile}, {Admin}}, {HomeFile, HomeFile, HomeFolder}},
        PlaceCase{"no user's file: the administrator's file beside the program", Games,
                  {Home, Games, {}, {}, {Admin}}, {Admin, HomeFile, HomeFolder}},
        PlaceCase{"the administrator's file unreadable: defaults", Games, {Home, Games, {}, {Admin}, {}},
                  {"", HomeFile, HomeFolder}},
        PlaceCase{"through PATH: a stranger's file in the current folder is never read", "pebblorama",
                  {Home, Games, {}, {}, {}}, {"", HomeFile, HomeFolder}},
        PlaceCase{"through PATH: the administrator's file beside the real program", "pebblorama",
                  {Home, Games, {}, {}, {Admin}}, {Admin, HomeFile, HomeFolder}},
        PlaceCase{"root in the package's folder, which root may write: under root's ~/.config", Games,
                  {RootHome, Games, {"/usr/games"}, {}, {Admin}},
                  {Admin, "/root/.config/pebblorama/settings", "/root/.config/pebblorama"}},
        PlaceCase{"root in the configured install folder", "/usr/local/games/pebblorama",
                  {RootHome, "/usr/local/games/pebblorama", {"/usr/local/games"}, {}, {}},
                  {"", "/root/.config/pebblorama/settings", "/root/.config/pebblorama"}},
        PlaceCase{"only the install folder itself counts, not one inside it", "/usr/games/old/pebblorama",
                  {RootHome, "/usr/games/old/pebblorama", {"/usr/games/old"}, {}, {}},
                  {"/usr/games/old/.pebblorama", "/usr/games/old/.pebblorama", ""}},
        PlaceCase{"started under another name through a link", "/home/ann/bin/pebbles",
                  {Home, Games, {"/home/ann/bin"}, {}, {"/usr/games/.pebbles"}},
                  {"/usr/games/.pebbles", "/home/ann/.config/pebbles/settings", "/home/ann/.config/pebbles"}},
        PlaceCase{"XDG_CONFIG_HOME wins over HOME", Games,
                  {{{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "/cfg"}}, Games, {}, {}, {}},
                  {"", "/cfg/pebblorama/settings", "/cfg/pebblorama"}},
        PlaceCase{"a relative XDG_CONFIG_HOME is ignored", Games,
                  {{{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "cfg"}}, Games, {}, {}, {}},
                  {"", HomeFile, HomeFolder}},
        PlaceCase{"an empty XDG_CONFIG_HOME is ignored", Games,
                  {{{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", ""}}, Games, {}, {}, {}},
                  {"", HomeFile, HomeFolder}},
        PlaceCase{"XDG_CONFIG_HOME alone is enough", Games, {{{"XDG_CONFIG_HOME", "/cfg"}}, Games, {}, {}, {}},
                  {"", "/cfg/pebblorama/settings", "/cfg/pebblorama"}},
        PlaceCase{"neither variable: the administrator's file read, nothing written", Games,
                  {{}, Games, {}, {}, {Admin}}, {Admin, "", ""}},
        PlaceCase{"root without either variable writes nothing into the install folder", Games,
                  {{}, Games, {"/usr/games"}, {}, {}}, {"", "", ""}},
        PlaceCase{"a relative XDG_CONFIG_HOME and no HOME: nothing written", Games,
                  {{{"XDG_CONFIG_HOME", "cfg"}}, Games, {}, {}, {}}, {"", "", ""}}));

// The real machine: this test's own folder, which root may write.
TEST(SettingsHostReal, TheExecutablesFolderIsResolved)
{
    // readlink adds no terminating zero; the zeroed buffer and the one byte held back provide it.
    char buf[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", buf, sizeof buf - 1), 0);
    EXPECT_EQ(SettingsHost().ExePath(), std::string(buf));
    // Only the name is taken from argument 0: the folder /anywhere is dropped and "game" becomes
    // ".game" beside the test program.
    EXPECT_EQ(SettingsFiles("/anywhere/game").save, (fs::path(buf).parent_path() / ".game").string());
    // The length is tested first so that the subtraction cannot wrap. More than six characters
    // also rules out a bare "/games": /usr/games has ten, and its last six match.
    for (const std::string& games : SettingsHost().GamesFolders())
        EXPECT_TRUE(games.size() > 6 && games[0] == '/' && games.substr(games.size() - 6) == "/games") << games;
}

TEST(SettingsFolderMake, MissingFoldersAreMadePrivate)
{
    // The process id keeps test programs running at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("pebblorama-folder-" + std::to_string(getpid()));
    // Under this mask a folder made with the usual 0777 would come out as 0755, so finding 0700
    // shows that the function asks for private folders itself. The mask belongs to the whole
    // process and is put back below.
    const mode_t old = umask(022);
    EXPECT_TRUE(MakeSettingsFolder((root / "config/game").string()));
    EXPECT_TRUE(MakeSettingsFolder((root / "config/game").string()));  // already there
    umask(old);
    // Both levels are checked, since the parent was missing too.
    for (const fs::path& p : {root / "config", root / "config/game"}) {
        struct stat st {};
        ASSERT_EQ(stat(p.c_str(), &st), 0) << p;
        // The mask drops the file type bits and keeps the permissions with setuid, setgid and
        // sticky.
        EXPECT_EQ(st.st_mode & 07777, 0700u) << p;
    }
    // A file in the way: no folder.
    std::ofstream((root / "file").string()).put('x');
    // A regular file cannot be a parent folder, so nothing can be made below it.
    EXPECT_FALSE(MakeSettingsFolder((root / "file/game").string()));
    EXPECT_FALSE(MakeSettingsFolder(""));
    fs::remove_all(root);
}

// The close as the rules do it: the folder made first, the record written whole; without a
// place to write, one line and no file.
TEST(SettingsFolderMake, TheCloseMakesTheFolderAndWritesTheRecord)
{
    const fs::path root = fs::temp_directory_path() / ("pebblorama-save-" + std::to_string(getpid()));
    // SaveOnClose takes no arguments; the globals set from here on are its input. The folder does
    // not exist yet.
    SettingsFolder = (root / "config/game").string();
    fi_ini = (root / "config/game" / SettingsFileName).string();
    const std::int32_t want[PrefCount] = {77, 250, 30, 16, -2};
    std::copy(want, want + 5, pref);
    // 0x1E is binary 11110: bits 1 to 4 are set and bit 0, for the high score, is clear. With no
    // file there to hold a larger score, 77 is what gets written.
    prefSet = 0x1E;  // as if this run's OK had set them all; the high score is the larger
    SaveOnClose();
    // No wanted value is zero, so an entry that was never filled in cannot pass for a match.
    std::int32_t back[PrefCount] = {};
    LoadPrefs(fi_ini, back);
    EXPECT_TRUE(std::equal(want, want + 5, back));
    // Five values of four bytes each, with nothing before or after them.
    EXPECT_EQ(fs::file_size(fi_ini), 20u);
    struct stat st {};
    ASSERT_EQ(stat(SettingsFolder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);

    // The second half closes with no place to write. The old folder is removed first, so that
    // finding it absent at the end shows this close made nothing.
    fi_ini.clear();
    SettingsFolder.clear();
    fs::remove_all(root);
    testing::internal::CaptureStderr();
    SaveOnClose();
    // Fetching the text also ends the capture. Comparing it whole proves that exactly one line was
    // printed.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "pebblorama: settings not saved: neither XDG_CONFIG_HOME nor HOME names a folder\n");
    EXPECT_FALSE(fs::exists(root));
}
