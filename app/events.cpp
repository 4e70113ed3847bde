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
}

TForm1State Form1State;

void NoteText(const TRect& r)
{
    TForm1State& w = Form1State;
    if (w.writtenCount < std::size(w.written))
        w.written[w.writtenCount++] = r;
}

void TForm1::Timer1Timer(TObject*)
{
    TForm1State& w = Form1State;
    w.writtenCount = 0;
    Input(TInput::Tick());
    // Outside play the texts tell the player what comes next: a scrolled view keeps them in sight.
    PaintBox1->ShowTexts(mo == moPlay ? 0 : 1 + mo, std::span<const TRect>(w.written, w.writtenCount));
    // During a game the live tubes, so that a view larger than the window can point to them.
    TRect tubes[TubeSlots];
    std::size_t tubeCount = 0;
    if (mo == moPlay || mo == moPause)
        for (int j = 0; j < TubeSlots; ++j)
            if (ii[j] != 0)
                tubes[tubeCount++] = Rect(ix[j], iy[j], ix[j] + Cell, iy[j] + Cell);
    PaintBox1->ShowPlaces(std::span<const TRect>(tubes, tubeCount));
    // A game that entered the table: its window opens once the player has left game over with
    // the click, over the title screen this tick has drawn.
    if (const auto entered = TakeEnteredGame())
        RunSoon([id = *entered] {
            if (Form1)
                Form1->ShowBest(id);
        });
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

// The same inputs as the mouse's, with the middle pixel of the cursor's cell, so that a
// recording cannot tell them apart.
void TForm1::PaintBox1KeyDown(TObject*, int& Key, TShiftState Shift)
{
    if (Shift.Bits & (ssCtrl | ssAlt))
        return;
    int across = 0, down = 0;
    switch (Key) {
    case vkLeft:
        across = -1;
        break;
    case vkRight:
        across = 1;
        break;
    case vkUp:
        down = -1;
        break;
    case vkDown:
        down = 1;
        break;
    case vkSpace:
        Key = 0;
        // Held down, it repeats: only a new press counts.
        if (Shift.Contains(ssRepeat))
            return;
        PaintBox1->MoveCursor(0, 0);
        Input(TInput::Down(PaintBox1->CursorX(), PaintBox1->CursorY(), pbLeft));
        return;
    default:
        return;
    }
    Key = 0;
    const int x = PaintBox1->CursorX(), y = PaintBox1->CursorY();
    PaintBox1->MoveCursor(across, down);
    // Space held: the left button held at the cursor.
    if (PaintBox1->KeyHeld(vkSpace) && (PaintBox1->CursorX() != x || PaintBox1->CursorY() != y))
        Input(TInput::Move(PaintBox1->CursorX(), PaintBox1->CursorY(), true));
}

// A recording holds the pause as the P key's; a demo played ignores it as it ignores P.
void TForm1::FormDeactivate(TObject*)
{
    if (mo == moPlay)
        Input(TInput::Pause());
}
