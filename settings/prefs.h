// The settings record's file and the values start-up actually uses from it.
#pragma once
#include <cstdint>
#include <string>

#include "game/state.h"

// "dir/name" -> "dir/.name"; no directory part means the current folder.
std::string SettingsPath(const std::string& argv0);

// Defaults: high score 0, interval 100 ms, 24 x 20 cells, 5 tubes.
void DefaultPrefs(std::int32_t p[5]);

// Reads at most 20 bytes over p; a missing or unreadable file leaves p as it was.
void LoadPrefs(const std::string& path, std::int32_t p[5]);

// Writes the 20 bytes without ever leaving a damaged file; false when it could not, with the
// reason in errno.
bool SavePrefs(const std::string& path, const std::int32_t p[5]);

// The dialog's ranges; the field sizes are MinFieldSize .. MaxFieldSize (game/state.h).
constexpr int MinInterval = 1, MaxInterval = 1000;  // ms
constexpr int MinTubes = 1, MaxTubes = 100;         // per refill

// What the game uses of values that may lie outside the dialog's ranges.
int UsedInterval(std::int32_t v);  // MinInterval .. MaxInterval
int UsedSize(std::int32_t v);      // MinFieldSize .. MaxFieldSize
int UsedTubes(std::int32_t v);     // 0 when v <= 0, else at most MaxTubes
