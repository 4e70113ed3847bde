#include "core/state.h"

#include <cstddef>
#include <memory>

std::int32_t WX, WY, SCX, SCY;
TCellCode* g1;

namespace {
std::unique_ptr<TCellCode[]> map;  // what g1 points into
}  // namespace

void AllocateMap()
{
    FreeMap();
    // Not value-initialised: a new map's pages are touched only when the title screen fills it.
    map.reset(new TCellCode[static_cast<std::size_t>(WX) * static_cast<std::size_t>(WY)]);
    g1 = map.get();
}

void FreeMap()
{
    g1 = nullptr;
    map.reset();
}

TBallKind t[BallSlots];
std::int32_t tx[BallSlots], ty[BallSlots], th[BallSlots];

std::uint8_t ii[TubeSlots];
std::int32_t ix[TubeSlots], iy[TubeSlots];
std::int32_t ik;

std::uint8_t d[DiggerSlots];
std::int32_t dx[DiggerSlots], dy[DiggerSlots], dh[DiggerSlots], dl[DiggerSlots];

std::int32_t sc, pw, tl, macht, lv, up, upc, die;
char mes[32];
std::uint8_t me;
std::int32_t sxx, syy;

TGameMode mo;
bool pausemark;

std::int32_t pref[PrefCount];
std::string fi_ini;
std::string SettingsFolder;
std::string SettingsDefaults;
std::uint32_t prefSet;

std::uint8_t intim;

