// What the game does with the settings file as its window closes.
#pragma once
#include <cstdint>

#include "core/pref_fields.h"

// The record a close writes over what the file holds now: the larger high score; for the other
// values this run's where its options dialog stored one (bit i of `set`), else the file's. So
// two copies of the game closed in either order keep each other's changes.
void MergePrefs(const std::int32_t file[PrefCount], const std::int32_t run[PrefCount], std::uint32_t set,
                std::int32_t out[PrefCount]);

// How long a close waits for another copy's close to let go of the settings folder; then it
// saves without the lock rather than hang (a stale lock on a network file system).
constexpr int CloseLockWaitMs = 2000;

// Reads the file again as start-up does and saves the merged record, all under the folder's
// lock, so that two copies closed at once are saved one after the other. A run with nothing of
// its own (no confirmed option, no higher high score) writes nothing. A file that cannot be
// read, or is longer than a record, is not overwritten. A save that fails loses this run's
// settings but never stops the close; one line on stderr says what happened.
void SaveOnClose();
