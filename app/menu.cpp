// The Reset and Pause commands of the File menu.
#include "app/form1.h"
#include "game/state.h"

// Ends a game without game over: the high score is not touched. The pause mark is left as it
// was on purpose; the next game's first Pause sets it again and its second clears it.
void TForm1::Reset1Click(TObject*) { Title(); }

void TForm1::Pause1Click(TObject*)
{
    if (mo == moPlay) {
        mo = moPause;
        pausemark = true;
    } else if (mo == moPause) {
        mo = moPlay;
        pausemark = false;
    }
    Pause1->SetChecked(pausemark);
}
