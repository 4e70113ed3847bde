// bench_demo: reading a recording of 64 MiB, the most --play and the replay driver take: the
// time, and the memory the parse holds at its peak over the file's size (allocated bytes,
// counted by operator new, the text itself not included: it is read a piece at a time).
//
//   bench_demo        three recordings: a mouse that never rests (moves and runs of ticks), the
//                     shortest lines that each stay a command (reset, pause), plain tick lines
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "demo/script.h"

namespace {

std::atomic<std::size_t> live{0}, peak{0};

void Count(std::size_t n)
{
    const std::size_t now = live.fetch_add(n) + n;
    std::size_t p = peak.load();
    while (now > p && !peak.compare_exchange_weak(p, now)) {
    }
}

}  // namespace

// Every allocation carries its size in front, so that delete knows what it gives back.
void* operator new(std::size_t n)
{
    void* p = std::malloc(n + 16);
    if (!p)
        throw std::bad_alloc();
    *static_cast<std::size_t*>(p) = n;
    Count(n);
    return static_cast<char*>(p) + 16;
}
void operator delete(void* p) noexcept
{
    if (!p)
        return;
    char* b = static_cast<char*>(p) - 16;
    live.fetch_sub(*reinterpret_cast<std::size_t*>(b));
    std::free(b);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }

namespace {

std::string Recording(int kind)
{
    std::string text = "# A game\npref 0 0\npref 1 100\npref 2 24\npref 3 20\npref 4 5\nseed 7\n";
    const std::size_t most = MaxDemoBytes - 64;
    for (unsigned i = 0; text.size() < most; ++i) {
        if (kind == 0)
            text += "move " + std::to_string(i % 577) + " " + std::to_string(i % 479) + " left\ntick " +
                    std::to_string(1 + i % 3) + "\n";
        else if (kind == 1)
            text += i % 2 ? "pause\n" : "reset\n";
        else
            text += "tick\n";
    }
    text.resize(text.rfind('\n', most) + 1);
    return text;
}

void BM_ReadRecording(benchmark::State& state)
{
    const std::string text = Recording(static_cast<int>(state.range(0)));
    std::size_t held = 0, commands = 0;
    double worst = 0;
    for (auto _ : state) {
        std::size_t at = 0;
        const auto read = [&](char* buf, std::size_t n) -> long {
            const std::size_t k = std::min(n, text.size() - at);
            std::copy_n(text.data() + at, k, buf);
            at += k;
            return static_cast<long>(k);
        };
        Script s;
        ScriptRead seen;
        std::string error;
        const std::size_t before = live.load();
        peak = before;
        if (!ReadScript(read, MaxDemoBytes, true, s, seen, error))
            state.SkipWithError(error.c_str());
        worst = std::max(worst, static_cast<double>(peak.load() - before));
        held = s.body.Bytes();
        commands = s.body.size();
    }
    struct rusage ru {};
    getrusage(RUSAGE_SELF, &ru);
    state.counters["file_MiB"] = static_cast<double>(text.size()) / (1 << 20);
    state.counters["commands"] = static_cast<double>(commands);
    state.counters["held_MiB"] = static_cast<double>(held) / (1 << 20);
    state.counters["peak_MiB"] = worst / (1 << 20);
    state.counters["peak_x_file"] = worst / static_cast<double>(text.size());
    state.counters["maxrss_MiB"] = static_cast<double>(ru.ru_maxrss) / 1024;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadRecording)->ArgName("moves0_shortest1_ticks2")->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
