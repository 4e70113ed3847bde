// The settings file on disk: path, bytes, short and long files, failures that leave the old file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <grp.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/seams.h"
#include "settings/prefs.h"
#include "settings/save_fault.h"

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

namespace {

int createCalls;
bool FailFirstCreate(TSaveStep s) { return s == TSaveStep::Create && ++createCalls == 1; }

const Bytes DefaultBytes = {0x00, 0x00, 0x00, 0x00, 0x64, 0x00, 0x00, 0x00, 0x18, 0x00,
                            0x00, 0x00, 0x14, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00};

void Put(const std::string& path, const Bytes& b)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

Bytes Get(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), {});
}

Bytes Pattern(std::size_t n)
{
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<unsigned char>(0xA1 + i);
    return b;
}

std::vector<std::string> Names(const std::string& dir)
{
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
}

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/pebblorama-settings-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        path = dir + "/.game";
    }
    void TearDown() override
    {
        Seams.saveFault = nullptr;
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string dir, path;
    std::int32_t p[PrefCount] = {};
};

}  // namespace

TEST(SettingsPath, PutsADotBeforeTheFileNamePart)
{
    EXPECT_EQ(SettingsPath("/a/b/game"), "/a/b/.game");
    EXPECT_EQ(SettingsPath("./game"), "./.game");
    EXPECT_EQ(SettingsPath("game"), ".game");
    EXPECT_EQ(SettingsPath("/game"), "/.game");
    EXPECT_EQ(SettingsPath("../x.y/game.bin"), "../x.y/.game.bin");
}

TEST_F(SettingsFile, DefaultsAreWrittenAsTheKnownTwentyBytes)
{
    DefaultPrefs(p);
    EXPECT_EQ(std::vector<std::int32_t>(p, p + PrefCount), (std::vector<std::int32_t>{0, 100, 24, 20, 5}));
    ASSERT_TRUE(SavePrefs(path, p));
    EXPECT_EQ(Get(path), DefaultBytes);
}

TEST_F(SettingsFile, RoundTripKeepsEveryValueExactlyEvenOutOfRange)
{
    const std::int32_t saved[PrefCount] = {INT_MAX, INT_MIN, -1, 0, 1000001};
    ASSERT_TRUE(SavePrefs(path, saved));
    const Bytes b = Get(path);
    ASSERT_EQ(b.size(), 20u);
    EXPECT_EQ((Bytes{b.begin(), b.begin() + 12}),
              (Bytes{0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x00, 0x00, 0x80, 0xFF, 0xFF, 0xFF, 0xFF}));

    DefaultPrefs(p);
    LoadPrefs(path, p);
    EXPECT_EQ(std::vector<std::int32_t>(p, p + PrefCount), std::vector<std::int32_t>(saved, saved + PrefCount));
    ASSERT_TRUE(SavePrefs(path, p));
    EXPECT_EQ(Get(path), b);
}

TEST_F(SettingsFile, MissingFileLeavesTheRecordAsItWas)
{
    DefaultPrefs(p);
    EXPECT_EQ(LoadPrefs(path, p), TLoad::Missing);
    EXPECT_EQ(LoadPrefs(dir + "/none/.game", p), TLoad::Missing);
    EXPECT_EQ(std::vector<std::int32_t>(p, p + PrefCount), (std::vector<std::int32_t>{0, 100, 24, 20, 5}));
}

// A short file replaces only the bytes it has; a longer one is no record the game wrote and
// gives none.
TEST_F(SettingsFile, FileLengthsFillOnlyTheBytesTheyHave)
{
    struct Case {
        std::size_t length;
        std::int32_t start[PrefCount];
        std::int32_t want[PrefCount];
    };
    const Case cases[] = {
        {0, {0, 100, 24, 20, 5}, {0, 100, 24, 20, 5}},
        {6, {0, 100, 24, 20, 5}, {std::int32_t(0xA4A3A2A1u), 0xA6A5, 24, 20, 5}},
        // High bytes of what was there survive, here all ones.
        {6, {-1, -1, -1, -1, -1}, {std::int32_t(0xA4A3A2A1u), std::int32_t(0xFFFFA6A5u), -1, -1, -1}},
        {19, {-1, -1, -1, -1, -1},
         {std::int32_t(0xA4A3A2A1u), std::int32_t(0xA8A7A6A5u), std::int32_t(0xACABAAA9u),
          std::int32_t(0xB0AFAEADu), std::int32_t(0xFFB3B2B1u)}},
        {20, {0, 100, 24, 20, 5},
         {std::int32_t(0xA4A3A2A1u), std::int32_t(0xA8A7A6A5u), std::int32_t(0xACABAAA9u),
          std::int32_t(0xB0AFAEADu), std::int32_t(0xB4B3B2B1u)}},
        {21, {0, 100, 24, 20, 5}, {0, 100, 24, 20, 5}},
        {3000, {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length));
        Put(path, Pattern(c.length));
        std::copy(c.start, c.start + 5, p);
        EXPECT_EQ(LoadPrefs(path, p), c.length > 20 ? TLoad::Longer : TLoad::Read);
        EXPECT_EQ(std::vector<std::int32_t>(p, p + PrefCount), std::vector<std::int32_t>(c.want, c.want + 5));
    }
}

