// title.cpp -- the title scene: a starry sky over the planet Kesh with a
// ringed giant rising, and an isometric stretch of the planet's surface built
// from the game's own scenery, with the droid at the central computer.
#include "art_common.h"
#include "art_pieces.h"

#include <cmath>

#define HORIZON_Y 250 // where the land meets the sky
#define STAR_COUNT 260
#define LAND_COLUMNS 14
#define LAND_ROWS 14
#define LAND_X0 280 // top-left corner of the sprite of land cell (0, 0)
#define LAND_Y0 150
#define CREDIT_Y 130 // the yellow credit line drawn over the title
#define HINT_Y 445   // the yellow hint line drawn over the title
#define TEXT_BAND 10 // half height of the calm band around each line

static void DrawSky(cairo_t* cr)
{
    SetLinearSource(cr, 0, 0, 0, HORIZON_Y + 30,
                    {{0, 0.01, 0.01, 0.05, 1},
                     {0.6, 0.06, 0.04, 0.16, 1},
                     {0.9, 0.3, 0.1, 0.25, 1},
                     {1, 0.6, 0.25, 0.2, 1}});
    cairo_paint(cr);
}

static bool InTextBand(double x, double y)
{
    return x > 150 && x < 490 &&
           (std::fabs(y - CREDIT_Y - 4) < TEXT_BAND || std::fabs(y - HINT_Y - 4) < TEXT_BAND);
}

static void DrawStars(cairo_t* cr)
{
    CArtRandom rnd(77);
    for (int i = 0; i < STAR_COUNT; i++)
    {
        double x = rnd.Range(0, TITLE_W), y = rnd.Range(0, HORIZON_Y);
        double b = rnd.Range(0.2, 1.0) * (1 - y / (HORIZON_Y * 1.3));
        double r = rnd.Next() < 0.08 ? 1.4 : 0.7;
        if (InTextBand(x, y))
            continue;
        SetColour(cr, Mix({0.7, 0.8, 1.0}, {1.0, 0.9, 0.7}, rnd.Next()), b);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr);
        if (r > 1)
            DrawGlow(cr, x, y, 5, {0.8, 0.85, 1.0}, 0.4);
    }
}

#define GIANT_X 545.0
#define GIANT_Y 175.0
#define GIANT_R 72.0
#define GIANT_TILT -0.35 // the ring's and bands' slant

// Path of a flattened ellipse of radius r around (x, y), slanted like the
// giant's ring, from angle a0 to a1.
static void PathSlantedArc(cairo_t* cr, double x, double y, double r, double dFlat, double a0,
                           double a1)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, GIANT_TILT);
    cairo_scale(cr, 1, dFlat);
    cairo_arc(cr, 0, 0, r, a0, a1);
    cairo_restore(cr);
}

// Half of the giant's ring: the far half before the planet, the near after.
static void DrawGiantRing(cairo_t* cr, bool bNear)
{
    PathSlantedArc(cr, GIANT_X, GIANT_Y, GIANT_R * 1.75, 0.22, bNear ? 0 : M_PI,
                   bNear ? M_PI : 2 * M_PI);
    SetColour(cr, bNear ? Rgb{0.9, 0.75, 0.55} : Rgb{0.75, 0.6, 0.45}, bNear ? 0.8 : 0.55);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
}

