// A game's start, written once for the window and the rules' tests.
#include "session/start.h"

#include <ctime>
#include <stdexcept>

#include "core/random.h"
#include "core/state.h"
#include "draw/changes.h"
#include "draw/draw.h"
#include "field/title.h"
#include "platform/canvas.h"
#include "platform/memory.h"
#include "settings/field_fits.h"
#include "settings/prefs.h"

namespace {

// WX and WY for this run; the message for the player when pref's size did not fit.
std::string ChooseRunSize(bool exact)
{
    WX = UsedSize(pref[prWidth]);
    WY = UsedSize(pref[prHeight]);
    const std::uint64_t need = FieldMemory(WX, WY), left = MemoryLeft(MemoryFacts());
    if (FieldFits(WX, WY, left))
        return "";
    std::string refused = NoRoomMessage(WX, WY, need, left);
    if (exact)
        throw std::runtime_error(refused + " The recording cannot be played here.");
    std::int32_t defaults[PrefCount];
    DefaultPrefs(defaults);
    WX = defaults[prWidth];
    WY = defaults[prHeight];
    return refused + " This time the game starts at " + std::to_string(WX) + " x " + std::to_string(WY) +
           " cells; the settings keep their size.";
}

}  // namespace

std::string StartGame(const TStart& start)
{
    start.from.loadPrefs();
    // The settings file is not checked; sizes outside the dialog's range are clamped on use,
    // while pref keeps what was loaded.
    const std::string refused = ChooseRunSize(start.from.exactSize);
    SCX = Cell * WX;
    SCY = Cell * WY;
    TickTimer = start.timer;
    TellPlayer = start.tell;
    SetTickInterval(UsedInterval(pref[prInterval]));
    Surfaces = start.surfaces();
    ResetChanges();
    // The sheet onto the frame: never seen, as the title screen blackens the frame first.
    BitBlt(Surfaces.frame, 0, 0, Surfaces.sheet->Width(), Surfaces.sheet->Height(), Surfaces.sheet, 0, 0, cmSrcCopy);
    AllocateMap();
    Srand(start.from.seed());
    Title();
    if (start.from.carried)
        start.from.carried();
    return refused;
}

unsigned SeedFromClock() { return static_cast<unsigned>(std::time(nullptr)); }
