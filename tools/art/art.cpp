// art.cpp -- plain first pictures for every position: floor-diamond pieces,
// lettered glyphs, a title and a logo.
#include "art.h"

#include "datafile.h"

#include <cmath>
#include <cstdio>

#define CELL_W 80
#define CELL_H 100
#define GLYPH_H 64

static int GlyphAdvance(char ch)
{
    return ch == 'I' ? 50 : (ch == 'M' || ch == 'W') ? 65 : 60;
}

static char GlyphChar(int nObject)
{
    if (nObject < DAT_GLYPH_LETTER)
        return '0' + nObject - DAT_GLYPH_DIGIT;
    return 'A' + nObject - DAT_GLYPH_LETTER;
}

void GetArtSize(int nObject, int* pWidth, int* pHeight)
{
    *pWidth = CELL_W;
    *pHeight = CELL_H;
    if (nObject >= DAT_GLYPH_DIGIT && nObject < DAT_GLYPH_LETTER + 26)
    {
        *pWidth = GlyphAdvance(GlyphChar(nObject)) - 4;
        *pHeight = GLYPH_H;
    }
    else if (nObject == DAT_CURSOR)
        *pWidth = *pHeight = 16;
    else if (nObject == DAT_TITLE)
    {
        *pWidth = 640;
        *pHeight = 480;
    }
    else if (nObject == DAT_LOGO)
    {
        *pWidth = 360;
        *pHeight = 90;
    }
    else if (nObject == DAT_PANEL_FUEL)
    {
        *pWidth = 26;
        *pHeight = 84;
    }
    else if (nObject == DAT_PANEL_OBJECTS || nObject == DAT_PANEL_PACES)
        *pWidth = *pHeight = 24;
    else if (GetDataKind(nObject) == KIND_UNUSED)
        *pWidth = *pHeight = 1;
}

static void DrawText(cairo_t* cr, const char* szText, double dSize, double dX, double dY)
{
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, dSize);
    cairo_move_to(cr, dX, dY);
    cairo_show_text(cr, szText);
}

static void DrawCell(cairo_t* cr, int nObject)
{
    double hue = (nObject * 37 % 360) / 360.0;
    cairo_move_to(cr, 40, 60);
    cairo_line_to(cr, 80, 80);
    cairo_line_to(cr, 40, 100);
    cairo_line_to(cr, 0, 80);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.3 + 0.6 * hue, 0.8 - 0.5 * hue, 0.4 + 0.3 * std::sin(nObject));
    cairo_fill(cr);
}

void DrawArt(int nObject, cairo_t* cr)
{
    char szText[8];
    if (nObject >= DAT_GLYPH_DIGIT && nObject < DAT_GLYPH_LETTER + 26)
    {
        snprintf(szText, sizeof szText, "%c", GlyphChar(nObject));
        cairo_set_source_rgb(cr, 0.8, 0.85, 1.0);
        DrawText(cr, szText, 56, 2, 56);
    }
    else if (nObject == DAT_CURSOR)
    {
        cairo_set_source_rgb(cr, 1.0, 1.0, 0.4);
        cairo_arc(cr, 8, 8, 6, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    else if (nObject == DAT_TITLE)
    {
        cairo_set_source_rgb(cr, 0.05, 0.05, 0.2);
        cairo_paint(cr);
    }
    else if (nObject == DAT_LOGO)
    {
        cairo_set_source_rgb(cr, 1.0, 0.6, 0.1);
        DrawText(cr, "RUVO", 80, 40, 80);
    }
    else if (nObject == DAT_PANEL_FUEL || nObject == DAT_PANEL_OBJECTS ||
             nObject == DAT_PANEL_PACES)
    {
        cairo_set_source_rgb(cr, 0.6, 0.6, 0.7);
        cairo_rectangle(cr, 0, 0, 4, 4);
        cairo_fill(cr);
    }
    else if (GetDataKind(nObject) == KIND_RLE)
        DrawCell(cr, nObject);
}
