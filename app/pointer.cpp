#include "app/form1.h"
#include "game/state.h"

// Placeholders until pointer input lands.
void TForm1::PaintBox1MouseDown(TObject*, TMouseButton, TShiftState, int, int) {}
void TForm1::PaintBox1MouseMove(TObject*, TShiftState, int, int) {}
void TForm1::PutChr(int, int) {}
