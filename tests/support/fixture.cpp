#include "tests/support/fixture.h"

#include <cstring>
#include <string>

#include "demo/hooks.h"
#include "demo/perform.h"
#include "draw/changes.h"
#include "game/balls.h"
#include "game/random.h"
#include "game/state_list.h"
#include "settings/location.h"
#include "settings/memory.h"
#include "settings/options.h"
#include "settings/save_fault.h"

namespace {
Prefs givenPrefs;
unsigned givenSeed;
void loadGiven()
{
    for (int i = 0; i < 5; ++i)
        pref[i] = givenPrefs[i];
}
unsigned seedGiven() { return givenSeed; }

// The program's own hooks, taken before any test replaces them.
const auto programPrefs = LoadStartupPrefs;
const auto programSeed = StartupSeed;
const auto programMemory = MemoryFacts;
const TSettingsHost programHost = SettingsHost;

struct Zero {
    template <class T>
    void Value(const char*, T& x) { x = T{}; }
    template <class T>
    void Text(const char*, T& x) { std::memset(x, 0, sizeof x); }
    template <class T>
    void List(const char*, T& x) { std::memset(x, 0, sizeof x); }
    template <class... T>
    void Table(const char*, T&... cols) { (std::memset(cols, 0, sizeof cols), ...); }
    void Cells(const char*, TCellCode*& cells, std::size_t)
    {
        delete[] cells;
        cells = nullptr;
    }
    void Kept(const char*, std::string& s) { s.clear(); }
    template <class T>
    void Kept(const char*, T& x) { x = T{}; }
};
}  // namespace

void ResetWorld()
{
    Application->Reset();
    VisitState(Zero{});
    LoadStartupPrefs = programPrefs;
    StartupSeed = programSeed;
    MemoryFacts = programMemory;
    ForgetDemo();
    SettingsHost = programHost;
    SettingsFolder.clear();
    MessageHook = nullptr;
    SaveFault = nullptr;
    PerformFault = nullptr;
    UseBallGrid = true;
    UseWholeSurfaces = false;
    Srand(1);
}

void MakeForm(unsigned seed, Prefs prefs)
{
    givenPrefs = prefs;
    givenSeed = seed;
    LoadStartupPrefs = loadGiven;
    StartupSeed = seedGiven;
    Application->CreateForm(Form1);
    Application->CreateForm(FrmOption);
}

std::uint32_t Rgb(TCanvas* c, int x, int y) { return c->Pixel(x, y) & 0xFFFFFFu; }
