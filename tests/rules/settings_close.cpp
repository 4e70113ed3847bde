// The close's save against the file as it is by then: two copies of the game closed in either
// order, a file that cannot be read, and the line that names why a save failed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/seams.h"
#include "core/state.h"
#include "settings/close.h"
#include "settings/location.h"
#include "settings/lock.h"
#include "settings/prefs.h"
#include "settings/save_fault.h"
#include "settings/start.h"
#include "tests/support/rules_fixture.h"

namespace fs = std::filesystem;
using Record = Prefs;

namespace {

Record Read(const std::string& path)
{
    std::int32_t p[PrefCount] = {};
    EXPECT_EQ(LoadPrefs(path, p), TLoad::Read) << path;
    return {p[prHighScore], p[prInterval], p[prWidth], p[prHeight], p[prTubes]};
}

void Write(const std::string& path, const Record& r) { ASSERT_TRUE(SavePrefs(path, r.data())); }

// One running copy of the game: what it loaded, then changed.
struct Copy {
    Record pref;
    std::uint32_t set = 0;
};

Copy Start(const std::string& path)
{
    LoadOnStart(path);
    return {PrefsNow(), 0};
}

void Close(const Copy& c)
{
    std::copy(c.pref.begin(), c.pref.end(), pref);
    prefSet = c.set;
    SaveOnClose();
}

class SettingsClose : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/pebblorama-close-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        fi_ini = dir + "/.game";
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string dir;
};

// A numeric id without an account when the tests run as root, else the tests' own user.
uid_t Ordinary()
{
    if (geteuid() != 0)
        return geteuid();
    uid_t id = 4242;
    while (getpwuid(id) || getgrgid(id))
        ++id;
    return id;
}

struct Outcome {
    bool ok = false;
    std::string said;  // the child's standard error
};

// Runs `f` in a child process as that user, its standard error caught.
Outcome AsOrdinaryUser(const std::function<bool()>& f)
{
    int out[2];
    if (pipe(out) != 0)
        return {};
    const uid_t id = Ordinary();
    const pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        dup2(out[1], 2);
        if (geteuid() == 0 && !(setgroups(0, nullptr) == 0 && setgid(id) == 0 && setuid(id) == 0))
            _exit(2);
        _exit(f() ? 0 : 1);
    }
    close(out[1]);
    Outcome o;
    char buf[512];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;)
        o.said.append(buf, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    o.ok = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return o;
}

void GiveToUser(const std::string& path)
{
    ASSERT_EQ(lchown(path.c_str(), Ordinary(), Ordinary()), 0) << path;
}

}  // namespace

TEST(MergePrefs, TheHigherScoreAndEachValueFromWhoeverChangedIt)
{
    const Record file = {46, 250, 24, 20, 5}, run = {30, 100, 40, 41, 9};
    struct Case {
        std::uint32_t set;
        Record want;
    } cases[] = {{0, {46, 250, 24, 20, 5}},
                 {1u << 1, {46, 100, 24, 20, 5}},
                 {1u << 2 | 1u << 3, {46, 250, 40, 41, 5}},
                 {1u << 4, {46, 250, 24, 20, 9}},
                 {0x1F, {46, 100, 40, 41, 9}}};
    for (const Case& c : cases) {
        Record out{};
        MergePrefs(file.data(), run.data(), c.set, out.data());
        EXPECT_EQ(out, c.want) << "set " << c.set;
    }
    Record out{};
    const Record higher = {47, 1, 2, 3, 4};
    MergePrefs(file.data(), higher.data(), 0, out.data());
    EXPECT_EQ(out[0], 47);
}

// Both copies read high score 10; A reaches 46 and sets Wait 250, B sets Tutu 7 and never
// scores. Whichever closes last, the file keeps all of it.
TEST_F(SettingsClose, TwoCopiesClosedInEitherOrderKeepEachOthersChanges)
{
    for (bool aFirst : {true, false}) {
        SCOPED_TRACE(aFirst ? "A closes first" : "B closes first");
        Write(fi_ini, {10, 100, 24, 20, 5});
        Copy a = Start(fi_ini), b = Start(fi_ini);
        a.pref[prHighScore] = 46;
        a.pref[prInterval] = 250;
        a.set = 1u << 1;
        b.pref[prTubes] = 7;
        b.set = 1u << 4;
        Close(aFirst ? a : b);
        Close(aFirst ? b : a);
        EXPECT_EQ(Read(fi_ini), (Record{46, 250, 24, 20, 7}));
    }
}

