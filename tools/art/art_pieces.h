// art_pieces.h -- the drawing of each subject of the art. Every function draws
// one picture: nParam picks the variant, t (0..1) the moment of its animation.
#ifndef RUVO_ART_PIECES_H
#define RUVO_ART_PIECES_H

#include <cairo.h>

#define TITLE_W 640 // the title fills the screen
#define TITLE_H 480

enum ItemKind
{
    ITEM_COMPUTER,
    ITEM_CHIP,
    ITEM_FORCEFIELD,
    ITEM_FUEL,
    ITEM_KEY,
    ITEM_PAD,
    ITEM_REFUEL,
    ITEM_RETURN
};

enum PanelPicture
{
    PANEL_FUEL,
    PANEL_OBJECTS,
    PANEL_PACES
};

// The droid: nParam 0..7 is facing (right, up, down, left) times two, plus 1
// for the second walking frame.
void DrawDroid(cairo_t* cr, int nParam, double t);
// A scenery cell of look nParam, 0..15.
void DrawScenery(cairo_t* cr, int nParam, double t);
// A collectable object of look nParam, 0..4.
void DrawCollectable(cairo_t* cr, int nParam, double t);
// A working item of the planet, an ItemKind.
void DrawItem(cairo_t* cr, int nParam, double t);
// A picture of the status panel, a PanelPicture.
void DrawPanelPicture(cairo_t* cr, int nParam, double t);
// The letter or digit nParam of the bouncy text.
void DrawGlyph(cairo_t* cr, int nParam, double t);
// The menu cursor.
void DrawCursor(cairo_t* cr, int nParam, double t);
// The game's name.
void DrawLogo(cairo_t* cr, int nParam, double t);
// The full-screen title scene.
void DrawTitle(cairo_t* cr, int nParam, double t);
// The game's icon, filling a square of nSize pixels from the origin.
void DrawIcon(cairo_t* cr, int nSize);

// Width of the glyph bitmap of character ch.
int GetGlyphWidth(char ch);

#endif
