// What the game does as its window closes.
#pragma once

// Saves the settings record. A save that fails loses this run's settings but never stops the
// close; one line on stderr says what happened.
void SaveOnClose();
