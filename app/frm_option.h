// The options dialog.
#pragma once
#include <cstdint>

#include "platform/forms.h"
#include "settings/options.h"

class TFrmOption : public TForm {
public:
    TButton* Button1;  // OK
    TButton* Button2;  // Cancel
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label3;
    TLabel* Label4;
    TSpinEdit* EdtWait;
    TSpinEdit* EdtSizeX;
    TSpinEdit* EdtSizeY;
    TSpinEdit* EdtTutu;
    TLabel* Label5;

    // What the fields held when OK was chosen, each within its range.
    std::int32_t NewWait = 0;
    std::int32_t NewSizeX = 0;
    std::int32_t NewSizeY = 0;
    std::int32_t NewTutu = 0;

    // Fills the fields from `values`, shows the dialog modally, and on OK puts the fields'
    // values back into `values` and returns true.
    bool Ask(TOptionValues& values);

    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);

    explicit TFrmOption(TComponent* Owner);
    ~TFrmOption() override;
};

extern const THandler<TFrmOption> FrmOptionHandlers[2];

extern TFrmOption* FrmOption;
