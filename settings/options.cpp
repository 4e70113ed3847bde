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
    // Every value OK confirmed is in pref before any message box: whatever ends the program
    // while one is showing saves them all.
    const std::int32_t was[PrefCount] = {pref[0], pref[1], pref[2], pref[3], pref[4]};
    pref[1] = v.wait;
    pref[4] = v.tutu;
    SetTickInterval(UsedInterval(pref[1]));
    // Compared with the size stored for the next start, not the running one. A size whose
    // pictures would not fit is not stored; a restart frees what this run holds.
    std::string say;
    if (v.sizeX != pref[2] || v.sizeY != pref[3]) {
        const std::uint64_t left = MemoryLeft(MemoryFacts(), FieldMemory(WX, WY));
        if (!FieldFits(v.sizeX, v.sizeY, left)) {
            say = NoRoomMessage(v.sizeX, v.sizeY, FieldMemory(v.sizeX, v.sizeY), left) + " The size is not changed.";
        } else {
            say = "Please restart to change size.";
            pref[2] = v.sizeX;
            pref[3] = v.sizeY;
        }
    }
    for (int i = 1; i < PrefCount; ++i)
        if (pref[i] != was[i])
            prefSet |= 1u << i;
    if (!say.empty())
        Tell(say);
}
