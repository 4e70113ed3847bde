// Whether a playfield's pictures fit in the memory the process can have.
#pragma once
#include <cstdint>
#include <string>

// What the system tells about memory, in bytes; Unlimited where it sets no limit.
struct TMemoryFacts {
    static constexpr std::uint64_t Unlimited = UINT64_MAX;
    std::uint64_t available = Unlimited;     // MemAvailable of /proc/meminfo
    std::uint64_t addressLimit = Unlimited;  // RLIMIT_AS
    std::uint64_t addressUsed = 0;           // the process's address space now (VmSize)
    std::uint64_t groupLimit = Unlimited;    // the cgroup's memory.max
    std::uint64_t groupUsed = 0;             // the cgroup's memory.current
};

// Reads the facts under root ("" for the real /proc and /sys; tests give a folder of their own);
// RLIMIT_AS comes from the process itself. Anything that cannot be read counts as no limit.
TMemoryFacts ReadMemoryFacts(const std::string& root = "");

// The facts the checks use: the running system's, or Seams.memoryFacts.
TMemoryFacts MemoryFacts();

// What a playfield of wx x wy cells needs: three surfaces of 24 x 24 pixels a cell, the map and
// its bookkeeping, and room for the toolkit and the window.
std::uint64_t FieldMemory(int wx, int wy);

// The least of what is free, what the address-space limit and what the cgroup's limit leave;
// `freed` is memory the process holds now that a restart gives back.
std::uint64_t MemoryLeft(const TMemoryFacts& facts, std::uint64_t freed = 0);

// Whether a playfield of wx x wy cells may start with `left` bytes: by the estimate, or because
// it is no larger than the default size, which is what a refused size falls back to and so is
// never refused itself.
bool FieldFits(int wx, int wy, std::uint64_t left);

// "1.5 GB", "300 MB", in powers of ten: a message's figure.
std::string MemoryText(std::uint64_t bytes);

// The player's message for a size that does not fit.
std::string NoRoomMessage(int wx, int wy, std::uint64_t need, std::uint64_t left);
