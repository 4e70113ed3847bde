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

#include "core/pref_fields.h"
#include "settings/prefs.h"

namespace {

// The ends of the int32 and each range's ends with their neighbours.
const std::vector<std::int32_t> Extremes = [] {
    std::vector<std::int32_t> v = {INT_MIN, INT_MIN + 1, -1000, -1, 0, INT_MAX};
    for (const TPrefLimit& l : PrefLimits)
        for (std::int32_t end : {l.lo, l.hi})
            for (std::int32_t d : {-1, 0, 1})
                if (std::find(v.begin(), v.end(), end + d) == v.end())
                    v.push_back(end + d);
    return v;
}();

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
            const auto v = static_cast<std::uint32_t>(Extremes[rng() % Extremes.size()]);
            for (int k = 0; k < 4; ++k)
                bytes.push_back(static_cast<unsigned char>(v >> (8 * k)));
        }
    }
    bytes.resize(len);
    return bytes;
}

std::vector<unsigned char> Bytes(const std::int32_t p[PrefCount])
{
    std::vector<unsigned char> b;
    for (int i = 0; i < PrefCount; ++i)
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
    std::int32_t before[PrefCount];
    if (rng() % 2)
        DefaultPrefs(before);
    else
        for (std::int32_t& v : before)
            v = static_cast<std::int32_t>(rng());
    std::int32_t p[PrefCount];
    std::copy(before, before + PrefCount, p);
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

    // The values the game uses: the record's, clamped to the dialog's ranges; a tube count of 0
    // or less places none.
    auto clamp = [](std::int32_t v, TPrefField f, std::int32_t lo) {
        return static_cast<int>(std::clamp<std::int32_t>(v, lo, LimitOf(f).hi));
    };
    const std::int32_t wait = p[prInterval], tubes = p[prTubes];
    if (UsedInterval(wait) != clamp(wait, prInterval, LimitOf(prInterval).lo))
        Fail("interval " + std::to_string(wait) + " used as " + std::to_string(UsedInterval(wait)), bytes);
    for (TPrefField f : {prWidth, prHeight})
        if (UsedSize(p[f]) != clamp(p[f], f, LimitOf(f).lo))
            Fail("size " + std::to_string(p[f]) + " used as " + std::to_string(UsedSize(p[f])), bytes);
    if (UsedTubes(tubes) != clamp(tubes, prTubes, 0))
        Fail("tube count " + std::to_string(tubes) + " used as " + std::to_string(UsedTubes(tubes)), bytes);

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
    std::int32_t back[PrefCount];
    std::fill(back, back + PrefCount, 7);
    LoadPrefs(saved, back);
    if (!std::equal(p, p + PrefCount, back))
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
    std::int32_t p[PrefCount], defaults[PrefCount];
    DefaultPrefs(defaults);
    for (const std::string& odd : {folder, path + ".missing", path + ".saved/x", std::string()}) {
        std::copy(defaults, defaults + PrefCount, p);
        LoadPrefs(odd, p);
        if (!std::equal(p, p + PrefCount, defaults))
            Fail("'" + odd + "' changed the defaults", {});
    }
    unlink(path.c_str());
    unlink((path + ".saved").c_str());
    rmdir(folder.c_str());
    std::printf("prefs fuzz: %ld files, %d failures\n", files, failures);
    return failures ? 1 : 0;
}
