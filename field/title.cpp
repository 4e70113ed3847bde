#include "app/form1.h"
#include "game/state.h"

// Placeholder until the title screen lands: a black frame in title mode.
void TForm1::Title()
{
    PatBlt(Image1->Canvas(), 0, 0, SCX, SCY);
    mo = moTitle;
    Timer1->SetEnabled(true);
}
