#include "app/form1.h"
#include "game/state.h"
#include "settings/location.h"
#include "settings/prefs.h"

// A save that fails loses this run's settings but never stops the close.
void TForm1::FormClose(TObject*, TCloseAction&)
{
    if (!SettingsFolder.empty())
        MakeSettingsFolder(SettingsFolder);
    SavePrefs(fi_ini, pref);
}
