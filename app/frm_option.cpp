// The options dialog: interval, size for the next start, tubes per placement round.
#include "app/frm_option.h"

#include <string>

#include "core/pref_fields.h"
#include "core/texts.h"

TFrmOption* FrmOption;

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
    // The ranges are the rules' own, which the store clamps to; each hint ends with its range.
    const struct {
        TSpinEdit* edit;
        TPrefField field;
    } fields[] = {{EdtWait, prInterval}, {EdtSizeX, prWidth}, {EdtSizeY, prHeight}, {EdtTutu, prTubes}};
    for (const auto& f : fields) {
        const TPrefLimit l = LimitOf(f.field);
        f.edit->SetRange(l.lo, l.hi);
        f.edit->SetValue(l.lo);
        f.edit->SetHint(f.edit->Hint() + "; " +
                        Fill(TR("FrmOption", "%1 to %2"), std::to_string(l.lo), std::to_string(l.hi)));
    }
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

bool TFrmOption::Ask(TOptionValues& values)
{
    EdtWait->SetValue(values.wait);
    EdtSizeX->SetValue(values.sizeX);
    EdtSizeY->SetValue(values.sizeY);
    EdtTutu->SetValue(values.tutu);
    if (ShowModal() != mrOk)
        return false;
    values = {NewWait, NewSizeX, NewSizeY, NewTutu};
    return true;
}
