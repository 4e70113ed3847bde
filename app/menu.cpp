// The Reset and Pause commands of the File menu.
#include "app/form1.h"
#include "game/state.h"

// Ends a game without game over: the high score is not touched. A paused game ends too, so
// the check mark goes with it rather than showing a pause that no longer exists.
void TForm1::Reset1Click(TObject*)
{
    Title();
    Pause1->SetChecked(false);
}

void TForm1::Pause1Click(TObject*)
{
    if (mo == moPlay) {
        mo = moPause;
        Pause1->SetChecked(true);
    } else if (mo == moPause) {
        mo = moPlay;
        Pause1->SetChecked(false);
    }
}
