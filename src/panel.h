// panel.h -- the status panel along the bottom of the playfield, its
// in-game messages, and the translucent dark-blue fade.
#ifndef RUVO_PANEL_H
#define RUVO_PANEL_H

#include <allegro.h>

// Draws the panel at offset g_nStatPos and runs the in-game message. Returns 0.
int CompileStats();
// Tints (x, y) to (x + w, y + h), corners included, translucent dark blue. Returns 0.
int Fade(BITMAP* pBmp, int nX, int nY, int nW, int nH);
// Fades the back buffer from (10, 10) to (630, 470). Returns 0.
int ShowFade();
// The pocket 0..4 whose box the panel, at its offset g_nStatPos, draws
// around (nX, nY) of the picture, or -1.
int PocketAt(int nX, int nY);
// Draws the current animation frame of a cell or pocket item with its top-left
// corner at (x, y); draws nothing for a pair that has no animation.
void DrawCellFrame(BITMAP* pBmp, int nType, int nParam, int nX, int nY);

#endif
