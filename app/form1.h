// The main window: every component, handler and drawing method of the game. Each handler and
// method forwards to the rule in its own folder (app/forward.cpp).
#pragma once
#include "platform/forms.h"

class TForm1 : public TForm {
public:
    // Components, in the order the layout creates them.
    TTimer* Timer1;
    TImage* Image1;  // frame, composed every tick
    TImage* Image2;  // sprite sheet; its brick cell holds the current wall style
    TImage* Image3;  // background: the map as tiles
    TMainMenu* MainMenu1;
    TMenuItem* File1;
    TMenuItem* Option1;
    TMenuItem* N1;
    TMenuItem* Quit1;
    TMenuItem* Reset1;
    TMenuItem* Pause1;
    TMenuItem* Help1;
    TMenuItem* HowToPlay1;
    TMenuItem* About1;
    TPaintBox* PaintBox1;  // the view

    // Handlers, bound by name from the layout.
    void Timer1Timer(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void Reset1Click(TObject* Sender);
    void Option1Click(TObject* Sender);
    void Quit1Click(TObject* Sender);
    void Pause1Click(TObject* Sender);
    void HowToPlay1Click(TObject* Sender);
    void About1Click(TObject* Sender);
    void PaintBox1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void PaintBox1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);

    // Drawing. BitBlt copies under the mode it is given and PatBlt blackens; a canvas keeps no
    // mode, so no copy depends on one an earlier copy left.
    void BitBlt(TCanvas* dest, int x, int y, int w, int h, TCanvas* src, int sx, int sy, TCopyMode mode);
    void PatBlt(TCanvas* dest, int x, int y, int w, int h);
    void Prin(int x, int y, const char* text);
    void PutSc();

    void PutChr(int x, int y);
    void Title();
    void Shoki();

    explicit TForm1(TComponent* Owner);
    ~TForm1() override;
};

extern TForm1* Form1;

// WX and WY for this run: pref's size, or the default size when the pictures of pref's size
// would not fit in the memory the process can have (pref keeps its size; the player is told
// once the window shows). A demo played at a size that does not fit is an error. The
// constructor calls it once pref is loaded, unless a recording did first, to write the size
// played into its header.
void ChooseRunSize();

// Keeps a text the tick writes, for the view; the constructor hooks it up to the drawing.
void NoteText(const TRect& r);

// The handler names a layout may use for the main window.
extern const THandler<TForm1> Form1Handlers[10];
