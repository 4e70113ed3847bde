// The tick the timer drives.
#pragma once

// Guard, one branch by mode, then the frame onto the view. A tick that comes while one runs
// returns at once.
void Tick();
