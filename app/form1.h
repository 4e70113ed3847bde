// The main window: every component and handler of the game. Each handler hands its event to the
// rules as an input (app/events.cpp).
#pragma once
#include <cstddef>
#include <string>

#include "platform/forms.h"
#include "session/input.h"

struct TDemoWindow;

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
    TMenuItem* Scores1;
    TMenuItem* BestGames1;
    TMenuItem* WatchLast1;
    TMenuItem* StopWatching1;
    TMenuItem* Help1;
    TMenuItem* HowToPlay1;
    TMenuItem* About1;
    TPaintBox* PaintBox1;  // the view

    // Handlers, bound by name from the layout. Each turns its event into an input and hands it
    // to Input; the Option command asks the dialog first, Quit closes the window. The Help
    // menu's only show a window: they change nothing in the game.
    void Timer1Timer(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void Reset1Click(TObject* Sender);
    void Option1Click(TObject* Sender);
    void Quit1Click(TObject* Sender);
    void Pause1Click(TObject* Sender);
    void HowToPlay1Click(TObject* Sender);
    void About1Click(TObject* Sender);
    // The Scores menu (app/best.cpp): the best games' table, watching the last game, and
    // stopping a game watched, which Quit (Esc) does too while one is watched.
    // As the Scores menu opens: Watch the last game only when there is a last game to watch.
    void Scores1Click(TObject* Sender);
    void BestGames1Click(TObject* Sender);
    void WatchLast1Click(TObject* Sender);
    void StopWatching1Click(TObject* Sender);
    void PaintBox1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void PaintBox1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    // The keyboard as a mouse (app/events.cpp): the arrows move the view's cell cursor, Space is
    // the left button at the cursor's cell, and arrows with Space held drag.
    void PaintBox1KeyDown(TObject* Sender, int& Key, TShiftState Shift);
    // The player turned to another program or minimised the window: a game in play pauses.
    void FormDeactivate(TObject* Sender);

    // Hands the player's input to the game (demo/hooks.h: applied, recorded, or ignored while a
    // demo plays), then shows the pause mark on Pause1.
    void Input(const TInput& in);

    // Runs a modal question or window with the game standing still: no tick runs, the mode
    // stays as it was, and the timer goes on as it was before, so an ended demo stays ended.
    template <class F>
    void StandingStill(F&& show)
    {
        const bool was = Timer1->Enabled();
        Timer1->SetEnabled(false);
        try {
            show();
        } catch (...) {
            Timer1->SetEnabled(was);
            throw;
        }
        Timer1->SetEnabled(was);
    }

    // The best games' window with the game standing still; `entered`: the id of the entry to
    // highlight with its name ready to edit, or "". A Watch chosen there starts once it is closed.
    void ShowBest(const std::string& entered);
    // Plays a kept game's recording in the window at `speed` times its pace, or says why not;
    // the caption names it by `shown`.
    void Watch(const std::string& path, const std::string& shown, const std::string& why, int speed);
    // Back to the title screen with the player's own settings, the menu and caption as before.
    void EndWatching();

    // At start-up: the game a program left under way comes back paused, in place of the title
    // screen (demo/kept.h), with Pause checked; one line on stderr for one that cannot.
    void TakeUpInterruptedGame();

    explicit TForm1(TComponent* Owner);
    ~TForm1() override;
};

extern TForm1* Form1;

// What the main window keeps between its events beside its components, in one place.
struct TForm1State {
    std::string ownCaption;  // the window's own caption, while a game is watched
    TRect written[8];        // the texts written by the tick that runs; a tick writes four at most
    std::size_t writtenCount = 0;
};
extern TForm1State Form1State;

// Keeps a text the tick writes, for the view; the constructor hooks it up to the drawing.
void NoteText(const TRect& r);

// The handler names a layout may use for the main window.
extern const THandler<TForm1> Form1Handlers[14];

// The main window as a demo plays on it.
TDemoWindow DemoWindow(TForm1* form);
