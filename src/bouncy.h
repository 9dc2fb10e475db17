// bouncy.h -- bouncy text: words of glyph sprites that fly in from the
// screen centre, spinning, and the swarm of cursors around a selected line.
#ifndef RUVO_BOUNCY_H
#define RUVO_BOUNCY_H

enum Align
{
    ALIGN_LEFT = 0,
    ALIGN_CENTRE = 1,
    ALIGN_RIGHT = 2
};

// Empties the set and cancels any running message.
void ResetBouncyText();
// Appends one line of glyphs and aims the cursors at it. Returns 0.
int PlaceBouncyText(const char* szText, int nX, int nY, int nAlign);
// Aims the cursors at line nLine, kicking its glyphs when newly selected. Returns 0.
int PlaceCursors(int nLine);
// Moves and draws every glyph for one frame. Returns 0.
int DoBouncyText();
// Moves and draws the twenty cursors for one frame. Returns 0.
int DoCursors();

#endif