// A copy with nothing of its own to save (no confirmed option, no higher high score) writes
// nothing: not over what another copy saved meanwhile, and no file where there is none.
TEST_F(SettingsClose, ACopyWithNothingOfItsOwnWritesNothing)
{
    Write(fi_ini, {10, 100, 24, 20, 5});
    Copy idle = Start(fi_ini);
    Write(fi_ini, {46, 250, 30, 25, 7});
    struct stat before, after;
    ASSERT_EQ(stat(fi_ini.c_str(), &before), 0);
    idle.pref[prHighScore] = 46;  // a game as good as the file's best is no higher score
    Close(idle);
    ASSERT_EQ(stat(fi_ini.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
    EXPECT_EQ(Read(fi_ini), (Record{46, 250, 30, 25, 7}));

    fs::remove(fi_ini);
    Close(Start(fi_ini));
    EXPECT_FALSE(fs::exists(fi_ini));
    // A higher score is something of its own.
    idle.pref[prHighScore] = 47;
    Close(idle);
    EXPECT_EQ(Read(fi_ini), (Record{47, 100, 24, 20, 5}));
}

namespace {
// A close held between its read of the file and its save, in a process of its own: it says
// "r" on `say` when it has read, then waits for a byte on `go`.
int holdSay = -1, holdGo = -1;
bool HoldAfterRead(TSaveStep step)
{
    if (step == TSaveStep::Merge) {
        char c = 'r';
        (void)!write(holdSay, &c, 1);
        (void)!read(holdGo, &c, 1);
    }
    return false;
}

struct Held {
    pid_t pid = -1;
    int said = -1, go = -1;
};

Held CloseHeld(const Copy& c)
{
    int say[2], go[2];
    if (pipe(say) != 0 || pipe(go) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        holdSay = say[1];
        holdGo = go[0];
        Seams.saveFault = HoldAfterRead;
        Close(c);
        _exit(0);
    }
    close(say[1]);
    close(go[0]);
    return {pid, say[0], go[1]};
}

// Whether the held close has read within `ms`.
bool HasRead(const Held& h, int ms)
{
    pollfd p{h.said, POLLIN, 0};
    char c;
    return poll(&p, 1, ms) == 1 && read(h.said, &c, 1) == 1;
}

bool Finish(Held& h)
{
    const char c = 'g';
    (void)!write(h.go, &c, 1);
    int status = 0;
    const bool ok = waitpid(h.pid, &status, 0) == h.pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    close(h.said);
    close(h.go);
    return ok;
}
}  // namespace

// Logging out sends TERM to both copies at once. A, with a confirmed Wait and a new high
// score, is held between its read and its save; B, with a new tube count, must wait for A's
// save and merge with it, not save over it with what it read before.
TEST_F(SettingsClose, TwoCopiesClosedAtTheSameMomentKeepEverything)
{
    Write(fi_ini, {10, 100, 24, 20, 5});
    Copy a = Start(fi_ini), b = Start(fi_ini);
    a.pref[prHighScore] = 46;
    a.pref[prInterval] = 201;
    a.set = 1u << 1;
    b.pref[prTubes] = 7;
    b.set = 1u << 4;
    Held first = CloseHeld(a);
    ASSERT_GT(first.pid, 0);
    ASSERT_TRUE(HasRead(first, 10000)) << "A never read the file";
    EXPECT_FALSE(TFolderLock(dir.c_str(), 0).Held()) << "A reads and saves without the folder's lock";
    Held second = CloseHeld(b);
    ASSERT_GT(second.pid, 0);
    EXPECT_FALSE(HasRead(second, 300)) << "B read the file while A was between its read and its save";
    EXPECT_TRUE(Finish(first));
    EXPECT_TRUE(HasRead(second, 10000));
    EXPECT_TRUE(Finish(second));
    EXPECT_EQ(Read(fi_ini), (Record{46, 201, 24, 20, 7}));
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.push_back(e.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{".game"}) << "no lock file nor temporary file left";
}

// A lock nobody lets go of (a stale one on a network file system) holds the close up only a
// while: it then saves as before, and says so.
TEST_F(SettingsClose, ALockThatStaysTakenDelaysTheCloseOnlyAWhile)
{
    Write(fi_ini, {10, 100, 24, 20, 5});
    Copy c = Start(fi_ini);
    c.pref[prInterval] = 300;
    c.set = 1u << 1;
    const TFolderLock stale(dir.c_str(), 0);
    ASSERT_TRUE(stale.Held());
    const auto start = std::chrono::steady_clock::now();
    testing::internal::CaptureStderr();
    Close(c);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "pebblorama: the folder of " + fi_ini +
                  " could not be locked (another holder kept it for 2 s); saving without the lock\n");
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(CloseLockWaitMs));
    EXPECT_LT(waited, std::chrono::milliseconds(CloseLockWaitMs + 3000));
    EXPECT_EQ(Read(fi_ini), (Record{10, 300, 24, 20, 5}));
}

