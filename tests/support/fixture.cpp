#include "tests/support/fixture.h"

#include <cstring>
#include <string>

#include "app/startup.h"
#include "demo/hooks.h"
#include "game/random.h"
#include "game/seams.h"
#include "game/state_list.h"
#include "settings/options.h"

namespace {
struct Zero {
    template <class T>
    void Value(const char*, T& x) { x = T{}; }
    template <class T>
    void Text(const char*, T& x) { std::memset(x, 0, sizeof x); }
    template <class T>
    void List(const char*, T& x) { std::memset(x, 0, sizeof x); }
    template <class... T>
    void Table(const char*, T&... cols) { (std::memset(cols, 0, sizeof cols), ...); }
    void Cells(const char*, TCellCode*, std::size_t) { FreeMap(); }
    void Kept(const char*, std::string& s) { s.clear(); }
    template <class T>
    void Kept(const char*, T& x) { x = T{}; }
};
}  // namespace

void ResetWorld()
{
    Application->Reset();
    VisitState(Zero{});
    Seams = {};
    Startup = {};
    ForgetDemo();
    Srand(1);
}

void MakeForm(unsigned seed, Prefs prefs)
{
    Startup.loadPrefs = [prefs] {
        for (int i = 0; i < PrefCount; ++i)
            pref[i] = prefs[static_cast<std::size_t>(i)];
    };
    Startup.seed = [seed] { return seed; };
    Application->CreateForm(Form1);
    Application->CreateForm(FrmOption);
}

std::uint32_t Rgb(TCanvas* c, int x, int y) { return c->Pixel(x, y) & 0xFFFFFFu; }
