// What the process can have, read from /proc and the cgroup's files, and the least of it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/memory.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t GB = std::uint64_t{1} << 30;
// Stands for a figure that is not known or a limit that is not set; the amounts in use fall back
// to 0 instead.
constexpr std::uint64_t None = TMemoryFacts::Unlimited;

// A tree of /proc and /sys files in a temporary folder.
struct FakeRoot {
    // The process id keeps test programs running side by side apart, but two FakeRoots in one
    // process share this folder, and making or destroying either clears it.
    fs::path root = fs::path(::testing::TempDir()) / ("memroot" + std::to_string(getpid()));
    FakeRoot() { fs::remove_all(root); }
    ~FakeRoot() { fs::remove_all(root); }
    void Put(const std::string& path, const std::string& text) const
    {
        // The path must be relative: joining an absolute one would drop the root and write to the
        // real system.
        const fs::path p = root / path;
        fs::create_directories(p.parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Read looks for it.
        std::ofstream(p) << text;
    }
    TMemoryFacts Read() const { return ReadMemoryFacts(root.string()); }
};

TEST(MemoryFacts, MemAvailableVmSizeAndTheTightestCgroupOfVersionTwo)
{
    FakeRoot r;
    r.Put("proc/meminfo", "MemTotal:       24000000 kB\nMemFree:  100 kB\nMemAvailable:    8000000 kB\n");
    r.Put("proc/self/status", "Name:\tpebblorama\nVmPeak:\t  900000 kB\nVmSize:\t  800000 kB\n");
    r.Put("proc/self/cgroup", "0::/user.slice/game\n");
    // The inner group sets no limit, so its parent's 4 GB is the one that binds. The usage must
    // come from that same group: 4 GB less 1 GB leaves 3 GB, below the roughly 7.6 GB available.
    r.Put("sys/fs/cgroup/user.slice/game/memory.max", "max\n");
    r.Put("sys/fs/cgroup/user.slice/game/memory.current", "1000\n");
    r.Put("sys/fs/cgroup/user.slice/memory.max", "4294967296\n");
    r.Put("sys/fs/cgroup/user.slice/memory.current", "1073741824\n");
    const TMemoryFacts f = r.Read();
    EXPECT_EQ(f.available, 8000000ull * 1024);
    EXPECT_EQ(f.addressUsed, 800000ull * 1024);
    EXPECT_EQ(f.groupLimit, 4 * GB);
    EXPECT_EQ(f.groupUsed, 1 * GB);
    EXPECT_EQ(MemoryLeft(f), 3 * GB);
}

TEST(MemoryFacts, CgroupVersionOneAndFilesThatAreMissingOrUnreadable)
{
    FakeRoot r;
    r.Put("proc/meminfo", "MemTotal: 1 kB\n");
    // Only the memory line leads to the limit files, under the memory folder and the path
    // /box/inner.
    r.Put("proc/self/cgroup", "5:cpu,cpuacct:/x\n4:memory:/box/inner\n0::/\n");
    r.Put("sys/fs/cgroup/memory/box/inner/memory.limit_in_bytes", "2147483648\n");
    r.Put("sys/fs/cgroup/memory/box/inner/memory.usage_in_bytes", "garbage\n");
    const TMemoryFacts f = r.Read();
    EXPECT_EQ(f.available, None) << "no MemAvailable line";
    EXPECT_EQ(f.addressUsed, 0u) << "no status file";
    EXPECT_EQ(f.groupLimit, 2 * GB);
    EXPECT_EQ(f.groupUsed, 0u);

    // Clears the files put through r, so f has to be read before this.
    FakeRoot empty;
    const TMemoryFacts nothing = empty.Read();
    EXPECT_EQ(nothing.available, None);
    EXPECT_EQ(nothing.groupLimit, None);
}

TEST(MemoryFacts, TheRealSystemGivesAFigure)
{
    // Reads the running system, so it needs a kernel that reports MemAvailable.
    const TMemoryFacts f = ReadMemoryFacts();
    EXPECT_NE(f.available, None);
    EXPECT_GT(f.addressUsed, 0u);
    EXPECT_GT(MemoryLeft(f), 0u);
}

TEST(MemoryLeft, TheLeastOfFreeMemoryAddressSpaceAndCgroupWithWhatARestartFrees)
{
    // Facts are listed as available, address limit, address used, group limit, group used. With 8,
    // 4, 1, 6 and 4 GB the candidates are 8, 4 - 1 = 3 and 6 - 4 = 2, so 2 GB is left.
    struct Case {
        TMemoryFacts facts;
        // Freed memory adds to what is available and comes off both amounts in use, which stop at
        // 0. With 2 GB freed, 1, 4, 3, 8 and 7 GB give 1 + 2, 4 - 1 and 8 - 5, each 3 GB.
        std::uint64_t freed, left;
    } cases[] = {
        {{}, 0, None},
        {{8 * GB, None, 1 * GB, None, 0}, 0, 8 * GB},
        {{8 * GB, 4 * GB, 1 * GB, None, 0}, 0, 3 * GB},
        {{8 * GB, 4 * GB, 1 * GB, 6 * GB, 4 * GB}, 0, 2 * GB},
        {{8 * GB, 4 * GB, 5 * GB, None, 0}, 0, 0},  // over the limit already
        {{1 * GB, None, 0, 3 * GB, 3 * GB}, 0, 0},
        {{1 * GB, 4 * GB, 3 * GB, 8 * GB, 7 * GB}, 2 * GB, 3 * GB},
        {{1 * GB, 4 * GB, 1 * GB, None, 0}, 2 * GB, 3 * GB},  // freed beyond the space in use
        {{None - 1, None, 0, None, 0}, 5 * GB, None},          // no wrap past the top
    };
    for (const Case& c : cases)
        EXPECT_EQ(MemoryLeft(c.facts, c.freed), c.left)
            << c.facts.available << " " << c.facts.addressLimit << " " << c.facts.addressUsed << " "
            << c.facts.groupLimit << " " << c.facts.groupUsed << " freed " << c.freed;
}

}  // namespace
