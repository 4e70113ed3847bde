// The Pause command.
#include "game/pause.h"

#include "core/state.h"

// Switches mo and pausemark together; the next tick branches on mo.
void Pause()
{
    if (mo == moPlay) {
        mo = moPause;
        pausemark = true;
    } else if (mo == moPause) {
        mo = moPlay;
        pausemark = false;
    }
}