// Bytes after the first 20 are not the game's: such a file is never cut down, also when a
// symbolic link leads to it, nor written into in place.
TEST_F(SettingsFile, ALongerFileIsNeverWritten)
{
    Put(dir + "/notes", Pattern(492));
    fs::create_symlink("notes", dir + "/.linked");
    DefaultPrefs(p);
    for (const std::string& at : {path, dir + "/.linked"}) {
        SCOPED_TRACE(at);
        Put(path, Pattern(21));
        for (bool inPlace : {false, true}) {
            createCalls = 0;
            Seams.saveFault = inPlace ? FailFirstCreate : nullptr;
            TRefused refused = TRefused::None;
            errno = 0;
            EXPECT_FALSE(SavePrefsAt(AT_FDCWD, at, p, &refused));
            EXPECT_EQ(refused, TRefused::Longer);
            EXPECT_EQ(errno, EFBIG);
        }
        EXPECT_EQ(Get(path), Pattern(21));
        EXPECT_EQ(Get(dir + "/notes"), Pattern(492));
    }
    EXPECT_EQ(Names(dir), (std::vector<std::string>{".game", ".linked", "notes"}));
}

TEST_F(SettingsFile, NewFileGetsReadWriteForAllLessTheMask)
{
    DefaultPrefs(p);
    for (mode_t mask : {022, 077, 002}) {
        SCOPED_TRACE(mask);
        fs::remove(path);
        const mode_t was = umask(mask);
        const bool saved = SavePrefs(path, p);
        umask(was);
        ASSERT_TRUE(saved);
        struct stat st;
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask);
    }
}

TEST_F(SettingsFile, SaveReplacesTheFileWholeAndKeepsItsPermissions)
{
    Put(path, Pattern(20));
    ASSERT_EQ(chmod(path.c_str(), 0604), 0);
    struct stat before, after;
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    DefaultPrefs(p);
    const mode_t was = umask(077);
    ASSERT_TRUE(SavePrefs(path, p));
    umask(was);
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(Get(path), DefaultBytes);
    EXPECT_EQ(after.st_mode & 07777, 0604u);
    EXPECT_NE(after.st_ino, before.st_ino) << "a new file renamed over the old one";
    EXPECT_EQ(Names(dir), std::vector<std::string>{".game"});
}

