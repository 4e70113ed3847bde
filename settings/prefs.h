// The settings record's file and the values start-up actually uses from it.
#pragma once
#include <cstdint>
#include <string>

#include "core/state.h"

// "dir/name" -> "dir/.name"; no directory part means the current folder.
std::string SettingsPath(const std::string& argv0);

// Fills p with DefaultPrefValues (core/pref_fields.h).
void DefaultPrefs(std::int32_t p[PrefCount]);

enum class TLoad {
    Read,        // the file's bytes replaced p's first ones
    Missing,     // no file there (nor a folder on the way): p as it was
    Unreadable,  // there but could not be read, the reason in errno: p as it was
    NotRegular,  // a folder, a pipe, a device: p as it was, and nothing was opened
    Longer,      // more than 20 bytes, so not a record the game wrote: p as it was
};

// Reads the file's bytes over p; a file of more than 20 bytes gives none of them.
TLoad LoadPrefs(const std::string& path, std::int32_t p[PrefCount]);
// The same, with a relative `path` taken from the open folder `folder` (AT_FDCWD: as above).
TLoad LoadPrefsAt(int folder, const std::string& path, std::int32_t p[PrefCount]);

// Files a save leaves alone although it could write them, since that would destroy bytes the
// game did not write or write where the player did not mean.
enum class TRefused {
    None,
    Longer,      // more than 20 bytes: not a settings record (errno EFBIG)
    HardLinked,  // only an in-place write was left, into a file with other names (EMLINK)
    OthersLink,  // a symbolic link of neither the user's nor root's on the way (EPERM)
};

// Writes the 20 bytes without ever leaving a damaged file; false when it could not, with the
// reason in errno. Temporary files that an earlier save left beside it are removed.
bool SavePrefs(const std::string& path, const std::int32_t p[PrefCount]);
// The same inside the open folder `folder`; `refused`, when given, says which of the files
// above was left alone.
bool SavePrefsAt(int folder, const std::string& path, const std::int32_t p[PrefCount], TRefused* refused = nullptr);

// A save cut off by a kill leaves "NAME.tmpDIGITS" beside the file; one older than this is no
// other copy's save in progress.
constexpr int LeftoverSeconds = 60;

// What the game uses of values that may lie outside the dialog's ranges (PrefLimits,
// core/pref_fields.h).
int UsedInterval(std::int32_t v);  // clamped to prInterval's range
int UsedSize(std::int32_t v);      // clamped to prWidth's (and prHeight's) range
int UsedTubes(std::int32_t v);     // 0 when v <= 0, else at most prTubes' maximum
