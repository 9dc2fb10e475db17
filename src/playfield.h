// playfield.h -- the isometric playfield drawn around the droid, with the
// floor grid under it when the player has turned it on.
#ifndef RUVO_PLAYFIELD_H
#define RUVO_PLAYFIELD_H

#include <allegro.h>

// Draws the cells around the droid into the back buffer, sliding during a
// move; where a cell drawn later covers the droid, the droid shows through
// with its outline. Advances the animations while playing with the menu
// closed. Returns 0.
int Compile();
// A diamond of the playfield's projection, 2 x nHalf wide and nHalf high
// (nHalf even), its top-left corner at (x, y): filled, or its outline alone,
// a line two pixels across for each pixel down. Diamonds side by side share
// the pixels of their common edge.
void DrawDiamond(BITMAP* pBmp, int x, int y, int nHalf, int nColour, int bFilled);

#endif
