// What the options dialog changes: interval, size for the next start, tubes per placement round.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

struct TOptionValues {
    std::int32_t wait = 0;
    std::int32_t sizeX = 0;
    std::int32_t sizeY = 0;
    std::int32_t tutu = 0;
};

// Shows the dialog filled with `values`; on OK puts what the fields held into them (each within
// its range) and returns true.
using TAskOptions = std::function<bool(TOptionValues& values)>;
// Tells the player something in a message box.
using TTell = std::function<void(const std::string& text)>;

// The dialog's effect on pref and the timer. No tick runs while the dialog is open.
void ChangeOptions(const TAskOptions& ask, const TTell& tell);
