// The main window's handlers and drawing methods, each forwarding to its rule.
#include "app/form1.h"
#include "app/frm_option.h"

#include <iterator>

#include "draw/draw.h"
#include "field/new_game.h"
#include "field/pointer.h"
#include "field/title.h"
#include "game/state.h"
#include "game/tick.h"
#include "settings/close.h"
#include "settings/options.h"

namespace {
// The texts written by the tick that runs; a tick writes four at most.
TRect written[8];
std::size_t writtenCount = 0;
}  // namespace

void NoteText(const TRect& r)
{
    if (writtenCount < std::size(written))
        written[writtenCount++] = r;
}

void TForm1::Timer1Timer(TObject*)
{
    writtenCount = 0;
    Tick();
    // Outside play the texts tell the player what comes next: a scrolled view keeps them in sight.
    PaintBox1->ShowTexts(mo == moPlay ? 0 : 1 + mo, std::span<const TRect>(written, writtenCount));
}

void TForm1::FormClose(TObject*, TCloseAction&) { SaveOnClose(); }

void TForm1::Option1Click(TObject*)
{
    ChangeOptions([](TOptionValues& v) { return FrmOption->Ask(v); }, ShowMessage);
}

void TForm1::PaintBox1MouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y)
{
    PointerDown(Button == mbLeft, X, Y);
}

void TForm1::PaintBox1MouseMove(TObject*, TShiftState Shift, int X, int Y)
{
    PointerMove(Shift.Contains(ssLeft), X, Y);
}

void TForm1::BitBlt(TCanvas* dest, int x, int y, int w, int h, TCanvas* src, int sx, int sy, TCopyMode mode)
{
    ::BitBlt(dest, x, y, w, h, src, sx, sy, mode);
}

void TForm1::PatBlt(TCanvas* dest, int x, int y, int w, int h) { ::PatBlt(dest, x, y, w, h); }
void TForm1::Prin(int x, int y, const char* text) { ::Prin(x, y, text); }
void TForm1::PutSc() { ::PutSc(); }
void TForm1::PutChr(int x, int y) { ::PutChr(x, y); }
void TForm1::Title() { ::Title(); }
void TForm1::Shoki() { ::Shoki(); }
