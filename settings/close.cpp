#include "app/form1.h"
#include "game/state.h"
#include "settings/prefs.h"

void TForm1::FormClose(TObject*, TCloseAction&) { SavePrefs(fi_ini, pref); }
