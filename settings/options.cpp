// The options dialog's effect on the settings and the timer.
#include "settings/options.h"

#include "core/state.h"
#include "core/timer.h"
#include "platform/memory.h"
#include "settings/field_fits.h"
#include "settings/prefs.h"

TTell TellPlayer;
std::function<void(const TOptionValues& stored)> OptionsStored;

namespace {
void Tell(const std::string& text)
{
    if (TellPlayer)
        TellPlayer(text);
}
}  // namespace

void SetOptions(const TOptionValues& v)
{
    const std::int32_t now[PrefCount] = {pref[0], v.wait, v.sizeX, v.sizeY, v.tutu};
    for (int i = 1; i < PrefCount; ++i) {
        if (pref[i] != now[i])
            prefSet |= 1u << i;
        pref[i] = now[i];
    }
    SetTickInterval(UsedInterval(pref[1]));
}

void StoreOptions(const TOptionValues& v)
{
    // Compared with the size stored for the next start, not the running one. A size whose
    // pictures would not fit is not stored; a restart frees what this run holds.
    TOptionValues stored = v;
    stored.sizeX = pref[2];
    stored.sizeY = pref[3];
    std::string say;
    if (v.sizeX != pref[2] || v.sizeY != pref[3]) {
        const std::uint64_t left = MemoryLeft(MemoryFacts(), FieldMemory(WX, WY));
        if (!FieldFits(v.sizeX, v.sizeY, left)) {
            say = NoRoomMessage(v.sizeX, v.sizeY, FieldMemory(v.sizeX, v.sizeY), left) + " The size is not changed.";
        } else {
            say = "Please restart to change size.";
            stored.sizeX = v.sizeX;
            stored.sizeY = v.sizeY;
        }
    }
    // Every value OK confirmed is in pref, and in a recording, before any message box:
    // whatever ends the program while one is showing keeps them all.
    SetOptions(stored);
    if (OptionsStored)
        OptionsStored(stored);
    if (!say.empty())
        Tell(say);
}
