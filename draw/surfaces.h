// The four pictures the rules draw on. The window hands them over once, at construction.
#pragma once

class TCanvas;

struct TSurfaces {
    TCanvas* frame = nullptr;       // composed every tick
    TCanvas* background = nullptr;  // the map as tiles
    TCanvas* sheet = nullptr;       // sprite sheet; its brick cell holds the current wall style
    TCanvas* view = nullptr;        // what the player sees
};

extern TSurfaces Surfaces;
