#include "demo/perform.h"

#include <ctime>

#include "app/form1.h"
#include "game/random.h"
#include "game/state.h"
#include "settings/prefs.h"

namespace {

const Script* header = nullptr;

void HeaderPrefs()
{
    DefaultPrefs(pref);
    for (const auto& [i, v] : header->prefs)
        pref[i] = v;
}

unsigned HeaderSeed() { return header->seed ? *header->seed : static_cast<unsigned>(std::time(nullptr)); }

}  // namespace

void StartFromHeader(const Script& script)
{
    header = &script;
    LoadStartupPrefs = HeaderPrefs;
    StartupSeed = HeaderSeed;
}

void (*PerformFault)(const Command& c) = nullptr;

void Perform(const Command& c)
{
    if (PerformFault)
        PerformFault(c);
    TForm1* f = Form1;
    switch (c.op) {
    case Op::Seed:
        Srand(static_cast<unsigned>(c.a));
        break;
    case Op::Reset:
        f->Reset1Click(f->Reset1);
        break;
    case Op::Pause:
        f->Pause1Click(f->Pause1);
        break;
    case Op::Tick:
        f->Timer1Timer(f->Timer1);
        break;
    case Op::Down: {
        static const TMouseButton buttons[] = {mbLeft, mbRight, mbMiddle};
        static const TShiftFlag held[] = {ssLeft, ssRight, ssMiddle};
        f->PaintBox1MouseDown(f->PaintBox1, buttons[c.button], TShiftState{held[c.button]}, static_cast<int>(c.a),
                              static_cast<int>(c.b));
        break;
    }
    case Op::Move:
        f->PaintBox1MouseMove(f->PaintBox1, c.button ? TShiftState{ssLeft} : TShiftState{}, static_cast<int>(c.a),
                              static_cast<int>(c.b));
        break;
    case Op::Pref:
        pref[c.a] = static_cast<std::int32_t>(c.b);
        break;
    case Op::Shot:
        break;
    }
}
