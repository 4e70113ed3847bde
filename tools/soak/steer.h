// A player's plan: which cells to toggle so that the balls entering at the top left reach a tube.
#pragma once
#include <utility>
#include <vector>

// The cells (column, row) whose toggling gives a grey ball from the entry a way into some tube
// without spikes on it, fewest toggles first; false when there is no such way.
bool PlanRoute(std::vector<std::pair<int, int>>& toggles);