// Files that are no record the game wrote stay whole: one longer than 20 bytes (also behind a
// symbolic link), and root's own file behind another user's link in that user's folder. The
// run uses the defaults where it could not read a record, and a line says so at the start
// and at the close.
TEST_F(SettingsClose, FilesThatAreNotTheGamesStayWhole)
{
    const std::string text(492, 'x');
    struct Case {
        const char* what;
        std::function<void(const std::string& d)> setUp;  // makes d/.game
        std::string target;                                // the file that must stay
        bool rootOnly;
        std::function<std::string(const std::string& d)> said;
    } cases[] = {
        {"a 3000-byte file",
         [](const std::string& d) { std::ofstream(d + "/.game") << std::string(3000, 'a'); }, ".game", false,
         [](const std::string& d) {
             return "pebblorama: settings not read from " + d +
                    "/.game: it is longer than a settings record; this run uses the defaults and leaves the file as "
                    "it is\n"
                    "pebblorama: settings not saved to " + d +
                    "/.game: it is longer than a settings record, so it is not overwritten\n";
         }},
        {"a link to a text file",
         [text](const std::string& d) {
             std::ofstream(d + "/notes.txt") << text;
             fs::create_symlink("notes.txt", d + "/.game");
         },
         "notes.txt", false,
         [](const std::string& d) {
             return "pebblorama: settings not read from " + d +
                    "/.game: it is longer than a settings record; this run uses the defaults and leaves the file as "
                    "it is\n"
                    "pebblorama: settings not saved to " + d +
                    "/.game: it is longer than a settings record, so it is not overwritten\n";
         }},
        {"another user's link to root's file",
         [](const std::string& d) {
             fs::create_directory(d + "/root");
             Write(d + "/root/file", {500, 100, 24, 20, 5});
             fs::create_directory(d + "/user");
             GiveToUser(d + "/user");
             fs::create_symlink(d + "/root/file", d + "/user/.game");
             GiveToUser(d + "/user/.game");
         },
         "root/file", true,
         [](const std::string& d) {
             return "pebblorama: settings not saved to " + d +
                    "/user/.game: it is a symbolic link of another user's, which is not followed\n";
         }},
    };
    for (const Case& c : cases) {
        if (c.rootOnly && geteuid() != 0)
            continue;
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directory(dir);
        c.setUp(dir);
        fi_ini = fs::exists(dir + "/user") ? dir + "/user/.game" : dir + "/.game";
        const std::string target = dir + "/" + c.target;
        const auto size = fs::file_size(target);
        std::ifstream in(target, std::ios::binary);
        const std::string before((std::istreambuf_iterator<char>(in)), {});
        testing::internal::CaptureStderr();
        Copy run = Start(fi_ini);
        const bool defaults = run.pref == Record{0, 100, 24, 20, 5};
        run.pref[prHighScore] = 900;
        run.pref[prInterval] = 250;
        run.set = 1u << 1;
        Close(run);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said(dir));
        EXPECT_EQ(defaults, !c.rootOnly);
        EXPECT_EQ(fs::file_size(target), size);
        std::ifstream again(target, std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), before);
    }
}

