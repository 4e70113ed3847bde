// Where each line of the how-to-play legend stands in docs/how-to-play.png: the room its words may
// take (sprites and the field's pieces lie outside it) and its English text. The table is written
// with the picture by the how-to-play target.
#pragma once
#include <vector>

#include "core/texts.h"

struct TLegendWords {
    int Left, Top, Width, Height;
    const char* Text;  // translated in the context "Legend"
};

extern const std::vector<TLegendWords> LegendWords;