TEST_F(SettingsFile, SymbolicLinkStaysAndItsTargetIsReplaced)
{
    fs::create_directory(dir + "/real");
    Put(dir + "/real/settings", Pattern(20));
    ASSERT_EQ(chmod((dir + "/real/settings").c_str(), 0640), 0);
    fs::create_symlink("real/settings", path);  // relative to the link's folder
    DefaultPrefs(p);
    ASSERT_TRUE(SavePrefs(path, p));
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(Get(dir + "/real/settings"), DefaultBytes);
    struct stat st;
    ASSERT_EQ(stat((dir + "/real/settings").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(Names(dir + "/real"), std::vector<std::string>{"settings"});
}

TEST_F(SettingsFile, DanglingLinkGetsItsTargetCreated)
{
    fs::create_symlink(dir + "/made", path);
    DefaultPrefs(p);
    ASSERT_TRUE(SavePrefs(path, p));
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(Get(dir + "/made"), DefaultBytes);
}

TEST_F(SettingsFile, LinkLoopFailsWithoutTouchingAnything)
{
    fs::create_symlink(".other", path);
    fs::create_symlink(".game", dir + "/.other");
    DefaultPrefs(p);
    LoadPrefs(path, p);
    EXPECT_FALSE(SavePrefs(path, p));
    EXPECT_EQ(Names(dir), (std::vector<std::string>{".game", ".other"}));
    EXPECT_TRUE(fs::is_symlink(path));
}

TEST_F(SettingsFile, FolderAtThePathStaysAndTheRecordKeepsItsDefaults)
{
    fs::create_directory(path);
    Put(path + "/inside", Pattern(3));
    DefaultPrefs(p);
    LoadPrefs(path, p);
    EXPECT_EQ(std::vector<std::int32_t>(p, p + PrefCount), (std::vector<std::int32_t>{0, 100, 24, 20, 5}));
    EXPECT_FALSE(SavePrefs(path, p));
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(Get(path + "/inside"), Pattern(3));
    EXPECT_EQ(Names(dir), std::vector<std::string>{".game"});
}

TEST_F(SettingsFile, DirectoryPartThatIsARegularFileFailsQuietly)
{
    Put(dir + "/file", Pattern(7));
    const std::string inside = dir + "/file/.game";
    DefaultPrefs(p);
    LoadPrefs(inside, p);
    EXPECT_EQ(p[prInterval], 100);
    EXPECT_FALSE(SavePrefs(inside, p));
    EXPECT_EQ(Get(dir + "/file"), Pattern(7));
    EXPECT_EQ(Names(dir), std::vector<std::string>{"file"});
}

// A pipe at the path must neither hang the start nor the close.
TEST_F(SettingsFile, PipeAtThePathHangsNothing)
{
    ASSERT_EQ(mkfifo(path.c_str(), 0666), 0);
    DefaultPrefs(p);
    EXPECT_EQ(LoadPrefs(path, p), TLoad::NotRegular);
    EXPECT_EQ(p[prWidth], 24);
    EXPECT_FALSE(SavePrefs(path, p));  // nothing but a regular file is written
    struct stat st;
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

namespace {
TSaveStep failing;
bool FailStep(TSaveStep s)
{
    if (s == TSaveStep::Create)
        ++createCalls;
    return s == failing;
}
bool FailInPlaceWrite(TSaveStep s) { return (s == TSaveStep::Create && ++createCalls == 1) || s == TSaveStep::Write; }
int writeCalls;
bool FailFirstWrite(TSaveStep s) { return s == TSaveStep::Write && ++writeCalls == 1; }
}  // namespace

// No temporary file can be made (a read-only folder), or it takes no byte (a full disk) while
// the old file's own block still does: the record is written into the old file, which keeps its
// inode and its permissions, and no temporary file is left.
TEST_F(SettingsFile, NoUsableTemporaryFileMeansWritingInPlace)
{
    const struct {
        const char* what;
        bool (*fault)(TSaveStep);
        int* calls;
        std::size_t oldBytes;
        mode_t mode;
    } cases[] = {{"no temporary file", FailFirstCreate, &createCalls, 17, 0604},
                 {"a temporary file that takes no byte", FailFirstWrite, &writeCalls, 20, 0640}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Put(path, Pattern(c.oldBytes));
        ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
        struct stat before, after;
        ASSERT_EQ(stat(path.c_str(), &before), 0);
        *c.calls = 0;
        Seams.saveFault = c.fault;
        DefaultPrefs(p);
        EXPECT_TRUE(SavePrefs(path, p));
        Seams.saveFault = nullptr;
        EXPECT_EQ(Get(path), DefaultBytes);
        ASSERT_EQ(stat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode & 07777, c.mode);
        EXPECT_EQ(Names(dir), std::vector<std::string>{".game"}) << "no temporary file left";
    }
}

// A real file system with no free block: a small tmpfs, filled up, in a mount namespace of a
// child's own. Needs root (or the right to make one); skipped elsewhere.
TEST_F(SettingsFile, AFullDiskStillSavesOverTheOldFile)
{
    const pid_t child = fork();
    if (child == 0) {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") != 0)
            _exit(77);
        Put(path, Pattern(20));
        const int fill = open((dir + "/fill").c_str(), O_WRONLY | O_CREAT, 0600);
        const Bytes block(4096, 0);
        while (write(fill, block.data(), block.size()) > 0) {
        }
        const bool full = errno == ENOSPC;
        close(fill);
        std::int32_t q[PrefCount];
        DefaultPrefs(q);
        const bool saved = SavePrefs(path, q);
        const bool right = Get(path) == DefaultBytes && Names(dir) == std::vector<std::string>{".game", "fill"};
        // A new file has no block to go to: the save fails and leaves nothing behind.
        const bool refused = !SavePrefs(dir + "/.new", q) && errno == ENOSPC &&
                             Names(dir) == std::vector<std::string>{".game", "fill"};
        _exit(!full ? 1 : !saved ? 2 : !right ? 3 : !refused ? 4 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "no private mount namespace here";
    const char* const what[] = {"", "the tmpfs did not fill up", "the save failed", "wrong bytes or files left",
                                "a new file on the full disk"};
    EXPECT_EQ(WEXITSTATUS(status), 0) << what[std::min(WEXITSTATUS(status), 4)];
}

// A kill during a save leaves "NAME.tmpDIGITS"; the next save removes such files beside it
// once they are old enough not to be another copy's save in progress, and nothing else.
TEST_F(SettingsFile, LeftoversOfCutOffSavesAreRemovedAndNothingElse)
{
    Put(path, Pattern(20));
    Put(dir + "/victim", Pattern(3));
    const auto old = fs::file_time_type::clock::now() - std::chrono::seconds(LeftoverSeconds + 60);
    for (const char* name : {".game.tmp123", ".game.tmp4294967295", ".game.tmp", ".game.tmp12a", ".game.tmpx",
                             ".other.tmp5", "game.tmp9", ".game.tmp12345678901", "victim"}) {
        Put(dir + "/" + name, Pattern(3));
        fs::last_write_time(dir + "/" + name, old);
    }
    Put(dir + "/.game.tmp77", Pattern(3));  // fresh: a save going on
    fs::create_directory(dir + "/.game.tmp55");
    fs::create_symlink("victim", dir + "/.game.tmp66");
    DefaultPrefs(p);
    ASSERT_TRUE(SavePrefs(path, p));
    EXPECT_EQ(Names(dir), (std::vector<std::string>{".game", ".game.tmp", ".game.tmp12345678901", ".game.tmp12a",
                                                    ".game.tmp55", ".game.tmp66", ".game.tmp77", ".game.tmpx",
                                                    ".other.tmp5", "game.tmp9", "victim"}));
    EXPECT_EQ(Get(dir + "/victim"), Pattern(3));
}

TEST_F(SettingsFile, AFailureAtAnyStepLeavesTheOldFileIntact)
{
    const Bytes old = Pattern(20);
    for (TSaveStep step : {TSaveStep::Create, TSaveStep::Write, TSaveStep::Flush, TSaveStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        Put(path, old);
        ASSERT_EQ(chmod(path.c_str(), 0640), 0);
        failing = step;
        Seams.saveFault = FailStep;
        DefaultPrefs(p);
        EXPECT_FALSE(SavePrefs(path, p));
        EXPECT_EQ(Get(path), old);
        EXPECT_EQ(Names(dir), std::vector<std::string>{".game"}) << "no temporary file left";
        struct stat st;
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
    }
}

TEST_F(SettingsFile, FailedWriteInPlaceLeavesTheOldBytes)
{
    Put(path, Pattern(20));
    createCalls = 0;
    Seams.saveFault = FailInPlaceWrite;
    DefaultPrefs(p);
    EXPECT_FALSE(SavePrefs(path, p));
    EXPECT_EQ(Get(path), Pattern(20));
}

// Writing in place into a file with another name (a notes file hard-linked to the settings)
// would change that one too: nothing is written, and the save says why.
TEST_F(SettingsFile, NoWriteInPlaceIntoAFileWithOtherNames)
{
    Put(path, Pattern(20));
    ASSERT_EQ(link(path.c_str(), (dir + "/notes").c_str()), 0);
    createCalls = 0;
    Seams.saveFault = FailFirstCreate;
    DefaultPrefs(p);
    TRefused refused = TRefused::None;
    EXPECT_FALSE(SavePrefsAt(AT_FDCWD, path, p, &refused));
    EXPECT_EQ(refused, TRefused::HardLinked);
    EXPECT_EQ(Get(dir + "/notes"), Pattern(20));
    // Where a new file can be made, the rename leaves the other name as it was.
    Seams.saveFault = nullptr;
    EXPECT_TRUE(SavePrefs(path, p));
    EXPECT_EQ(Get(path), DefaultBytes);
    EXPECT_EQ(Get(dir + "/notes"), Pattern(20));
}

namespace {
// The ordinary user a root test run acts as: a numeric id that no account has, so that no
// account is needed on the machine.
struct User {
    uid_t uid;
    gid_t gid;
};
User Ordinary()
{
    uid_t id = 4321;
    while (getpwuid(id) || getgrgid(id))
        ++id;
    return {id, id};
}

// Runs `f` as that user in a child process when the tests run as root, else here.
bool AsOrdinaryUser(const std::function<bool()>& f)
{
    if (geteuid() != 0)
        return f();
    const User u = Ordinary();
    const pid_t child = fork();
    if (child == 0) {
        const bool dropped = setgroups(0, nullptr) == 0 && setgid(u.gid) == 0 && setuid(u.uid) == 0;
        _exit(dropped && geteuid() != 0 ? (f() ? 0 : 1) : 2);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 2) {
        ADD_FAILURE() << "could not run as an ordinary user";
        return false;
    }
    return WEXITSTATUS(status) == 0;
}
}  // namespace

// A settings file its user may not write (chmod 444 to keep a high score, or someone else's)
// stays as it is, although the folder would let the save replace it. Root keeps saving.
TEST_F(SettingsFile, FileTheUserMayNotWriteIsLeftAlone)
{
    const bool root = geteuid() == 0;
    const User u = root ? Ordinary() : User{geteuid(), getegid()};
    ASSERT_EQ(chown(dir.c_str(), u.uid, u.gid), 0);
    struct Case {
        mode_t mode;
        bool theirs;  // owned by the user, else by another (root, when there is one)
        bool saved;
    } cases[] = {{0444, true, false}, {0400, true, false}, {0644, true, true}, {0600, true, true},
                 {0644, false, false}, {0666, false, true}};
    DefaultPrefs(p);
    for (const Case& c : cases) {
        if (!c.theirs && !root)
            continue;
        SCOPED_TRACE(std::to_string(c.mode) + (c.theirs ? " own file" : " root's file"));
        fs::remove(path);
        Put(path, Pattern(20));
        ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
        if (c.theirs) {
            ASSERT_EQ(chown(path.c_str(), u.uid, u.gid), 0);
        }
        EXPECT_EQ(AsOrdinaryUser([&] { return SavePrefs(path, p); }), c.saved);
        EXPECT_EQ(Get(path), c.saved ? DefaultBytes : Pattern(20));
        EXPECT_EQ(Names(dir), std::vector<std::string>{".game"}) << "no temporary file left";
        struct stat st;
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
    }
    if (!root)
        return;
    // Root may write any file, so a read-only one is replaced as before, keeping its mode.
    Put(path, Pattern(20));
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    EXPECT_TRUE(SavePrefs(path, p));
    EXPECT_EQ(Get(path), DefaultBytes);
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
}

// A symbolic link at the path is followed for writing only when it is the user's own or
// root's: root running a copy in another user's folder is not led into a file of root's.
TEST_F(SettingsFile, ALinkOfAnotherUsersIsNotFollowedForWriting)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to give the link away";
    const User u = Ordinary();
    Put(dir + "/roots", Pattern(20));
    fs::create_symlink(dir + "/roots", path);
    DefaultPrefs(p);
    struct Case {
        uid_t owner;
        bool followed;
    } cases[] = {{u.uid, false}, {0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner);
        ASSERT_EQ(lchown(path.c_str(), c.owner, c.owner), 0);
        TRefused refused = TRefused::None;
        EXPECT_EQ(SavePrefsAt(AT_FDCWD, path, p, &refused), c.followed);
        EXPECT_EQ(refused, c.followed ? TRefused::None : TRefused::OthersLink);
        EXPECT_EQ(Get(dir + "/roots"), c.followed ? DefaultBytes : Pattern(20));
        EXPECT_TRUE(fs::is_symlink(path));
    }
    // The user's own link, saved by the user, leads where it says.
    ASSERT_EQ(chown(dir.c_str(), u.uid, u.gid), 0);
    ASSERT_EQ(chown((dir + "/roots").c_str(), u.uid, u.gid), 0);
    ASSERT_EQ(lchown(path.c_str(), u.uid, u.gid), 0);
    const std::int32_t q[PrefCount] = {1, 2, 3, 4, 5};
    EXPECT_TRUE(AsOrdinaryUser([&] { return SavePrefs(path, q); }));
    std::int32_t back[PrefCount] = {};
    EXPECT_EQ(LoadPrefs(dir + "/roots", back), TLoad::Read);
    EXPECT_EQ(std::vector<std::int32_t>(back, back + PrefCount), std::vector<std::int32_t>(q, q + PrefCount));
}

TEST(SettingsUse, ValuesAreClampedWhereTheyAreUsed)
{
    struct Case {
        std::int32_t v;
        int interval, size, tubes;
    };
    const Case cases[] = {
        {INT_MIN, 1, 16, 0}, {-1, 1, 16, 0},    {0, 1, 16, 0},           {1, 1, 16, 1},
        {2, 2, 16, 2},       {15, 15, 16, 15},  {16, 16, 16, 16},        {17, 17, 17, 17},
        {99, 99, 99, 99},    {100, 100, 100, 100}, {101, 101, 101, 100}, {999, 999, 999, 100},
        {1000, 1000, 1000, 100}, {1001, 1000, 1000, 100}, {INT_MAX, 1000, 1000, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(UsedInterval(c.v), c.interval);
        EXPECT_EQ(UsedSize(c.v), c.size);
        EXPECT_EQ(UsedTubes(c.v), c.tubes);
    }
}
