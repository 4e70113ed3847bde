#include "app/form1.h"
#include "game/state.h"
#include "settings/prefs.h"

// A save that fails loses this run's settings but never stops the close.
void TForm1::FormClose(TObject*, TCloseAction&) { SavePrefs(fi_ini, pref); }
