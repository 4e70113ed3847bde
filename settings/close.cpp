// The settings saved as the window closes.
#include "settings/close.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/seams.h"
#include "core/state.h"
#include "settings/location.h"
#include "settings/lock.h"
#include "settings/prefs.h"
#include "settings/save_fault.h"

namespace {

void NotSaved(const std::string& why)
{
    std::fprintf(stderr, "pebblorama: settings not saved to %s: %s\n", fi_ini.c_str(), why.c_str());
}

const char* const Gone = "its folder is gone (renamed or removed while the game ran)";

// The part of the configuration folder that could not be made, as the player would name it.
std::string NotMade(const std::string& failed, int why)
{
    struct stat st;
    if (why == ENOTDIR && stat(failed.c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
        return failed + (S_ISREG(st.st_mode) ? " is a file, not a folder" : " is not a folder");
    return "the folder " + failed + " could not be made: " + std::strerror(why);
}

std::string Refusal(TRefused refused, int why, int folder)
{
    switch (refused) {
    case TRefused::Longer:
        return "it is longer than a settings record, so it is not overwritten";
    case TRefused::HardLinked:
        return "its folder takes no new file, and writing into the file in place would change its other "
               "names (hard links) too";
    case TRefused::OthersLink:
        return "it is a symbolic link of another user's, which is not followed";
    case TRefused::None:
        break;
    }
    struct stat st;
    if (why == EINVAL)
        return "it is not a regular file";
    if (why == ENOENT && fstat(folder, &st) == 0 && st.st_nlink == 0)
        return Gone;
    return std::strerror(why);
}

}  // namespace

void MergePrefs(const std::int32_t file[PrefCount], const std::int32_t run[PrefCount], std::uint32_t set,
                std::int32_t out[PrefCount])
{
    out[prHighScore] = std::max(file[prHighScore], run[prHighScore]);
    for (int i = prInterval; i < PrefCount; ++i)
        out[i] = (set >> i) & 1u ? run[i] : file[i];
}

// The player is not bothered with a failed save.
void SaveOnClose()
{
    if (fi_ini.empty()) {
        std::fprintf(stderr, "pebblorama: settings not saved: neither XDG_CONFIG_HOME nor HOME names a folder\n");
        return;
    }
    // A folder kept from the start is where the file goes, even when its path is free now.
    if (!SettingsFolder.empty() && !TSettingsPlace(fi_ini).kept) {
        // No folder, so no file: a run with nothing of its own makes neither.
        struct stat st;
        if (prefSet == 0 && stat(SettingsFolder.c_str(), &st) != 0) {
            std::int32_t was[PrefCount];
            DefaultPrefs(was);
            if (!SettingsDefaults.empty())
                (void)LoadPrefs(SettingsDefaults, was);
            if (pref[prHighScore] <= was[prHighScore])
                return;
        }
        std::string failed;
        if (!MakeSettingsFolder(SettingsFolder, failed)) {
            NotSaved(NotMade(failed, errno));
            return;
        }
    }
    const TSettingsPlace place(fi_ini);
    if (place.folder < 0) {
        NotSaved(errno == ENOENT ? Gone : std::strerror(errno));
        return;
    }
    // Another copy closing at the same moment waits here, and then merges with what this one
    // wrote.
    const TFolderLock lock(place.folder, CloseLockWaitMs);
    if (!lock.Held()) {
        const std::string why = lock.Error() == EWOULDBLOCK ? "another holder kept it for " +
                                                                  std::to_string(CloseLockWaitMs / 1000) + " s"
                                                            : std::strerror(lock.Error());
        std::fprintf(stderr, "pebblorama: the folder of %s could not be locked (%s); saving without the lock\n",
                     fi_ini.c_str(), why.c_str());
    }
    // Another copy of the game may have saved since this one started.
    std::int32_t now[PrefCount];
    DefaultPrefs(now);
    switch (LoadPrefsAt(place.folder, place.name, now)) {
    case TLoad::Unreadable:
        NotSaved(std::string("the file cannot be read (") + std::strerror(errno) + "), so it is not overwritten");
        return;
    case TLoad::NotRegular:
        NotSaved("it is not a regular file");
        return;
    case TLoad::Longer:
        NotSaved(Refusal(TRefused::Longer, 0, place.folder));
        return;
    case TLoad::Missing:
        if (!SettingsDefaults.empty())
            (void)LoadPrefs(SettingsDefaults, now);
        break;
    case TLoad::Read:
        break;
    }
    // Nothing of this run's own: writing would only risk what others wrote.
    if (prefSet == 0 && pref[prHighScore] <= now[prHighScore])
        return;
    if (Seams.saveFault && Seams.saveFault(TSaveStep::Merge)) {
        NotSaved(std::strerror(EIO));
        return;
    }
    std::int32_t out[PrefCount];
    MergePrefs(now, pref, prefSet, out);
    TRefused refused = TRefused::None;
    if (SavePrefsAt(place.folder, place.name, out, &refused))
        return;
    NotSaved(Refusal(refused, errno, place.folder));
}
