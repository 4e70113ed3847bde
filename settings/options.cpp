// The options dialog: interval, size for the next start, tubes per placement round.
#include "settings/options.h"

#include "app/form1.h"
#include "game/state.h"
#include "settings/memory.h"
#include "settings/prefs.h"

const THandler<TFrmOption> FrmOptionHandlers[2] = {
    {"Button1Click", &TFrmOption::Button1Click},
    {"Button2Click", &TFrmOption::Button2Click},
};

TFrmOption::TFrmOption(TComponent* Owner) : TForm(Owner, "FrmOption", BindHandlers(this, FrmOptionHandlers))
{
    Button1 = Component<TButton>("Button1");
    Button2 = Component<TButton>("Button2");
    Label1 = Component<TLabel>("Label1");
    Label2 = Component<TLabel>("Label2");
    Label3 = Component<TLabel>("Label3");
    Label4 = Component<TLabel>("Label4");
    EdtWait = Component<TSpinEdit>("EdtWait");
    EdtSizeX = Component<TSpinEdit>("EdtSizeX");
    EdtSizeY = Component<TSpinEdit>("EdtSizeY");
    EdtTutu = Component<TSpinEdit>("EdtTutu");
    Label5 = Component<TLabel>("Label5");
}

TFrmOption::~TFrmOption() = default;

// Every field is taken here, as OK is chosen: a number typed outside a field's range ("5000"
// for the interval, "0" tubes) counts as the nearest end of the range.
void TFrmOption::Button1Click(TObject*)
{
    NewWait = EdtWait->Value();
    NewSizeX = EdtSizeX->Value();
    NewSizeY = EdtSizeY->Value();
    NewTutu = EdtTutu->Value();
    SetModalResult(mrOk);
}

void TFrmOption::Button2Click(TObject*) { SetModalResult(mrCancel); }

void TForm1::Option1Click(TObject*)
{
    // No tick may run under the modal dialog or its message box.
    Timer1->SetEnabled(false);
    try {
        FrmOption->EdtWait->SetValue(pref[1]);
        FrmOption->EdtSizeX->SetValue(pref[2]);
        FrmOption->EdtSizeY->SetValue(pref[3]);
        FrmOption->EdtTutu->SetValue(pref[4]);
        if (FrmOption->ShowModal() == mrOk) {
            pref[1] = FrmOption->NewWait;
            // Compared with the size stored for the next start, not the running one. A size
            // whose pictures would not fit is not stored; a restart frees what this run holds.
            if (FrmOption->NewSizeX != pref[2] || FrmOption->NewSizeY != pref[3]) {
                const std::uint64_t need = FieldMemory(FrmOption->NewSizeX, FrmOption->NewSizeY);
                const std::uint64_t left = MemoryLeft(MemoryFacts(), FieldMemory(WX, WY));
                if (need > left) {
                    ShowMessage(NoRoomMessage(FrmOption->NewSizeX, FrmOption->NewSizeY, need, left) +
                                " The size is not changed.");
                } else {
                    ShowMessage("Please restart to change size.");
                    pref[2] = FrmOption->NewSizeX;
                    pref[3] = FrmOption->NewSizeY;
                }
            }
            Timer1->SetInterval(UsedInterval(pref[1]));
            pref[4] = FrmOption->NewTutu;
        }
    } catch (...) {
        Timer1->SetEnabled(true);
        throw;
    }
    Timer1->SetEnabled(true);
}
