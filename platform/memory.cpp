/*
 * Gathers what limits the process's memory from /proc, getrlimit and the cgroup tree, and works
 * out how much room is left. ReadMemoryFacts collects the figures through small readers of text
 * files, and MemoryLeft reduces them to the tightest one. Unlimited is the largest 64-bit value
 * and also stands for a figure that could not be read, so it drops out of every minimum.
 */
#include "platform/memory.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/seams.h"

namespace {

// A file that cannot be opened gives an empty text, in which the callers find no number and no
// group.
std::string Slurp(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The number after "key:" in a /proc file, times unit; Unlimited when missing.
std::uint64_t Field(const std::string& text, const std::string& key, std::uint64_t unit)
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
        if (line.compare(0, key.size() + 1, key + ":") == 0) {
            unsigned long long v = 0;
            if (std::sscanf(line.c_str() + key.size() + 1, "%llu", &v) == 1)
                return static_cast<std::uint64_t>(v) * unit;
        }
    return TMemoryFacts::Unlimited;
}

// A cgroup file holding a number, or "max" for none.
std::uint64_t Number(const std::string& path)
{
    unsigned long long v = 0;
    const std::string text = Slurp(path);
    return std::sscanf(text.c_str(), "%llu", &v) == 1 ? static_cast<std::uint64_t>(v) : TMemoryFacts::Unlimited;
}

// Where the process's cgroup keeps its memory files: version 2 ("0::/path", memory.max) or
// version 1 ("N:memory:/path", memory.limit_in_bytes).
struct TGroup {
    std::string top, folder, limit, used;
};

TGroup Group(const std::string& root)
{
    std::istringstream lines(Slurp(root + "/proc/self/cgroup"));
    std::string line;
    TGroup g;
    while (std::getline(lines, line)) {
        const auto a = line.find(':'), b = line.find(':', a + 1);
        if (a == std::string::npos || b == std::string::npos)
            continue;
        // The added commas make the match one of whole names: "4:cpu,memory:/a" gives
        // ",cpu,memory," and the path "/a".
        const std::string controllers = "," + line.substr(a + 1, b - a - 1) + ",";
        const std::string path = line.substr(b + 1);
        if (controllers.find(",memory,") != std::string::npos) {
            const std::string top = root + "/sys/fs/cgroup/memory";
            return {top, top + path, "memory.limit_in_bytes", "memory.usage_in_bytes"};
        }
        // Only remembered, not returned: a later line naming the memory controller takes
        // precedence, as the limits are then kept in that tree.
        if (line.compare(0, 3, "0::") == 0) {
            const std::string top = root + "/sys/fs/cgroup";
            g = {top, top + path, "memory.max", "memory.current"};
        }
    }
    return g;
}

// Use above the limit leaves 0 instead of wrapping: 100 with 130 used gives 0.
std::uint64_t Less(std::uint64_t limit, std::uint64_t used)
{
    return limit == TMemoryFacts::Unlimited ? limit : limit - std::min(limit, used);
}

TMemoryFacts SystemFacts() { return ReadMemoryFacts(); }

}  // namespace

TMemoryFacts MemoryFacts() { return Seams.memoryFacts ? Seams.memoryFacts() : SystemFacts(); }

TMemoryFacts ReadMemoryFacts(const std::string& root)
{
    TMemoryFacts f;
    f.available = Field(Slurp(root + "/proc/meminfo"), "MemAvailable", 1024);
    const std::uint64_t size = Field(Slurp(root + "/proc/self/status"), "VmSize", 1024);
    // An unread size counts as nothing used; kept as Unlimited it would leave no room under any
    // address limit.
    f.addressUsed = size == TMemoryFacts::Unlimited ? 0 : size;
    rlimit as{};
    if (getrlimit(RLIMIT_AS, &as) == 0 && as.rlim_cur != RLIM_INFINITY)
        f.addressLimit = static_cast<std::uint64_t>(as.rlim_cur);
    // A limit set higher up the tree holds as well; the tightest room counts.
    const TGroup g = Group(root);
    std::string folder = g.folder;
    // Climbs from the process's own folder to the top: for "/a/b" it looks at top/a/b, top/a and
    // top. With no group found the folder is empty and nothing is read.
    while (!folder.empty() && folder.size() >= g.top.size()) {
        if (folder.back() == '/')
            folder.pop_back();
        const std::uint64_t limit = Number(folder + "/" + g.limit);
        if (limit != TMemoryFacts::Unlimited) {
            const std::uint64_t used = Number(folder + "/" + g.used);
            const std::uint64_t inUse = used == TMemoryFacts::Unlimited ? 0 : used;
            // Compares the room left, not the limits: 500 with 450 used replaces 200 with 100
            // used. Both figures must come from the same folder, as MemoryLeft subtracts one from
            // the other.
            if (Less(limit, inUse) < Less(f.groupLimit, f.groupUsed)) {
                f.groupLimit = limit;
                f.groupUsed = inUse;
            }
        }
        if (folder.size() <= g.top.size())
            break;
        folder.erase(folder.find_last_of('/'));
    }
    return f;
}

std::uint64_t MemoryLeft(const TMemoryFacts& f, std::uint64_t freed)
{
    auto plus = [](std::uint64_t a, std::uint64_t b) { return a > TMemoryFacts::Unlimited - b ? TMemoryFacts::Unlimited : a + b; };
    const std::uint64_t free = f.available == TMemoryFacts::Unlimited ? f.available : plus(f.available, freed);
    // Freed memory lowers the use, down to 0 at least: a limit of 100 with 80 used and 30 freed
    // leaves 50.
    const std::uint64_t address = Less(f.addressLimit, f.addressUsed - std::min(f.addressUsed, freed));
    const std::uint64_t group = Less(f.groupLimit, f.groupUsed - std::min(f.groupUsed, freed));
    return std::min({free, address, group});
}
