// lettering.cpp -- bevelled metal lettering: the bouncy-text glyphs, the
// game's logo, and the sparkle that serves as the menu cursor.
#include "art_common.h"
#include "art_pieces.h"

#include <algorithm>
#include <cmath>

// Draws bevelled lettering and a glowing star with cairo. DrawGlyph and DrawLogo choose a font,
// measure their text, and hand DrawMetal a lambda that builds the outline. DrawMetal calls that
// lambda again for the extrusion, the face and the bevel, then fills the face through FillSheen.
// The font is state held in the cairo context, so it must be selected before anything is measured
// or any path is built. DrawCursor uses neither fonts nor metal.
#define LETTER_FONT "DejaVu Sans"
#define GLYPH_FONT_SIZE 74.0 // gives capitals about 54 pixels high
#define GLYPH_MARGIN 6.0     // room for the outline and the extrusion
#define GLYPH_CAP_TOP 4.0    // gap above the capitals
#define EXTRUDE_STEPS 3      // depth of the lettering's extrusion
#define LOGO_FONT_SIZE 104.0
#define LOGO_SPACING 8.0 // extra room between the logo's letters

struct MetalFinish
{
    Rgb top, middle, bottom; // the sheen from the top of a letter to its foot
    Rgb side;                // colour of the extruded sides
};

static const MetalFinish s_chrome = {
    {0.96, 0.98, 1.0}, {0.42, 0.48, 0.6}, {0.78, 0.84, 0.95}, {0.16, 0.2, 0.3}};
static const MetalFinish s_sunset = {
    {1.0, 0.95, 0.6}, {0.95, 0.4, 0.08}, {1.0, 0.75, 0.3}, {0.35, 0.08, 0.05}};

// The choice stays in the context, so later text measurements and the path lambdas inside
// DrawMetal depend on it.
static void SelectLetterFont(cairo_t* cr, double dSize)
{
    cairo_select_font_face(cr, LETTER_FONT, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, dSize);
}

// Fills the current path with the finish's sheen between heights y0 and y1.
static void FillSheen(cairo_t* cr, const MetalFinish& finish, double y0, double y1)
{
    cairo_pattern_t* pSheen = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(pSheen, 0, finish.top.r, finish.top.g, finish.top.b);
    cairo_pattern_add_color_stop_rgb(pSheen, 0.48, finish.middle.r, finish.middle.g,
                                     finish.middle.b);
    // The jump between 0.48 and 0.52 makes a hard dark line like a reflected horizon. Over a face
    // 54 pixels high it is about 2 pixels deep.
    cairo_pattern_add_color_stop_rgb(pSheen, 0.52, Scale(finish.middle, 0.6).r,
                                     Scale(finish.middle, 0.6).g, Scale(finish.middle, 0.6).b);
    cairo_pattern_add_color_stop_rgb(pSheen, 1, finish.bottom.r, finish.bottom.g, finish.bottom.b);
    cairo_set_source(cr, pSheen);
    // Keeps the path, because DrawMetal clips to it next.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(pSheen);
}

