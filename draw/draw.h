// The drawing methods: rectangle copies and blackening that keep the change bookkeeping, text
// and the score line.
#pragma once
#include <functional>

#include "platform/canvas.h"

// BitBlt copies under the mode it is given and PatBlt blackens; a canvas keeps no mode, so no
// copy depends on one an earlier copy left.
void BitBlt(TCanvas* dest, int x, int y, int w, int h, TCanvas* src, int sx, int sy, TCopyMode mode);
void PatBlt(TCanvas* dest, int x, int y, int w, int h);
// Text onto the frame at a cell position, OR-ed over what is there.
void Prin(int x, int y, const char* text);
// Told of each text Prin writes, as the part of the frame it covers, in pixels: the window
// keeps texts in sight on a field larger than the screen. Empty: nobody is told.
extern std::function<void(const TRect&)> TextWritten;
// The score line, centred in the top row of the frame.
void PutSc();
