// The main window's construction: its components, then the game's start on its pictures,
// timer and message box.
#include "app/form1.h"

#include <cstdio>
#include <new>

#include "app/startup.h"
#include "core/state.h"
#include "demo/hooks.h"
#include "demo/kept.h"
#include "draw/draw.h"
#include "platform/printable.h"
#include "session/start.h"
#include "settings/location.h"
#include "settings/prefs.h"
#include "settings/start.h"

TForm1* Form1;

// BindHandlers gets this table to match the layout's handler names to methods. PaintBox1KeyDown
// and FormDeactivate are not in it: the constructor assigns those two itself. A new entry needs
// the array size raised here and in the header.
const THandler<TForm1> Form1Handlers[14] = {
    {"Timer1Timer", &TForm1::Timer1Timer},
    {"FormClose", &TForm1::FormClose},
    {"Reset1Click", &TForm1::Reset1Click},
    {"Option1Click", &TForm1::Option1Click},
    {"Quit1Click", &TForm1::Quit1Click},
    {"Pause1Click", &TForm1::Pause1Click},
    {"HowToPlay1Click", &TForm1::HowToPlay1Click},
    {"About1Click", &TForm1::About1Click},
    {"Scores1Click", &TForm1::Scores1Click},
    {"BestGames1Click", &TForm1::BestGames1Click},
    {"WatchLast1Click", &TForm1::WatchLast1Click},
    {"StopWatching1Click", &TForm1::StopWatching1Click},
    {"PaintBox1MouseDown", &TForm1::PaintBox1MouseDown},
    {"PaintBox1MouseMove", &TForm1::PaintBox1MouseMove},
};

void SettingsFromFile()
{
    // The file to load from and the file to save to may differ. Saving goes by fi_ini, and the
    // other path is kept in SettingsDefaults only when it is a different one. All the paths are
    // set before the load begins.
    const TSettingsFiles files = SettingsFiles(Application->ExeName());
    fi_ini = files.save;
    SettingsFolder = files.folder;
    KeepSettingsFolder(fi_ini);
    SettingsDefaults = files.load != files.save ? files.load : "";
    LoadOnStart(files.load);
}

TStartup ProgramStartup() { return {SettingsFromFile, SeedFromClock}; }

// The constructor copies this as it runs, so a change to it counts only if made before the window
// is built.
TStartup Startup = ProgramStartup();

namespace {
// The rules draw on nothing, set no timer and tell nothing once the window has gone, or when
// it was never built.
void Unhook()
{
    // The hooks are globals that outlive the window. Left set, they would hold canvases of its
    // components and functions that use its timer.
    Surfaces = {};
    TickTimer = {};
    TellPlayer = {};
    TextWritten = {};
}
}  // namespace

TForm1::TForm1(TComponent* Owner) : TForm(Owner, "Form1", BindHandlers(this, Form1Handlers))
{
    Timer1 = Component<TTimer>("Timer1");
    Image1 = Component<TImage>("Image1");
    Image2 = Component<TImage>("Image2");
    Image3 = Component<TImage>("Image3");
    MainMenu1 = Component<TMainMenu>("MainMenu1");
    File1 = Component<TMenuItem>("File1");
    Option1 = Component<TMenuItem>("Option1");
    N1 = Component<TMenuItem>("N1");
    Quit1 = Component<TMenuItem>("Quit1");
    Reset1 = Component<TMenuItem>("Reset1");
    Pause1 = Component<TMenuItem>("Pause1");
    Scores1 = Component<TMenuItem>("Scores1");
    BestGames1 = Component<TMenuItem>("BestGames1");
    WatchLast1 = Component<TMenuItem>("WatchLast1");
    StopWatching1 = Component<TMenuItem>("StopWatching1");
    // No game is watched yet; Watch enables the item and EndWatching disables it again.
    StopWatching1->SetEnabled(false);
    Help1 = Component<TMenuItem>("Help1");
    HowToPlay1 = Component<TMenuItem>("HowToPlay1");
    About1 = Component<TMenuItem>("About1");
    PaintBox1 = Component<TPaintBox>("PaintBox1");
    PaintBox1->OnKeyDown = [this](TObject* s, int& k, TShiftState sh) { PaintBox1KeyDown(s, k, sh); };
    OnDeactivate = [this](TObject* s) { FormDeactivate(s); };

    TStart start;
    start.from = Startup;
    // Handed over as a function, so the components are sized when it is called, from SCX and SCY
    // as they are at that moment.
    start.surfaces = [this] {
        SetClientWidth(SCX);
        SetClientHeight(SCY);
        // Sizes first: each surface takes the size its component has at its first drawing.
        Image1->SetWidth(SCX);
        Image1->SetHeight(SCY);
        Image3->SetWidth(SCX);
        Image3->SetHeight(SCY);
        PaintBox1->SetWidth(SCX);
        PaintBox1->SetHeight(SCY);
        // The view's bitmap waits for the first tick, which shows it.
        return TSurfaces{Image1->Canvas(), Image3->Canvas(), Image2->Canvas(), PaintBox1->Unmade()};
    };
    start.timer = {[this](bool on) { Timer1->SetEnabled(on); }, [this](int ms) { Timer1->SetInterval(ms); }};
    start.tell = ShowMessage;
    // Hooked up before StartGame, so that a text drawn during the start is noted too.
    TextWritten = NoteText;
    std::string refused;
    // When a constructor throws, the destructor of that class does not run, so both handlers below
    // must clear the hooks themselves.
    try {
        refused = StartGame(start);
    } catch (const std::bad_alloc&) {
        Unhook();
        // Running out of memory is reported with the field's size in cells, which the player can
        // change in the options; other exceptions pass on unchanged.
        throw Exception("Not enough memory for a playfield of " + std::to_string(WX) + " x " + std::to_string(WY) +
                        " cells.");
    } catch (...) {
        Unhook();
        throw;
    }
    // A text returned here does not stop the construction: the window stays, and the message is
    // handed on to be shown.
    if (!refused.empty())
        ShowMessageSoon(refused);
}

TForm1::~TForm1() { Unhook(); }

void TForm1::TakeUpInterruptedGame()
{
    std::string said;
    ContinueUnfinishedGame(said);
    if (!said.empty())
        std::fprintf(stderr, "pebblorama: %s\n", Printable(said).c_str());
    // The game comes back without passing through Input, which otherwise keeps this mark in step
    // with pausemark.
    Pause1->SetChecked(pausemark);
}

// The three menu items are the same ones that EndWatching enables again.
TDemoWindow DemoWindow(TForm1* form) { return {form, form->Timer1, {form->Reset1, form->Pause1, form->Option1}}; }
