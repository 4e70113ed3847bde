// Whether a playfield's pictures fit in the memory left, and what the player is told when not.
#pragma once
#include <cstdint>
#include <string>

// What a playfield of wx x wy cells needs: three surfaces of 24 x 24 pixels a cell, the map and
// its bookkeeping, and room for the toolkit and the window.
std::uint64_t FieldMemory(int wx, int wy);

// Whether a playfield of wx x wy cells may start with `left` bytes: by the estimate, or because
// it is no larger than the default size, which is what a refused size falls back to and so is
// never refused itself.
bool FieldFits(int wx, int wy, std::uint64_t left);

// "1.5 GB", "300 MB", in powers of ten: a message's figure.
std::string MemoryText(std::uint64_t bytes);

// The player's message for a size that does not fit.
std::string NoRoomMessage(int wx, int wy, std::uint64_t need, std::uint64_t left);
