// Hashes for tests that compare whole pictures and states between two ways of getting them.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/canvas.h"

// A polynomial in eight lanes side by side, so the hash keeps up with memory: any change of a
// word, or words trading places, changes it. Chain calls through `seed`.
std::uint64_t HashBytes(const void* data, std::size_t bytes, std::uint64_t seed);

// Every pixel of the canvas, read in place; one changed pixel changes the hash.
std::uint64_t HashPixels(const TCanvas* c);
