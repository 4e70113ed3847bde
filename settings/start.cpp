// The settings read as the window is built.
#include "settings/start.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/state.h"
#include "settings/prefs.h"

// Fills pref in two layers, defaults then file, and stays quiet when there is no file.
void LoadOnStart(const std::string& path)
{
    // Has to come first: a file of 8 bytes replaces two values, and the other three stay as set
    // here.
    DefaultPrefs(pref);
    if (path.empty())
        return;
    const TLoad got = LoadPrefs(path, pref);
    if (got == TLoad::Read || got == TLoad::Missing)
        return;
    // Only Unreadable gets as far as errno, which is turned into text before fprintf can change
    // it.
    const std::string why = got == TLoad::NotRegular ? "it is not a regular file"
                            : got == TLoad::Longer   ? "it is longer than a settings record"
                                                     : std::strerror(errno);
    std::fprintf(stderr, "pebblorama: settings not read from %s: %s; this run uses the defaults and leaves the file as it is\n",
                 path.c_str(), why.c_str());
}
