// A copy of the whole game state, to put back or to compare; for tests, tools and benchmarks.
#pragma once
#include <string>
#include <vector>

#include "core/state.h"

class TStateSnapshot {
public:
    // Copies every global into storage kept from the last take.
    void Take();
    // Puts every global back. The map must have the size it had when taken.
    void Restore() const;
    // The map as taken, WX * WY codes.
    const std::vector<TCellCode>& Map() const { return map; }
    bool operator==(const TStateSnapshot&) const = default;

private:
    std::vector<unsigned char> bytes;  // every fixed-size global, in the order of VisitState
    std::vector<TCellCode> map;
    std::vector<std::string> paths;  // the settings paths, in the order of VisitState
};
