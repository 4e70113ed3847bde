// The main window's event handlers, each handing its event to the game as an input.
#include "app/form1.h"

#include <iterator>

#include "core/state.h"
#include "demo/hooks.h"
#include "demo/kept.h"
#include "platform/best.h"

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
    // A game that entered the table: its window opens as the player leaves game over, once
    // the click that left it has been handled.
    if (const auto entered = TakeEnteredGame())
        RunSoon([id = *entered] {
            if (Form1)
                Form1->ShowBest(id);
        });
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
    // During a game the live tubes, so that a view larger than the window can point to them.
    TRect tubes[TubeSlots];
    std::size_t tubeCount = 0;
    if (mo == moPlay || mo == moPause)
        for (int j = 0; j < TubeSlots; ++j)
            if (ii[j] != 0)
                tubes[tubeCount++] = Rect(ix[j], iy[j], ix[j] + Cell, iy[j] + Cell);
    PaintBox1->ShowPlaces(std::span<const TRect>(tubes, tubeCount));
}

// However the window closes, by Quit or by the window system. A game watched gives the
// player's own settings back first, for the close to save.
void TForm1::FormClose(TObject*, TCloseAction&)
{
    EndWatching();
    Input(TInput::Quit());
}

void TForm1::PaintBox1MouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y)
{
    Input(TInput::Down(X, Y, Button == mbRight ? pbRight : Button == mbMiddle ? pbMiddle : pbLeft));
}

void TForm1::PaintBox1MouseMove(TObject*, TShiftState Shift, int X, int Y)
{
    Input(TInput::Move(X, Y, Shift.Contains(ssLeft)));
}
