#include "tests/support/fixture.h"

#include "settings/options.h"

namespace {
Prefs givenPrefs;
unsigned givenSeed;
void loadGiven()
{
    for (int i = 0; i < 5; ++i)
        pref[i] = givenPrefs[i];
}
unsigned seedGiven() { return givenSeed; }
}  // namespace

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
