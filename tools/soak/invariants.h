// What must hold of the game state between any two ticks.
#pragma once
#include <string>

// Empty when every invariant holds, otherwise what broke.
std::string CheckInvariants();
