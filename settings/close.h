// What the game does with the settings file as its window closes.
#pragma once
#include <cstdint>

// The record a close writes over what the file holds now: the larger high score; for the other
// values this run's where its options dialog stored one (bit i of `set`), else the file's. So
// two copies of the game closed in either order keep each other's changes.
void MergePrefs(const std::int32_t file[5], const std::int32_t run[5], std::uint32_t set, std::int32_t out[5]);

// Reads the file again as start-up does and saves the merged record. A file that cannot be
// read is not overwritten. A save that fails loses this run's settings but never stops the
// close; one line on stderr says what happened.
void SaveOnClose();
