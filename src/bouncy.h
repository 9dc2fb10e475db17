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

#define TEXT_SLOTS 1000 // glyph slots; the last one is never filled
#define TEXT_LINES 100  // lines recorded between two resets
#define CURSOR_COUNT 20 // cursors in the swarm

struct TextLine
{
    int nFirst; // first slot of the line
    int nEnd;   // one past its last slot
};

extern int g_nTextSprites[TEXT_SLOTS]; // data-file object of each glyph
extern int g_nGotoX[TEXT_SLOTS];       // goal of the glyph's top-left corner, pixels
extern int g_nGotoY[TEXT_SLOTS];
extern int g_nGotoRotate[TEXT_SLOTS]; // goal angle, always 0 (256 a turn)
extern int g_nCurX[TEXT_SLOTS];       // current top-left corner, pixels
extern int g_nCurY[TEXT_SLOTS];
extern int g_nCurRotate[TEXT_SLOTS]; // current angle
extern int g_nStepX[TEXT_SLOTS];     // velocity, pixels per frame
extern int g_nStepY[TEXT_SLOTS];
extern int g_nStepRotate[TEXT_SLOTS];    // angular velocity per frame
extern int g_nStartHere;                 // first slot of the latest line
extern int g_nEndHere;                   // one past the last filled slot, 0..999
extern TextLine g_oCursors[TEXT_LINES];  // the lines placed since the reset
extern int g_nCursors;                   // lines placed since the reset
extern int g_nCursorGotoX[CURSOR_COUNT]; // each cursor's target point
extern int g_nCursorGotoY[CURSOR_COUNT];
extern int g_nCursorCurX[CURSOR_COUNT]; // current point
extern int g_nCursorCurY[CURSOR_COUNT];
extern int g_nCursorStepX[CURSOR_COUNT]; // velocity, pixels per frame
extern int g_nCursorStepY[CURSOR_COUNT];
extern int g_nCursorLine; // the line the cursors swarm around

// Empties the set and cancels any running message.
void ResetBouncyText();
// Appends one line of glyphs and aims the cursors at it. Only digits and
// capitals have glyphs; any other character leaves a space's gap. A line
// without glyphs takes no slot and leaves the cursors alone. Returns 0.
int PlaceBouncyText(const char* szText, int nX, int nY, int nAlign);
// Aims the cursors at line nLine, kicking its glyphs when newly selected.
// A line outside the records or without glyphs changes nothing. Returns 0.
int PlaceCursors(int nLine);
// Moves and draws every glyph for one frame. Returns 0.
int DoBouncyText();
// Moves and draws the twenty cursors for one frame. Returns 0.
int DoCursors();

#endif
