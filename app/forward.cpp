// The main window's event handlers, each handing its event to the game as an input, and its
// drawing methods, each forwarding to its rule.
#include "app/form1.h"

#include <iterator>

#include "core/state.h"
#include "demo/hooks.h"
#include "draw/draw.h"
#include "field/new_game.h"
#include "field/title.h"
#include "session/pointer.h"

void TForm1::Input(const TInput& in)
{
    // Also after an input that threw: a demo may have paused before it.
    const auto mark = [this] {
        if (Pause1->Checked() != pausemark)
            Pause1->SetChecked(pausemark);
    };
    try {
        Feed(in);
    } catch (...) {
        mark();
        throw;
    }
    mark();
}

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
    Input(TInput::Tick());
    // Outside play the texts tell the player what comes next: a scrolled view keeps them in sight.
    PaintBox1->ShowTexts(mo == moPlay ? 0 : 1 + mo, std::span<const TRect>(written, writtenCount));
}

// However the window closes, by Quit or by the window system.
void TForm1::FormClose(TObject*, TCloseAction&) { Input(TInput::Quit()); }

void TForm1::PaintBox1MouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y)
{
    Input(TInput::Down(X, Y, Button == mbRight ? pbRight : Button == mbMiddle ? pbMiddle : pbLeft));
}

void TForm1::PaintBox1MouseMove(TObject*, TShiftState Shift, int X, int Y)
{
    Input(TInput::Move(X, Y, Shift.Contains(ssLeft)));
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
