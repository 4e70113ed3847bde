// What changed on the frame and the background since the pictures last agreed, cell by cell, so
// that a tick copies only those cells: background to frame, frame to view.
#pragma once

// Sizes the bookkeeping for the playfield once and forgets what it knew, so the next tick copies
// whole surfaces. Start-up calls it once the surfaces have their sizes; so must anything that
// writes a surface's pixels other than through BitBlt and PatBlt (a test putting pictures back).
void ResetChanges();

// The drawing methods report each rectangle they are about to write on the frame or the background.
void FrameDrawn(int x, int y, int w, int h);
void BackgroundDrawn(int x, int y, int w, int h);
void SheetDrawn();
// A text's glyph about to be OR-ed onto the frame's cell at (x, y); true when the cell shows
// exactly that already, left as it was by the composition, and the write must be skipped.
bool GlyphDrawn(int x, int y, signed char glyph);

// First step of title and play ticks: the frame holds the background again.
void ComposeFrame();
// Last step of every tick: the view shows the frame; only the cells that differ are copied.
void PresentFrame();
