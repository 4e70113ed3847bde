// The options dialog's effect on the settings and the timer.
#include "settings/options.h"

#include "core/state.h"
#include "core/texts.h"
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
    const std::int32_t now[PrefCount] = {pref[prHighScore], v.wait, v.sizeX, v.sizeY, v.tutu};
    for (int i = prInterval; i < PrefCount; ++i) {
        if (pref[i] != now[i])
            prefSet |= 1u << i;
        pref[i] = now[i];
    }
    SetTickInterval(UsedInterval(pref[prInterval]));
}

void StoreOptions(const TOptionValues& given)
{
    // The dialog keeps to the ranges, but what it answered is not taken on trust.
    const TOptionValues v{ClampPref(prInterval, given.wait), ClampPref(prWidth, given.sizeX),
                          ClampPref(prHeight, given.sizeY), ClampPref(prTubes, given.tutu)};
    // Compared with the size stored for the next start, not the running one. A size whose
    // pictures would not fit is not stored; a restart frees what this run holds.
    TOptionValues stored = v;
    stored.sizeX = pref[prWidth];
    stored.sizeY = pref[prHeight];
    std::string say;
    if (v.sizeX != pref[prWidth] || v.sizeY != pref[prHeight]) {
        const std::uint64_t left = MemoryLeft(MemoryFacts(), FieldMemory(WX, WY));
        if (!FieldFits(v.sizeX, v.sizeY, left)) {
            say = NoRoomMessage(v.sizeX, v.sizeY, FieldMemory(v.sizeX, v.sizeY), left) + " " +
                  TR("Options", "The size is not changed.");
        } else {
            say = TR("Options", "Please restart to change size.");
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
