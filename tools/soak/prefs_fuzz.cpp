// pebblorama-prefs-fuzz: feeds the settings loader random files and checks what it makes of them.
//
//   pebblorama-prefs-fuzz [--files N] [--seed S]
//
// Each file is 0 .. 64 bytes of random bytes and extreme values. The record read over the
// defaults must hold exactly the file's first bytes, little-endian; the values the game uses
// must lie in their ranges; saving and loading again must give the same record (one file in
// ten, since every save waits for the disk).
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "settings/prefs.h"

namespace {

const std::int32_t Extremes[] = {INT_MIN, INT_MIN + 1, -1000, -1, 0, 1, 15, 16, 17, 999, 1000, 1001, 100, 101, INT_MAX};

int failures = 0;

void Fail(const std::string& what, const std::vector<unsigned char>& bytes)
{
    if (++failures > 10)
        return;
    std::fprintf(stderr, "pebblorama-prefs-fuzz: %s; file:", what.c_str());
    for (unsigned char b : bytes)
        std::fprintf(stderr, " %02x", b);
    std::fprintf(stderr, "\n");
}

std::vector<unsigned char> RandomFile(std::mt19937& rng)
{
    const int len = std::uniform_int_distribution<int>(0, 64)(rng);
    std::vector<unsigned char> bytes;
    while (static_cast<int>(bytes.size()) < len) {
        if (rng() % 2) {
            bytes.push_back(static_cast<unsigned char>(rng()));
        } else {
            const auto v = static_cast<std::uint32_t>(Extremes[rng() % std::size(Extremes)]);
            for (int k = 0; k < 4; ++k)
                bytes.push_back(static_cast<unsigned char>(v >> (8 * k)));
        }
    }
    bytes.resize(len);
    return bytes;
}

void Check(const std::string& path, const std::vector<unsigned char>& bytes, bool save)
{
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::int32_t p[5];
    DefaultPrefs(p);
    LoadPrefs(path, p);

    // What the loader must give: the defaults with the file's first 20 bytes laid over them.
    std::int32_t want[5];
    DefaultPrefs(want);
    for (std::size_t i = 0; i < std::min<std::size_t>(bytes.size(), 20); ++i) {
        auto v = static_cast<std::uint32_t>(want[i / 4]);
        const int shift = 8 * static_cast<int>(i % 4);
        v = (v & ~(0xFFu << shift)) | (static_cast<std::uint32_t>(bytes[i]) << shift);
        want[i / 4] = static_cast<std::int32_t>(v);
    }
    if (!std::equal(p, p + 5, want))
        Fail("record differs from the file's bytes", bytes);

    const int interval = UsedInterval(p[1]), w = UsedSize(p[2]), h = UsedSize(p[3]), tubes = UsedTubes(p[4]);
    if (interval < 1 || interval > 1000 || (p[1] >= 1 && p[1] <= 1000 && interval != p[1]))
        Fail("interval " + std::to_string(p[1]) + " used as " + std::to_string(interval), bytes);
    for (auto [v, used] : {std::pair{p[2], w}, std::pair{p[3], h}})
        if (used < 16 || used > 1000 || (v >= 16 && v <= 1000 && used != v))
            Fail("size " + std::to_string(v) + " used as " + std::to_string(used), bytes);
    if (tubes < 0 || tubes > 100 || (p[4] <= 0 && tubes != 0) || (p[4] > 0 && tubes != std::min(p[4], 100)))
        Fail("tube count " + std::to_string(p[4]) + " used as " + std::to_string(tubes), bytes);

    // Written back unchanged, exactly 20 bytes, and read again the same. Saving syncs the
    // disk, so only some records take this round.
    if (!save)
        return;
    const std::string saved = path + ".saved";
    if (!SavePrefs(saved, p)) {
        Fail("could not save", bytes);
        return;
    }
    struct stat st;
    if (stat(saved.c_str(), &st) != 0 || st.st_size != 20)
        Fail("saved file is not 20 bytes", bytes);
    std::int32_t back[5] = {7, 7, 7, 7, 7};
    LoadPrefs(saved, back);
    if (!std::equal(p, p + 5, back))
        Fail("saved record reads back differently", bytes);
}

}  // namespace

int main(int argc, char** argv)
{
    long files = 20000;
    unsigned seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--files")
            files = std::atol(argv[i + 1]);
        else if (a == "--seed")
            seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
    }
    // In memory where possible: every save syncs, which on a disk takes milliseconds.
    char dir[] = "/dev/shm/pebblorama-prefs-fuzz-XXXXXX";
    char fallback[] = "/tmp/pebblorama-prefs-fuzz-XXXXXX";
    const bool inMemory = mkdtemp(dir) != nullptr;
    if (!inMemory && !mkdtemp(fallback)) {
        std::perror("pebblorama-prefs-fuzz: mkdtemp");
        return 1;
    }
    const std::string folder = inMemory ? dir : fallback;
    const std::string path = folder + "/.pebblorama";
    std::mt19937 rng(seed);
    for (long n = 0; n < files; ++n)
        Check(path, RandomFile(rng), n % 10 == 0);

    // Paths that are no file at all leave the defaults.
    std::int32_t p[5], def[5];
    DefaultPrefs(def);
    for (const std::string& odd : {folder, path + ".missing", path + ".saved/x", std::string()}) {
        DefaultPrefs(p);
        LoadPrefs(odd, p);
        if (!std::equal(p, p + 5, def))
            Fail("'" + odd + "' changed the defaults", {});
    }
    unlink(path.c_str());
    unlink((path + ".saved").c_str());
    rmdir(folder.c_str());
    std::printf("prefs fuzz: %ld files, %d failures\n", files, failures);
    return failures ? 1 : 0;
}