// The ringed giant in the east, banded and lit from the left.
static void DrawGiant(cairo_t* cr)
{
    const double r = GIANT_R;
    DrawGiantRing(cr, false);
    cairo_arc(cr, GIANT_X, GIANT_Y, r, 0, 2 * M_PI);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    SetLinearSource(cr, GIANT_X - r, GIANT_Y - r, GIANT_X + r, GIANT_Y + r,
                    {{0, 0.85, 0.6, 0.45, 1}, {0.5, 0.55, 0.3, 0.3, 1}, {1, 0.08, 0.04, 0.1, 1}});
    cairo_fill(cr);
    SetColour(cr, {0.2, 0.08, 0.1}, 0.18);
    cairo_set_line_width(cr, 4);
    for (int k = -4; k <= 4; k++)
    {
        cairo_new_path(cr);
        PathSlantedArc(cr, GIANT_X, GIANT_Y + k * 15, r * 1.2, 0.18, 0, 2 * M_PI);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    DrawGiantRing(cr, true);
}

static void DrawMoon(cairo_t* cr, double cx, double cy, double r)
{
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_pattern_t* pMoon =
        cairo_pattern_create_radial(cx - r * 0.4, cy - r * 0.4, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(pMoon, 0, 0.85, 0.9, 1.0);
    cairo_pattern_add_color_stop_rgb(pMoon, 1, 0.2, 0.25, 0.4);
    cairo_set_source(cr, pMoon);
    cairo_fill(cr);
}

// Ranges of hills along the horizon, darker and nearer one after another.
static void DrawRidges(cairo_t* cr)
{
    CArtRandom rnd(88);
    for (int nRidge = 0; nRidge < 3; nRidge++)
    {
        double yBase = HORIZON_Y - 20 + nRidge * 14;
        cairo_new_path(cr);
        cairo_move_to(cr, 0, TITLE_H);
        for (double x = 0; x <= TITLE_W; x += 16)
            cairo_line_to(
                cr, x, yBase - 14 * std::fabs(std::sin(x / 70.0 + nRidge * 2)) - rnd.Range(0, 8));
        cairo_line_to(cr, TITLE_W, TITLE_H);
        cairo_close_path(cr);
        SetColour(cr, Mix({0.3, 0.12, 0.25}, {0.06, 0.03, 0.08}, nRidge / 2.0));
        cairo_fill(cr);
    }
}

// What stands on land cell (c, r): a scenery look, -1 for bare ground, or
// one of the markers below.
#define LAND_BARE -1
#define LAND_DROID -2
#define LAND_COMPUTER -3
#define LAND_PAD -4
#define LAND_FUEL -5
static const signed char s_aLand[LAND_ROWS][LAND_COLUMNS] = {
    {2, -1, 5, 5, -1, -1, 10, 10, -1, 2, -1, -1, 1, 1},
    {-1, -1, 5, -1, -1, 4, -1, 10, -1, -1, -1, 1, 1, -1},
    {1, -1, -1, -1, -1, -1, -1, -1, -1, 12, -1, -1, -1, 1},
    {1, 1, -1, 9, 9, -1, -1, -1, -1, -1, -1, 6, -1, -1},
    {-1, -1, -1, 9, -1, -1, -1, -4, -1, -1, 6, 6, -1, 5},
    {6, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 5},
    {6, 6, -1, 7, -1, -3, -2, -1, -1, 8, -1, -1, 3, -1},
    {-1, -1, -1, 7, -1, -1, -1, -1, -1, 8, -1, -1, 3, -1},
    {5, -1, -1, -1, -1, -5, -1, -1, -1, -1, -1, -1, -1, -1},
    {5, 5, -1, 4, -1, -1, -1, 2, -1, -1, 15, -1, 1, 1},
    {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {1, -1, 10, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
};

static void DrawLandCell(cairo_t* cr, int nWhat)
{
    if (nWhat >= 0)
        DrawScenery(cr, nWhat, 0);
    else if (nWhat == LAND_DROID)
        DrawDroid(cr, 4, 0); // facing down, toward the viewer
    else if (nWhat == LAND_COMPUTER)
        DrawItem(cr, ITEM_COMPUTER, 0);
    else if (nWhat == LAND_PAD)
        DrawItem(cr, ITEM_PAD, 0.3);
    else if (nWhat == LAND_FUEL)
        DrawItem(cr, ITEM_FUEL, 0.5);
}

static void DrawLand(cairo_t* cr)
{
    const Rgb ground = {0.2, 0.16, 0.2};
    for (int r = 0; r < LAND_ROWS; r++)
        for (int c = 0; c < LAND_COLUMNS; c++)
        {
            double x = LAND_X0 + 40 * c - 40 * r - 40 * 3, y = LAND_Y0 + 20 * c + 20 * r - 20 * 3;
            if (x < -CELL_W || x > TITLE_W || y > TITLE_H || y + CELL_H - 40 < HORIZON_Y - 20)
                continue; // off screen, or beyond the horizon
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_save(cr);
            cairo_rectangle(cr, -x, HORIZON_Y - 20 - y, TITLE_W, TITLE_H);
            cairo_clip(cr);
            MoveToCell(cr, 0, 0);
            DrawFloorPlate(cr, Scale(ground, 0.8 + 0.3 * ((c * 7 + r * 3) % 5) / 4.0), PLATE_DUST,
                           c * 31 + r);
            cairo_restore(cr);
            DrawLandCell(cr, s_aLand[r][c]);
            cairo_restore(cr);
        }
}

// Haze over the far land, and darkness along the bottom for the hint line.
static void DrawAtmosphere(cairo_t* cr)
{
    SetLinearSource(
        cr, 0, HORIZON_Y - 60, 0, HORIZON_Y + 120,
        {{0, 0.45, 0.2, 0.3, 0.0}, {0.35, 0.45, 0.2, 0.3, 0.55}, {1, 0.45, 0.2, 0.3, 0.0}});
    cairo_paint(cr);
    SetLinearSource(cr, 0, HINT_Y - 40, 0, TITLE_H,
                    {{0, 0, 0, 0, 0}, {0.5, 0, 0, 0.02, 0.75}, {1, 0, 0, 0.02, 0.9}});
    cairo_paint(cr);
}

void DrawTitle(cairo_t* cr, int, double)
{
    DrawSky(cr);
    DrawStars(cr);
    DrawMoon(cr, 70, 200, 16);
    DrawGiant(cr);
    DrawRidges(cr);
    DrawLand(cr);
    DrawAtmosphere(cr);
}
