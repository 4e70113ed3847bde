#include "settings/options.h"

#include "app/form1.h"
#include "game/state.h"

// Placeholders until the options dialog lands.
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
void TFrmOption::Button1Click(TObject*) {}
void TFrmOption::Button2Click(TObject*) {}
void TForm1::Option1Click(TObject*) {}
