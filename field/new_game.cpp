#include "app/form1.h"
#include "game/state.h"

// Placeholder until New game lands.
void TForm1::Shoki() {}
