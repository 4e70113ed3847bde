// bench_kept: a history of 100 MiB, far past any player's: the time and the memory at its peak
// (allocated bytes, counted by operator new) of charting it, as the best games' window does, and
// of ending a game into it. Neither should grow with the history's length but the chart's time.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "scores/best.h"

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

namespace fs = std::filesystem;

// A data folder of its own with a history of 100 MiB, made once, removed at the end.
struct TBigHistory {
    std::string dir;
    std::uintmax_t bytes = 0;
    TBigHistory()
    {
        std::string pattern = (fs::temp_directory_path() / "pebblorama-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            return;
        dir = pattern;
        std::ofstream out(dir + "/" + HistoryFileName);
        out << HistoryVersionLine << "\n";
        std::string block;
        for (int k = 0; k < 1000; ++k)
            block += "2024-05-01T14:03:22+02:00\t" + std::to_string(k % 97) + "\t3\t61500\n";
        while (out.tellp() < 100 << 20)
            out << block;
        out.close();
        bytes = fs::file_size(dir + "/" + HistoryFileName);
        SetDataFolder(dir);
    }
    ~TBigHistory()
    {
        SetDataFolder("");
        std::error_code ec;
        if (!dir.empty())
            fs::remove_all(dir, ec);
    }
};

TBigHistory& Big()
{
    static TBigHistory big;
    return big;
}

template <typename Step>
void Measure(benchmark::State& state, Step step)
{
    const TBigHistory& big = Big();
    if (big.dir.empty()) {
        state.SkipWithError("no folder of its own");
        return;
    }
    double worst = 0;
    for (auto _ : state) {
        const std::size_t before = live.load();
        peak = before;
        step();
        worst = std::max(worst, static_cast<double>(peak.load() - before));
    }
    state.counters["history_MiB"] = static_cast<double>(big.bytes) / (1 << 20);
    state.counters["peak_KiB"] = worst / 1024;
}

void BM_ChartOfALongHistory(benchmark::State& state)
{
    Measure(state, [] { benchmark::DoNotOptimize(LoadChart()); });
}
BENCHMARK(BM_ChartOfALongHistory)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GameEndedIntoALongHistory(benchmark::State& state)
{
    KeptSeams.account = [] { return "Ada"; };
    Measure(state, [] {
        benchmark::DoNotOptimize(EnterFinishedGame({.score = 5, .tubes = 1, .playMs = 1000, .when = "2024-05-01T14:03:22+02:00", .recording = ""}));
    });
    KeptSeams = {};
}
BENCHMARK(BM_GameEndedIntoALongHistory)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
