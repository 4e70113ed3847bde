// The settings saved as the window closes.
#include "settings/close.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "game/state.h"
#include "settings/location.h"
#include "settings/prefs.h"

namespace {

void NotSaved(const std::string& why)
{
    std::fprintf(stderr, "pebblorama: settings not saved to %s: %s\n", fi_ini.c_str(), why.c_str());
}

bool FolderGone(const std::string& file)
{
    const auto slash = file.rfind('/');
    if (slash == std::string::npos)
        return false;
    struct stat st;
    return stat(file.substr(0, slash + 1).c_str(), &st) != 0 && errno == ENOENT;
}

}  // namespace

void MergePrefs(const std::int32_t file[5], const std::int32_t run[5], std::uint32_t set, std::int32_t out[5])
{
    out[0] = std::max(file[0], run[0]);
    for (int i = 1; i < PrefCount; ++i)
        out[i] = (set >> i) & 1u ? run[i] : file[i];
}

// The player is not bothered with a failed save.
void SaveOnClose()
{
    if (fi_ini.empty()) {
        std::fprintf(stderr, "pebblorama: settings not saved: neither XDG_CONFIG_HOME nor HOME names a folder\n");
        return;
    }
    std::string failed;
    if (!SettingsFolder.empty() && !MakeSettingsFolder(SettingsFolder, failed)) {
        NotSaved("the folder " + failed + " could not be made: " + std::strerror(errno));
        return;
    }
    const std::string file = SettingsPathNow(fi_ini);
    // Another copy of the game may have saved since this one started.
    std::int32_t now[PrefCount];
    DefaultPrefs(now);
    switch (LoadPrefs(file, now)) {
    case TLoad::Unreadable:
        NotSaved(std::string("the file cannot be read (") + std::strerror(errno) + "), so it is not overwritten");
        return;
    case TLoad::NotRegular:
        NotSaved("it is not a regular file");
        return;
    case TLoad::Missing:
        if (!SettingsDefaults.empty())
            (void)LoadPrefs(SettingsDefaults, now);
        break;
    case TLoad::Read:
        break;
    }
    std::int32_t out[PrefCount];
    MergePrefs(now, pref, prefSet, out);
    if (SavePrefs(file, out))
        return;
    const int why = errno;
    if (why == EINVAL)
        NotSaved("it is not a regular file");
    else if (why == ENOENT && FolderGone(fi_ini))
        NotSaved("its folder is gone (renamed or removed while the game ran)");
    else
        NotSaved(std::strerror(why));
}
