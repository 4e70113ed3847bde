// The options dialog's effect on the settings and the timer.
#include "settings/options.h"

#include "game/state.h"
#include "game/timer.h"
#include "settings/memory.h"
#include "settings/prefs.h"

TTell TellPlayer;

namespace {
void Tell(const std::string& text)
{
    if (TellPlayer)
        TellPlayer(text);
}
}  // namespace

void StoreOptions(const TOptionValues& v)
{
    pref[1] = v.wait;
    // Compared with the size stored for the next start, not the running one. A size whose
    // pictures would not fit is not stored; a restart frees what this run holds.
    if (v.sizeX != pref[2] || v.sizeY != pref[3]) {
        const std::uint64_t need = FieldMemory(v.sizeX, v.sizeY);
        const std::uint64_t left = MemoryLeft(MemoryFacts(), FieldMemory(WX, WY));
        if (need > left) {
            Tell(NoRoomMessage(v.sizeX, v.sizeY, need, left) + " The size is not changed.");
        } else {
            Tell("Please restart to change size.");
            pref[2] = v.sizeX;
            pref[3] = v.sizeY;
        }
    }
    SetTickInterval(UsedInterval(pref[1]));
    pref[4] = v.tutu;
}
