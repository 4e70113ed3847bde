// The commands of the File menu.
#include "app/form1.h"
#include "app/frm_option.h"
#include "core/state.h"
#include "demo/kept.h"
#include "demo/play.h"

void TForm1::Reset1Click(TObject*) { Input(TInput::Reset()); }

void TForm1::Pause1Click(TObject*) { Input(TInput::Pause()); }

// The dialog is a question the window asks; OK's answer is the input.
void TForm1::Option1Click(TObject*)
{
    // A demo would ignore the answer: the question is not asked.
    if (Playing())
        return;
    // No tick may run under the modal dialog or the message box its values may bring.
    StandingStill([this] {
        TOptionValues v{pref[prInterval], pref[prWidth], pref[prHeight], pref[prTubes]};
        if (FrmOption->Ask(v))
            Input(TInput::Options(v));
    });
}

// The close event saves the settings (FormClose), after ending a watching. While a kept game is
// watched, Esc belongs to Stop watching instead (Watch).
void TForm1::Quit1Click(TObject*) { Close(); }
