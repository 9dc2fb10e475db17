// art.cpp -- which picture lives at which position of the data file: the size
// of each one and the subject drawing that fills it.
#include "art.h"

#include "art_common.h"
#include "art_pieces.h"
#include "datafile.h"

// Looks a data-file position up in one table and, from the row it finds, reports the picture's
// size or draws it. A row covers a run of positions: in a series each one picks the next variant,
// otherwise they share a variant and take their animation phase from FramePhase. A position that
// has no row or holds no picture measures 1 by 1 and draws nothing.
typedef void (*DrawFn)(cairo_t* cr, int nParam, double t);

struct ArtRole
{
    int nFirst, nLast;   // positions covered
    DrawFn pDraw;        // subject drawing
    int nParam;          // variant of the first position
    bool bSeries;        // each position is the next variant, rather than a frame
    int nWidth, nHeight; // pixels; a glyph's width comes from its letter
    bool bRim;           // lift the silhouette off the black playfield
};

#define LOGO_W 420
#define LOGO_H 90
#define GLYPH_H 64
#define CURSOR_SIZE 18

// The ranges do not overlap, so the order of the rows does not affect the lookup. Positions 4 and
// 113 have no row.
static const ArtRole s_aRoles[] = {
    {0, 2, DrawItem, ITEM_COMPUTER, false, CELL_W, CELL_H, true},
    {3, 3, DrawItem, ITEM_CHIP, false, CELL_W, CELL_H, true},
    {5, 22, DrawCollectable, 2, false, CELL_W, CELL_H, true},
    {23, 30, DrawDroid, 0, true, CELL_W, CELL_H, true},
    {31, 45, DrawScenery, 12, false, CELL_W, CELL_H, true},
    {46, 49, DrawItem, ITEM_FORCEFIELD, false, CELL_W, CELL_H, true},
    {50, 59, DrawGlyph, '0', true, 0, GLYPH_H, false},
    {60, 85, DrawGlyph, 'A', true, 0, GLYPH_H, false},
    {86, 95, DrawItem, ITEM_FUEL, false, CELL_W, CELL_H, true},
    {96, 96, DrawPanelPicture, PANEL_FUEL, false, 30, 90, false},
    {97, 108, DrawCollectable, 0, false, CELL_W, CELL_H, true},
    {109, 112, DrawItem, ITEM_KEY, false, CELL_W, CELL_H, true},
    {114, 114, DrawLogo, 0, false, LOGO_W, LOGO_H, false},
    {115, 118, DrawScenery, 0, false, CELL_W, CELL_H, true},
    {119, 125, DrawCollectable, 1, false, CELL_W, CELL_H, true},
    {126, 126, DrawPanelPicture, PANEL_OBJECTS, false, 110, 27, false},
    {127, 127, DrawPanelPicture, PANEL_PACES, false, 100, 27, false},
    {128, 128, DrawCollectable, 3, false, CELL_W, CELL_H, true},
    {129, 140, DrawItem, ITEM_REFUEL, false, CELL_W, CELL_H, true},
    {141, 144, DrawItem, ITEM_RETURN, false, CELL_W, CELL_H, true},
    {145, 150, DrawCollectable, 4, false, CELL_W, CELL_H, true},
    {151, 151, DrawCursor, 0, false, CURSOR_SIZE, CURSOR_SIZE, false},
    {152, 155, DrawItem, ITEM_PAD, false, CELL_W, CELL_H, true},
    {156, 156, DrawTitle, 0, false, TITLE_W, TITLE_H, false},
    {157, 158, DrawScenery, 1, true, CELL_W, CELL_H, true},
    {159, 159, DrawScenery, 11, false, CELL_W, CELL_H, true},
    {160, 167, DrawScenery, 3, true, CELL_W, CELL_H, true},
    {168, 187, DrawScenery, 15, false, CELL_W, CELL_H, true},
};

static const ArtRole* FindRole(int nObject)
{
    if (GetDataKind(nObject) == KIND_UNUSED || GetDataKind(nObject) == KIND_DATA)
        return nullptr;
    for (const ArtRole& role : s_aRoles)
        if (nObject >= role.nFirst && nObject <= role.nLast)
            return &role;
    return nullptr;
}

void GetArtSize(int nObject, int* pWidth, int* pHeight)
{
    const ArtRole* pRole = FindRole(nObject);
    *pWidth = *pHeight = 1;
    if (!pRole)
        return;
    *pWidth = pRole->nWidth;
    *pHeight = pRole->nHeight;
    // The table holds width 0 for glyphs. Position 62 gives 'A' + 62 - 60, so the width is that of
    // 'C', the same letter DrawArt passes on.
    if (pRole->pDraw == DrawGlyph)
        *pWidth = GetGlyphWidth(pRole->nParam + nObject - pRole->nFirst);
}

void DrawArt(int nObject, cairo_t* cr)
{
    const ArtRole* pRole = FindRole(nObject);
    if (!pRole)
        return;
    int nParam = pRole->nParam;
    double t = 0;
    // Position 25, in the series that starts at 23, draws variant 2 at phase 0.
    if (pRole->bSeries)
        nParam += nObject - pRole->nFirst;
    else
        t = FramePhase(nObject);
    // Whatever transform, clip or pen the subject drawing sets is undone afterwards, so the
    // caller's context keeps its own.
    cairo_save(cr);
    pRole->pDraw(cr, nParam, t);
    cairo_restore(cr);
    // Comes last because it finds the silhouette in the finished pixels.
    if (pRole->bRim)
        AddRimLight(cr);
}
