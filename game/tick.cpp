#include "app/form1.h"
#include "game/state.h"

// Placeholder until the tick lands.
void TForm1::Timer1Timer(TObject*) {}
