#include "tests/support/fixture.h"

#include "app/frm_option.h"
#include "demo/hooks.h"
#include "demo/perform.h"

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
}  // namespace

void ResetWorld()
{
    Application->Reset();
    ResetRules();
    LoadStartupPrefs = programPrefs;
    StartupSeed = programSeed;
    ForgetDemo();
    MessageHook = nullptr;
    PerformFault = nullptr;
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
