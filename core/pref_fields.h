// The settings record's fields, in the file's order, and the ranges the player may set them to.
#pragma once
#include <array>
#include <cstdint>

enum TPrefField : int { prHighScore, prInterval, prWidth, prHeight, prTubes };
constexpr int PrefCount = prTubes + 1;

// The record of a first start, and of a file too short to give every field: no high score,
// 100 ms, 24 x 20 cells, 5 tubes.
inline constexpr std::array<std::int32_t, PrefCount> DefaultPrefValues = {0, 100, 24, 20, 5};

// What the options dialog offers and what its OK stores; the high score has no range. Files
// may hold anything: start-up clamps what it uses (settings/prefs.h).
struct TPrefLimit {
    TPrefField field;
    std::int32_t lo, hi;
};
inline constexpr TPrefLimit PrefLimits[] = {
    {prInterval, 1, 1000},  // ms
    {prWidth, 16, 1000},    // cells
    {prHeight, 16, 1000},
    {prTubes, 1, 100},  // per placement round
};

// The field's range; the whole int32 for a field without one.
constexpr TPrefLimit LimitOf(TPrefField f)
{
    for (const TPrefLimit& l : PrefLimits)
        if (l.field == f)
            return l;
    return {f, INT32_MIN, INT32_MAX};
}

constexpr std::int32_t ClampPref(TPrefField f, std::int32_t v)
{
    const TPrefLimit l = LimitOf(f);
    return v < l.lo ? l.lo : v > l.hi ? l.hi : v;
}
