// The Pause command.
#pragma once

// Toggles play and pause, with the pause mark; on the title screen and after game over it does
// nothing.
void Pause();
