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

    bool operator==(const TOptionValues&) const = default;
};

// Tells the player something in a message box.
using TTell = std::function<void(const std::string& text)>;

// The window's message box, as the rules reach it; nothing is told while no window has set it.
extern TTell TellPlayer;

// What the dialog's OK does with its values: pref and the timer, each value clamped to its
// range (PrefLimits). The window stops the timer while it asks and while this tells.
void StoreOptions(const TOptionValues& v);

// The values StoreOptions stored (the size as it stands when a new one was refused) put in
// pref as it puts them, with the timer and this run's changes, without checking or telling:
// a recording replays a confirmed dialog so.
void SetOptions(const TOptionValues& stored);

// Called with what OK stored once it is in pref, before any message shows: a recording writes
// it down there, so that a program ended while the message shows has it in its recording.
extern std::function<void(const TOptionValues& stored)> OptionsStored;
