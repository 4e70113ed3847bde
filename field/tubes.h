// Placing tubes (with their armour) and items at random cells of the playfield.
#pragma once
#include "game/state.h"

// One tube with capacity 10 in a random non-tube cell; gives up silently at the 100th draw
// or when every tube slot is taken. Counts the tube in lv.
void SetTutu();
// ccEmpty places a random item from ItemTable; any other code is placed as it is.
void SetItem(TCellCode code);
