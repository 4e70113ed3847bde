// pebblorama-prefs-fuzz: feeds the settings loader random files and checks what it makes of them.
//
//   pebblorama-prefs-fuzz [--files N] [--seed S]
//
// Each file is 0 .. 64 bytes of random bytes and extreme values. The record read over the
// defaults, or over a random record, must hold exactly the file's bytes, little-endian, and
// what it held before where the file is shorter than 20 bytes; a longer file is no record and
// must leave it as it was, and must never be saved over; the values the game uses must be the
// record's clamped to their ranges; saving must write exactly the record's 20 bytes, and
// loading them again give the same record (one file in ten, since every save waits for the
// disk). What is expected is worked out here, apart from the code under test.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "settings/prefs.h"

namespace {

// The defaults as the file format fixes them: high score, interval, width, height, tubes.
const std::int32_t Defaults[5] = {0, 100, 24, 20, 5};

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

std::vector<unsigned char> Bytes(const std::int32_t p[5])
{
    std::vector<unsigned char> b;
    for (int i = 0; i < 5; ++i)
        for (int k = 0; k < 4; ++k)
            b.push_back(static_cast<unsigned char>(static_cast<std::uint32_t>(p[i]) >> (8 * k)));
    return b;
}

std::vector<unsigned char> Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Check(const std::string& path, const std::vector<unsigned char>& bytes, std::mt19937& rng, bool save)
{
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Over the defaults as start-up loads, or over a record of random values.
    std::int32_t before[5];
    const bool overDefaults = rng() % 2;
    for (int i = 0; i < 5; ++i)
        before[i] = overDefaults ? Defaults[i] : static_cast<std::int32_t>(rng());
    if (overDefaults) {
        std::int32_t d[5];
        DefaultPrefs(d);
        if (!std::equal(d, d + 5, Defaults))
            Fail("the defaults are not 0, 100, 24, 20, 5", bytes);
    }
    std::int32_t p[5];
    std::copy(before, before + 5, p);
    const TLoad got = LoadPrefs(path, p);
    const bool longer = bytes.size() > 20;
    if (got != (longer ? TLoad::Longer : TLoad::Read))
        Fail(longer ? "a file longer than a record was read" : "a record was not read", bytes);

    // What the loader must give: the record before with the file's bytes laid over it.
    std::vector<unsigned char> want = Bytes(before);
    if (!longer)
        std::copy(bytes.begin(), bytes.end(), want.begin());
    if (Bytes(p) != want)
        Fail("record differs from the file's bytes", bytes);

    // The values the game uses: the record's, clamped to the dialog's ranges.
    auto clamp = [](std::int32_t v, int lo, int hi) { return static_cast<int>(std::clamp<std::int32_t>(v, lo, hi)); };
    if (UsedInterval(p[1]) != clamp(p[1], 1, 1000))
        Fail("interval " + std::to_string(p[1]) + " used as " + std::to_string(UsedInterval(p[1])), bytes);
    for (std::int32_t v : {p[2], p[3]})
        if (UsedSize(v) != clamp(v, 16, 1000))
            Fail("size " + std::to_string(v) + " used as " + std::to_string(UsedSize(v)), bytes);
    if (UsedTubes(p[4]) != clamp(p[4], 0, 100))
        Fail("tube count " + std::to_string(p[4]) + " used as " + std::to_string(UsedTubes(p[4])), bytes);

    // Written back as exactly its 20 bytes, and read again the same; a longer file stays whole.
    if (!save)
        return;
    if (longer) {
        if (SavePrefs(path, p) || Read(path) != bytes)
            Fail("a file longer than a record was saved over", bytes);
        return;
    }
    const std::string saved = path + ".saved";
    if (!SavePrefs(saved, p)) {
        Fail("could not save", bytes);
        return;
    }
    if (Read(saved) != Bytes(p))
        Fail("saved file is not the record's 20 bytes", bytes);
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
        Check(path, RandomFile(rng), rng, n % 10 == 0);

    // Paths that are no file at all leave the defaults.
    std::int32_t p[5];
    for (const std::string& odd : {folder, path + ".missing", path + ".saved/x", std::string()}) {
        std::copy(Defaults, Defaults + 5, p);
        LoadPrefs(odd, p);
        if (!std::equal(p, p + 5, Defaults))
            Fail("'" + odd + "' changed the defaults", {});
    }
    unlink(path.c_str());
    unlink((path + ".saved").c_str());
    rmdir(folder.c_str());
    std::printf("prefs fuzz: %ld files, %d failures\n", files, failures);
    return failures ? 1 : 0;
}
