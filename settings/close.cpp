// The settings saved as the window closes.
#include "settings/close.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "game/state.h"
#include "settings/location.h"
#include "settings/prefs.h"

// The player is not bothered with a failed save.
void SaveOnClose()
{
    if (fi_ini.empty()) {
        std::fprintf(stderr, "pebblorama: settings not saved: neither XDG_CONFIG_HOME nor HOME names a folder\n");
        return;
    }
    if (!SettingsFolder.empty())
        MakeSettingsFolder(SettingsFolder);
    if (!SavePrefs(fi_ini, pref)) {
        const int why = errno;
        std::fprintf(stderr, "pebblorama: settings not saved to %s: %s\n", fi_ini.c_str(), std::strerror(why));
    }
}
