// The main window's construction: settings to geometry, surfaces, map, seed, title screen.
#include "app/form1.h"

#include <ctime>
#include <new>

#include "app/startup.h"
#include "demo/hooks.h"
#include "demo/play.h"
#include "draw/changes.h"
#include "draw/sheet.h"
#include "draw/surfaces.h"
#include "game/random.h"
#include "game/state.h"
#include "game/timer.h"
#include "settings/location.h"
#include "settings/memory.h"
#include "settings/prefs.h"
#include "settings/start.h"

TForm1* Form1;

const THandler<TForm1> Form1Handlers[8] = {
    {"Timer1Timer", &TForm1::Timer1Timer},
    {"FormClose", &TForm1::FormClose},
    {"Reset1Click", &TForm1::Reset1Click},
    {"Option1Click", &TForm1::Option1Click},
    {"Quit1Click", &TForm1::Quit1Click},
    {"Pause1Click", &TForm1::Pause1Click},
    {"PaintBox1MouseDown", &TForm1::PaintBox1MouseDown},
    {"PaintBox1MouseMove", &TForm1::PaintBox1MouseMove},
};

void SettingsFromFile()
{
    const TSettingsFiles files = SettingsFiles(Application->ExeName());
    fi_ini = files.save;
    SettingsFolder = files.folder;
    SettingsDefaults = files.load != files.save ? files.load : "";
    LoadOnStart(files.load);
}

unsigned SeedFromClock()
{
    return static_cast<unsigned>(std::time(nullptr));
}

TStartup Startup;

namespace {
bool sizeChosen = false;
std::string sizeRefused;  // the message for a size that did not fit, for the player
}  // namespace

void ChooseRunSize()
{
    WX = UsedSize(pref[2]);
    WY = UsedSize(pref[3]);
    sizeChosen = true;
    sizeRefused.clear();
    const std::uint64_t need = FieldMemory(WX, WY), left = MemoryLeft(MemoryFacts());
    if (FieldFits(WX, WY, left))
        return;
    sizeRefused = NoRoomMessage(WX, WY, need, left);
    // A recording shows the game it holds or nothing: at another size it would be another game.
    if (Playing())
        throw Exception(sizeRefused + " The recording cannot be played here.");
    std::int32_t defaults[PrefCount];
    DefaultPrefs(defaults);
    WX = defaults[2];
    WY = defaults[3];
    sizeRefused += " This time the game starts at " + std::to_string(WX) + " x " + std::to_string(WY) +
                   " cells; the settings keep their size.";
}

TForm1::TForm1(TComponent* Owner) : TForm(Owner, "Form1", DemoHandlers(BindHandlers(this, Form1Handlers)))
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
    PaintBox1 = Component<TPaintBox>("PaintBox1");

    // Cleared first: a start that threw after choosing must not leave the choice to this one.
    sizeChosen = false;
    Startup.loadPrefs();
    // The settings file is not checked; sizes outside the dialog's range are clamped on use,
    // while pref keeps what was loaded. A recording may have chosen the size already.
    if (!sizeChosen)
        ChooseRunSize();
    SCX = Cell * WX;
    SCY = Cell * WY;
    TickTimer = {[this](bool on) { Timer1->SetEnabled(on); }, [this](int ms) { Timer1->SetInterval(ms); }};
    Timer1->SetInterval(UsedInterval(pref[1]));
    try {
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
        Surfaces = {Image1->Canvas(), Image3->Canvas(), Image2->Canvas(), PaintBox1->Unmade()};
        ResetChanges();
        BitBlt(Image1->Canvas(), 0, 0, Image2->Width(), Image2->Height(), Image2->Canvas(), 0, 0, cmSrcCopy);
        AllocateMap();
        Srand(Startup.seed());
        Title();
    } catch (const std::bad_alloc&) {
        throw Exception("Not enough memory for a playfield of " + std::to_string(WX) + " x " + std::to_string(WY) +
                        " cells.");
    }
    if (!sizeRefused.empty())
        ShowMessageSoon(sizeRefused);
}

// The rules draw on nothing and set no timer once the window has gone.
TForm1::~TForm1()
{
    Surfaces = {};
    TickTimer = {};
}

void TForm1::Quit1Click(TObject*)
{
    Close();
}
