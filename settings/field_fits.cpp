#include "settings/field_fits.h"

#include <algorithm>
#include <cstdio>

#include "core/state.h"
#include "core/texts.h"
#include "settings/prefs.h"

namespace {
// Room beyond the surfaces: the toolkit, the fonts, the window's backing store on a large screen.
constexpr std::uint64_t Headroom = std::uint64_t{256} << 20;
}  // namespace

std::uint64_t FieldMemory(int wx, int wy)
{
    const std::uint64_t cells = static_cast<std::uint64_t>(std::max(wx, 0)) * static_cast<std::uint64_t>(std::max(wy, 0));
    const std::uint64_t surface = cells * Cell * Cell * 4;
    // The map and the change marks a byte a cell; two lists of a third of the cells, 4 bytes each.
    const std::uint64_t bookkeeping = cells * 2 + 2 * (cells / 3 + 1) * 4;
    return 3 * surface + bookkeeping + Headroom;
}

bool FieldFits(int wx, int wy, std::uint64_t left)
{
    std::int32_t defaults[PrefCount];
    DefaultPrefs(defaults);
    const std::uint64_t need = FieldMemory(wx, wy);
    return need <= left || need <= FieldMemory(defaults[prWidth], defaults[prHeight]);
}

std::string MemoryText(std::uint64_t bytes)
{
    constexpr std::uint64_t Mega = 1000 * 1000, Giga = 1000 * Mega;
    char text[32];
    if (bytes >= Giga)
        std::snprintf(text, sizeof text, "%.1f GB", static_cast<double>(bytes) / static_cast<double>(Giga));
    else
        std::snprintf(text, sizeof text, "%llu MB", static_cast<unsigned long long>(bytes / Mega));
    return text;
}

std::string NoRoomMessage(int wx, int wy, std::uint64_t need, std::uint64_t left)
{
    return Fill(TR("Options", "A playfield of %1 x %2 cells needs %3 of memory; %4 is available."), std::to_string(wx),
                std::to_string(wy), MemoryText(need), MemoryText(left));
}
