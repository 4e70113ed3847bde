// What memory the system gives the process: free memory, the address-space and cgroup limits.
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

// The least of what is free, what the address-space limit and what the cgroup's limit leave;
// `freed` is memory the process holds now that a restart gives back.
std::uint64_t MemoryLeft(const TMemoryFacts& facts, std::uint64_t freed = 0);
