// The one way a player's input reaches the rules.
#include "session/input.h"

#include "core/random.h"
#include "core/seams.h"
#include "core/state.h"
#include "core/timer.h"
#include "field/title.h"
#include "game/pause.h"
#include "game/tick.h"
#include "session/pointer.h"
#include "settings/close.h"
#include "settings/prefs.h"

void Apply(const TInput& in)
{
    if (Seams.applyFault)
        Seams.applyFault(in);
    switch (in.kind) {
    case TInputKind::Tick:
        Tick();
        break;
    case TInputKind::Down:
        PointerDown(in.button == pbLeft, in.x, in.y);
        break;
    case TInputKind::Move:
        PointerMove(in.left, in.x, in.y);
        break;
    case TInputKind::Reset:
        // Ends a game without game over: the high score is not touched. The pause mark is left
        // as it was on purpose; the next game's first Pause sets it again and its second clears it.
        Title();
        break;
    case TInputKind::Pause:
        Pause();
        break;
    case TInputKind::Options:
        if (in.stored)
            SetOptions(in.options);
        else
            StoreOptions(in.options);
        break;
    case TInputKind::Pref:
        if (in.index < 0 || in.index >= PrefCount)
            break;
        pref[in.index] = in.value;
        // As the dialog's OK does, which a recording writes as these lines.
        if (in.index == 1)
            SetTickInterval(UsedInterval(in.value));
        break;
    case TInputKind::Seed:
        Srand(in.seed);
        break;
    case TInputKind::Quit:
        SaveOnClose();
        break;
    }
}
