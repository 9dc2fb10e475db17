// icon.cpp -- the game's icon: the droid on a deck plate, cut from its cell
// picture and scaled to fill a square of any size.
#include "art_common.h"
#include "art_pieces.h"

#define ICON_TOP 16.5     // first row of the cell picture the icon shows
#define ICON_SPAN 86.0    // rows and columns of the cell picture the icon shows, with a margin
#define ICON_FACING 4     // the droid's frame facing the viewer's lower left
#define ICON_PLATE_SEED 7 // the plate's pattern

static const Rgb s_deck = {0.26, 0.28, 0.34};

void DrawIcon(cairo_t* cr, int nSize)
{
    cairo_scale(cr, nSize / ICON_SPAN, nSize / ICON_SPAN);
    cairo_translate(cr, (ICON_SPAN - CELL_W) / 2, -ICON_TOP);
    cairo_save(cr);
    MoveToCell(cr, 0, 0);
    DrawFloorPlate(cr, s_deck, PLATE_METAL, ICON_PLATE_SEED);
    cairo_restore(cr);
    DrawDroid(cr, ICON_FACING, 0);
}