// An installed game's first close: no file of the user's yet, so the administrator's file is
// what unchanged values come from, as at start.
TEST_F(SettingsClose, WithoutTheUsersFileTheDefaultsFileIsMergedWith)
{
    SettingsDefaults = dir + "/admin";
    Write(SettingsDefaults, {5, 300, 30, 30, 3});
    fi_ini = dir + "/config/game/settings";
    SettingsFolder = dir + "/config/game";
    Copy c = Start(SettingsDefaults);
    c.pref[prTubes] = 8;
    c.set = 1u << 4;
    Close(c);
    EXPECT_EQ(Read(fi_ini), (Record{5, 300, 30, 30, 8}));
    EXPECT_EQ(Read(SettingsDefaults), (Record{5, 300, 30, 30, 3}));
}

// A file its user may write but not read: the defaults for the run and one line at start; at
// the close the file is not overwritten, and one line says why.
TEST_F(SettingsClose, AFileThatCannotBeReadIsNeverOverwritten)
{
    GiveToUser(dir);
    Write(fi_ini, {900, 250, 30, 25, 7});
    const std::vector<unsigned char> before = [&] {
        std::ifstream f(fi_ini, std::ios::binary);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(f), {});
    }();
    GiveToUser(fi_ini);
    ASSERT_EQ(chmod(fi_ini.c_str(), 0200), 0);
    const Outcome o = AsOrdinaryUser([] {
        LoadOnStart(fi_ini);
        const bool defaults = PrefsNow() == Record{0, 100, 24, 20, 5};
        pref[prHighScore] = 3;
        pref[prInterval] = 500;
        prefSet = 1u << 1;
        SaveOnClose();
        return defaults;
    });
    EXPECT_TRUE(o.ok) << "the run did not start from the defaults";
    EXPECT_EQ(o.said, "pebblorama: settings not read from " + fi_ini +
                          ": Permission denied; this run uses the defaults and leaves the file as it is\n"
                          "pebblorama: settings not saved to " + fi_ini +
                          ": the file cannot be read (Permission denied), so it is not overwritten\n");
    ASSERT_EQ(chmod(fi_ini.c_str(), 0600), 0);
    EXPECT_EQ(Read(fi_ini), (Record{900, 250, 30, 25, 7}));
    EXPECT_EQ(fs::file_size(fi_ini), before.size());
}

