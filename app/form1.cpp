// The main window's construction: settings to geometry, surfaces, map, seed, title screen.
#include "app/form1.h"

#include <ctime>
#include <new>

#include "demo/hooks.h"
#include "draw/changes.h"
#include "draw/sheet.h"
#include "game/random.h"
#include "game/state.h"
#include "settings/location.h"
#include "settings/prefs.h"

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

namespace {
void SettingsFromFile()
{
    const TSettingsFiles files = SettingsFiles(Application->ExeName());
    fi_ini = files.save;
    SettingsFolder = files.folder;
    DefaultPrefs(pref);
    if (!files.load.empty())
        LoadPrefs(files.load, pref);
}

unsigned SeedFromClock()
{
    return static_cast<unsigned>(std::time(nullptr));
}
}  // namespace

void (*LoadStartupPrefs)() = SettingsFromFile;
unsigned (*StartupSeed)() = SeedFromClock;

TForm1::TForm1(TComponent* Owner) : TForm(Owner, "Form1", DemoHandlers(BindHandlers(this, Form1Handlers)))
{
    // The drawing the constructor does (Title) reaches the window through Form1.
    Form1 = this;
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

    LoadStartupPrefs();
    // The settings file is not checked; sizes outside the dialog's range are clamped on use,
    // while pref keeps what was loaded.
    WX = UsedSize(pref[2]);
    WY = UsedSize(pref[3]);
    SCX = Cell * WX;
    SCY = Cell * WY;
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
        ResetChanges();
        BitBlt(Image1->Canvas(), 0, 0, Image2->Width(), Image2->Height(), Image2->Canvas(), 0, 0, cmSrcCopy);
        g1 = new TCellCode[static_cast<std::size_t>(WX) * static_cast<std::size_t>(WY)];
        Srand(StartupSeed());
        Title();
    } catch (const std::bad_alloc&) {
        throw Exception("Not enough memory for a playfield of " + std::to_string(WX) + " x " + std::to_string(WY) +
                        " cells. Remove the settings file " + fi_ini + " to start with the default size.");
    }
}

TForm1::~TForm1() = default;

void TForm1::Quit1Click(TObject*)
{
    Close();
}
