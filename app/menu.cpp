#include "app/form1.h"
#include "game/state.h"

// Placeholders until the menu commands land.
void TForm1::Reset1Click(TObject*) {}
void TForm1::Pause1Click(TObject*) {}