// Each failed save names its real cause, run as an ordinary user where permissions matter.
TEST_F(SettingsClose, AFailedSaveNamesItsCause)
{
    struct Case {
        const char* what;
        std::function<void(const std::string& dir)> setUp;  // sets fi_ini and SettingsFolder
        std::function<std::string(const std::string& dir)> said;
    } cases[] = {
        {"XDG_CONFIG_HOME naming a file",
         [](const std::string& d) {
             std::ofstream(d + "/afile") << "notes";
             SettingsFolder = d + "/afile/game";
             fi_ini = SettingsFolder + "/settings";
         },
         [](const std::string& d) {
             return "pebblorama: settings not saved to " + d + "/afile/game/settings: " + d +
                    "/afile is a file, not a folder\n";
         }},
        {"a read-only folder, the file hard-linked to a notes file",
         [](const std::string& d) {
             fi_ini = d + "/.game";
             Write(fi_ini, {3, 100, 24, 20, 5});
             link(fi_ini.c_str(), (d + "/notes").c_str());
             GiveToUser(fi_ini);
             chmod(d.c_str(), 0555);
         },
         [](const std::string& d) {
             return "pebblorama: settings not saved to " + d +
                    "/.game: its folder takes no new file, and writing into the file in place would change its other "
                    "names (hard links) too\n";
         }},
        {"configuration folder the user may not write",
         [](const std::string& d) {
             fs::create_directory(d + "/locked");
             chmod((d + "/locked").c_str(), 0555);
             SettingsFolder = d + "/locked/game";
             fi_ini = SettingsFolder + "/settings";
         },
         [](const std::string& d) {
             return "pebblorama: settings not saved to " + d + "/locked/game/settings: the folder " + d +
                    "/locked/game could not be made: Permission denied\n";
         }},
        {"a pipe at the path",
         [](const std::string& d) {
             fi_ini = d + "/.game";
             mkfifo(fi_ini.c_str(), 0666);
         },
         [](const std::string& d) {
             return "pebblorama: settings not read from " + d +
                    "/.game: it is not a regular file; this run uses the defaults and leaves the file as it is\n"
                    "pebblorama: settings not saved to " + d + "/.game: it is not a regular file\n";
         }},
        {"the program's folder renamed while the game ran",
         [](const std::string& d) {
             fs::create_directory(d + "/bin");
             GiveToUser(d + "/bin");
             fi_ini = d + "/bin/.game";
         },
         [](const std::string& d) {
             return "pebblorama: settings not saved to " + d +
                    "/bin/.game: its folder is gone (renamed or removed while the game ran)\n";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directory(dir);
        GiveToUser(dir);
        SettingsFolder.clear();
        c.setUp(dir);
        const std::string d = dir;
        const Outcome o = AsOrdinaryUser([d] {
            LoadOnStart(fi_ini);
            pref[prInterval] = 250;
            prefSet = 1u << 1;
            if (fs::exists(d + "/bin"))
                fs::rename(d + "/bin", d + "/moved");
            SaveOnClose();
            return true;
        });
        EXPECT_TRUE(o.ok);
        EXPECT_EQ(o.said, c.said(dir));
    }
    // Nothing was written in place of the pipe, nor beside it.
    struct stat st;
    ASSERT_EQ(lstat((dir + "/moved").c_str(), &st), 0);
    EXPECT_TRUE(fs::is_empty(dir + "/moved"));
}

// With the folder kept open from the start, as the program does, a folder renamed while the
// game ran still gets the save, in the place it has moved to, whatever has taken its old path
// since (a new folder, a link to another one), and nothing else is written.
TEST(SettingsCloseKept, ARenamedFolderStillGetsTheSave)
{
    char tmpl[] = "/tmp/pebblorama-kept-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string root = tmpl;
    struct Case {
        const char* what;
        std::function<void()> atOldPath;
    } cases[] = {
        {"nothing", [] {}},
        {"a new folder",
         [root] {
             fs::create_directory(root + "/bin");
             Write(root + "/bin/.game", {1, 111, 24, 20, 5});
         }},
        {"a link to another folder",
         [root] {
             fs::create_directory(root + "/other");
             Write(root + "/other/.game", {1, 111, 24, 20, 5});
             fs::create_symlink("other", root + "/bin");
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        for (const char* name : {"/bin", "/moved", "/other"})
            fs::remove_all(root + name);
        fs::create_directory(root + "/bin");
        Write(root + "/bin/.game", {4, 100, 24, 20, 5});
        fi_ini = root + "/bin/.game";
        SettingsFolder.clear();
        KeepSettingsFolder(fi_ini);
        Copy c = Start(fi_ini);
        c.pref[prHighScore] = 9;
        c.pref[prInterval] = 250;
        c.set = 1u << 1;
        fs::rename(root + "/bin", root + "/moved");
        k.atOldPath();
        testing::internal::CaptureStderr();
        Close(c);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(Read(root + "/moved/.game"), (Record{9, 250, 24, 20, 5}));
        if (fs::exists(root + "/bin/.game")) {
            EXPECT_EQ(Read(root + "/bin/.game"), (Record{1, 111, 24, 20, 5}));
        }
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(root + "/moved"))
            names.push_back(e.path().filename());
        EXPECT_EQ(names, std::vector<std::string>{".game"});
    }

    // Only the file it was kept for: another path saves where it says.
    EXPECT_FALSE(TSettingsPlace(root + "/bin/other").kept);
    EXPECT_TRUE(TSettingsPlace(fi_ini).kept);
    ForgetSettingsFolder();
    EXPECT_FALSE(TSettingsPlace(fi_ini).kept);
    fs::remove_all(root);
}
