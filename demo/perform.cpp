/*
 * Turns a script's header into two start-up callbacks, and a body command into a direct call of
 * the main form's handler or a write to the random seed or a pref.
 */
#include "demo/perform.h"

#include "app/form1.h"
#include "game/random.h"
#include "game/seams.h"
#include "game/state.h"
#include "settings/prefs.h"

TStartup HeaderStartup(const Script& script)
{
    // Both callbacks hold copies of the header's values, so they can run after the script is gone.
    auto prefs = [given = script.prefs] {
        DefaultPrefs(pref);
        for (const auto& [i, v] : given)
            pref[i] = v;
    };
    auto seed = [given = script.seed] { return given ? *given : SeedFromClock(); };
    return {prefs, seed};
}

void Perform(const Command& c)
{
    if (Seams.performFault)
        Seams.performFault(c);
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
        // c.button indexes both tables, so it must be 0 to 2: 1 gives mbRight with ssRight held.
        static const TMouseButton buttons[] = {mbLeft, mbRight, mbMiddle};
        static const TShiftFlag held[] = {ssLeft, ssRight, ssMiddle};
        f->PaintBox1MouseDown(f->PaintBox1, buttons[c.button], TShiftState{held[c.button]}, static_cast<int>(c.a),
                              static_cast<int>(c.b));
        break;
    }
    // Here button is only a flag: 1 and 2 alike mean the left button is held.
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
