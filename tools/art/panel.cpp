// panel.cpp -- the pictures of the status panel: the scale around the fuel
// gauge, and the badges beside the object and pace counters.
#include "art_common.h"
#include "art_pieces.h"

#include <cmath>

#define GAUGE_LEFT 2   // the gauge's outline, left of the see-through window
#define GAUGE_RIGHT 22 // the gauge's outline, right of the window
#define GAUGE_H 80     // height of the gauge
#define TICK_STEP 10   // pixels between ticks of the scale
#define LOW_FUEL 20    // the lowest ticks are marked red
#define LABEL_SIZE 11.0

static const Rgb s_rail = {0.62, 0.66, 0.75};
static const Rgb s_label = {0.45, 0.9, 1.0};

// A rail with a scale of ticks beside the gauge, and a fuel drop beneath it:
// everything between the gauge's outlines stays see-through.
static void DrawFuelScale(cairo_t* cr)
{
    cairo_pattern_t* pRail = cairo_pattern_create_linear(GAUGE_RIGHT + 1, 0, GAUGE_RIGHT + 4, 0);
    cairo_pattern_add_color_stop_rgb(pRail, 0, 0.9, 0.92, 1.0);
    cairo_pattern_add_color_stop_rgb(pRail, 1, 0.3, 0.33, 0.4);
    cairo_rectangle(cr, GAUGE_RIGHT + 1, 0, 3, GAUGE_H + 1);
    cairo_rectangle(cr, 0, 0, GAUGE_LEFT, GAUGE_H + 1);
    cairo_set_source(cr, pRail);
    cairo_fill(cr);
    cairo_pattern_destroy(pRail);
    for (int y = 0; y <= GAUGE_H; y += TICK_STEP)
    {
        bool bMajor = y % (2 * TICK_STEP) == 0;
        SetColour(cr, GAUGE_H - y <= LOW_FUEL ? Rgb{1.0, 0.3, 0.2} : s_rail);
        cairo_rectangle(cr, GAUGE_RIGHT + 4, y, bMajor ? 4 : 2, 1.5);
        cairo_fill(cr);
    }
    double x = (GAUGE_LEFT + GAUGE_RIGHT) / 2.0, y = GAUGE_H + 3;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + 2, y + 2.5, x + 3.5, y + 3.5, x + 3.5, y + 5);
    cairo_arc(cr, x, y + 5, 3.5, 0, M_PI);
    cairo_curve_to(cr, x - 3.5, y + 3.5, x - 2, y + 2.5, x, y);
    cairo_pattern_t* pDrop = cairo_pattern_create_radial(x - 1, y + 4, 0.5, x, y + 5, 4.5);
    cairo_pattern_add_color_stop_rgb(pDrop, 0, 0.85, 1.0, 0.85);
    cairo_pattern_add_color_stop_rgb(pDrop, 1, 0.1, 0.7, 0.2);
    cairo_set_source(cr, pDrop);
    cairo_fill(cr);
    cairo_pattern_destroy(pDrop);
}

static void DrawLabel(cairo_t* cr, const char* szText, double x, double y)
{
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, LABEL_SIZE);
    cairo_move_to(cr, x, y);
    SetColour(cr, s_label);
    cairo_show_text(cr, szText);
}

// A small gem beside the object counter.
static void DrawObjectsBadge(cairo_t* cr)
{
    const Rgb ruby = {0.95, 0.2, 0.3};
    DrawGlow(cr, 12, 13, 12, ruby, 0.5);
    const double aX[6] = {12, 21, 17, 12, 7, 3}, aY[6] = {3, 10, 23, 23, 23, 10};
    cairo_new_path(cr);
    cairo_move_to(cr, 6, 4);
    cairo_line_to(cr, 18, 4);
    cairo_line_to(cr, 23, 10);
    cairo_line_to(cr, 12, 24);
    cairo_line_to(cr, 1, 10);
    cairo_close_path(cr);
    SetColour(cr, Scale(ruby, 0.7));
    cairo_fill(cr);
    cairo_set_line_width(cr, 0.8);
    SetColour(cr, {1.0, 0.75, 0.75});
    for (int i = 0; i < 6; i++)
    {
        cairo_move_to(cr, 12, 10);
        cairo_line_to(cr, aX[i], aY[i]);
    }
    cairo_move_to(cr, 1, 10);
    cairo_line_to(cr, 23, 10);
    cairo_stroke(cr);
    DrawLabel(cr, "OBJECTS", 30, 16);
}

// Two tracks of footprints beside the pace counter.
static void DrawPacesBadge(cairo_t* cr)
{
    SetColour(cr, {0.96, 0.55, 0.15});
    for (int k = 0; k < 3; k++)
    {
        double x = 4 + 7 * k, y = 20 - 6 * k + (k % 2) * 3;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, 0.9);
        cairo_scale(cr, 1, 0.55);
        cairo_arc(cr, 0, 0, 3.6, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_fill(cr);
    }
    DrawLabel(cr, "PACES", 30, 16);
}

void DrawPanelPicture(cairo_t* cr, int nParam, double)
{
    if (nParam == PANEL_FUEL)
        DrawFuelScale(cr);
    else if (nParam == PANEL_OBJECTS)
        DrawObjectsBadge(cr);
    else
        DrawPacesBadge(cr);
}
