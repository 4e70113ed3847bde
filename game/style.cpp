// The wall style: every 200 score units the bricks take the next of 16 looks.
#include "game/style.h"

#include "core/state.h"
#include "draw/sheet.h"

void StepStyle()
{
    if (sc <= up)
        return;
    up += 200;
    if (++upc == 16)
        upc = 0;
    Restyle(upc);
    // Armour and walls keep their look; only bricks follow the style.
    for (int row = 0; row < WY; ++row)
        for (int col = 0; col < WX; ++col)
            if (g1[col + row * WX] == ccBrick)
                PaintCell(Cell * col, Cell * row, ccBrick);
}