// Draws the path built by pathFn as extruded, outlined, bevelled metal whose
// face spans heights y0 to y1.
template <typename PathFn>
static void DrawMetal(cairo_t* cr, PathFn pathFn, const MetalFinish& finish, double y0, double y1)
{
    // The deepest copy goes first so that nearer ones cover it: d = 3 is shifted by (2.4, 3) at
    // 0.55 brightness, d = 1 by (0.8, 1) at 0.85.
    for (int d = EXTRUDE_STEPS; d >= 1; d--)
    {
        cairo_save(cr);
        cairo_translate(cr, d * 0.8, d);
        // Cairo fixes path points under the matrix in force when they are added, so a shifted copy
        // needs the path built anew.
        pathFn();
        SetColour(cr, Scale(finish.side, 1.0 - 0.15 * d));
        cairo_fill_preserve(cr);
        SetColour(cr, {0.02, 0.02, 0.05});
        cairo_set_line_width(cr, 2.0);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    pathFn();
    SetColour(cr, {0.02, 0.02, 0.05});
    cairo_set_line_width(cr, 2.4);
    cairo_stroke_preserve(cr);
    // The fill covers the inner half of the 2.4 stroke, leaving 1.2 pixels of outline outside the
    // face.
    FillSheen(cr, finish, y0, y1);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_set_line_width(cr, 2.2);
    // A copy moved up-left by 1.1 puts its right edge's stroke 0 to 2.2 pixels inside the face,
    // while its left edge's stroke falls outside the clip. Hence nSide = -1 draws the shade.
    for (int nSide = -1; nSide <= 1; nSide += 2) // highlight up-left, shade down-right
    {
        cairo_save(cr);
        cairo_translate(cr, nSide * 1.1, nSide * 1.1);
        pathFn();
        cairo_restore(cr);
        SetColour(cr, nSide < 0 ? Scale(finish.side, 0.7) : Mix(finish.top, {1, 1, 1}, 0.5), 0.9);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// DrawGlyph fits its letter into this same width: 48 for I, 63 for M and W, 58 otherwise.
int GetGlyphWidth(char ch)
{
    int nAdvance = ch == 'I' ? 50 : (ch == 'M' || ch == 'W') ? 65 : 60;
    return nAdvance - 2;
}

void DrawGlyph(cairo_t* cr, int nParam, double)
{
    const char szText[2] = {(char)nParam, 0};
    double w = GetGlyphWidth((char)nParam);
    SelectLetterFont(cr, GLYPH_FONT_SIZE);
    cairo_text_extents_t ext;
    // Measuring H for every glyph gives them a common baseline, whatever their own height.
    cairo_text_extents(cr, "H", &ext);
    double dCapH = -ext.y_bearing;
    cairo_text_extents(cr, szText, &ext);
    // Squeezes wide letters but never widens narrow ones.
    double sx = std::min(1.0, (w - GLYPH_MARGIN) / ext.width);
    // Centres the ink in a width 3 pixels short, leaving room for the extrusion at the right: ink
    // 40 wide in 58 gets 7.5 on the left and 10.5 on the right.
    double x = (w - GLYPH_MARGIN / 2 - ext.width * sx) / 2 - ext.x_bearing * sx;
    double y = GLYPH_CAP_TOP + dCapH;
    auto path = [&]()
    {
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, sx, 1);
        cairo_move_to(cr, 0, 0);
        cairo_text_path(cr, szText);
        cairo_restore(cr);
    };
    DrawMetal(cr, path, s_chrome, GLYPH_CAP_TOP, y + ext.height + ext.y_bearing + 2);
}

void DrawCursor(cairo_t* cr, int, double)
{
    double w = cairo_image_surface_get_width(cairo_get_target(cr));
    double c = w / 2;
    DrawGlow(cr, c, c, c, {1.0, 0.8, 0.2}, 0.9);
    cairo_new_path(cr);
    for (int k = 0; k < 8; k++)
    {
        // Even points reach 0.95 of the half width and odd ones 0.3, which makes a star of four
        // rays.
        double a = M_PI / 4 * k, r = k % 2 ? c * 0.3 : c * 0.95;
        cairo_line_to(cr, c + r * std::cos(a), c + r * std::sin(a));
    }
    cairo_close_path(cr);
    SetColour(cr, {1.0, 1.0, 0.75});
    cairo_fill(cr);
    DrawGlow(cr, c, c, c * 0.4, {1, 1, 1}, 1.0);
}

// A thin orbit swept around the logo, bright where it passes in front.
static void DrawOrbit(cairo_t* cr, double cx, double cy, double rx, double ry, bool bFront)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.12);
    cairo_scale(cr, rx, ry);
    cairo_new_path(cr);
    if (bFront)
        cairo_arc(cr, 0, 0, 1, 0.15, M_PI - 0.15);
    else
        cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
    // Restoring before the stroke keeps the line evenly thick; under the scale it would stretch
    // with the ellipse.
    cairo_restore(cr);
    SetColour(cr, {0.3, 0.8, 1.0}, bFront ? 1.0 : 0.6);
    cairo_set_line_width(cr, bFront ? 3.0 : 2.0);
    cairo_stroke(cr);
}

void DrawLogo(cairo_t* cr, int, double)
{
    double w = cairo_image_surface_get_width(cairo_get_target(cr));
    double h = cairo_image_surface_get_height(cairo_get_target(cr));
    const char* szName = "RUVO";
    SelectLetterFont(cr, LOGO_FONT_SIZE);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, szName, &ext);
    // Four letters have three gaps, so this factor must follow the length of szName.
    double dWidth = ext.x_advance + LOGO_SPACING * 3;
    double x = (w - dWidth) / 2, y = (h - ext.height) / 2 - ext.y_bearing - 2;
    // The far half goes behind the letters and the near half is drawn after them, so the orbit
    // seems to circle the name.
    DrawOrbit(cr, w / 2, h / 2 + 4, w / 2 - 4, h / 2 - 12, false);
    auto path = [&]()
    {
        cairo_new_path(cr);
        double dPen = x;
        for (const char* p = szName; *p; p++)
        {
            const char szLetter[2] = {*p, 0};
            cairo_move_to(cr, dPen, y);
            cairo_text_path(cr, szLetter);
            cairo_text_extents_t letter;
            cairo_text_extents(cr, szLetter, &letter);
            dPen += letter.x_advance + LOGO_SPACING;
        }
    };
    DrawMetal(cr, path, s_sunset, y + ext.y_bearing, y);
    DrawOrbit(cr, w / 2, h / 2 + 4, w / 2 - 4, h / 2 - 12, true);
    DrawGlow(cr, x + dWidth - 6, y + ext.y_bearing + 8, 10, {1, 1, 0.9}, 0.9);
}
