#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/form1.h"
#include "game/state.h"
#include "settings/location.h"
#include "settings/prefs.h"

// A save that fails loses this run's settings but never stops the close; the player is not
// bothered, and one line on stderr says what happened.
void TForm1::FormClose(TObject*, TCloseAction&)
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
