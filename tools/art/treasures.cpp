// treasures.cpp -- the five looks of the collectable objects, each shown on a
// display deck: a golden gyroscope, a rocking egg, a turning ruby, a flower
// in a pot and a pulsing orb in a claw.
#include "art_common.h"
#include "art_pieces.h"

#include <algorithm>
#include <cmath>

#define GEM_SIDES 6

static const Rgb s_gold = {1.0, 0.78, 0.25};

// One upright ring of radius r around (0, 0, z) in the plane at angle a.
static void PathUprightRing(cairo_t* cr, double a, double r, double z)
{
    cairo_new_path(cr);
    for (int i = 0; i <= 48; i++)
    {
        double e = 2 * M_PI * i / 48, x, y;
        Project(r * std::cos(e) * std::cos(a), r * std::cos(e) * std::sin(a), z + r * std::sin(e),
                &x, &y);
        i ? cairo_line_to(cr, x, y) : cairo_move_to(cr, x, y);
    }
}

// Two crossed golden rings turning half a circle over t around a jewel.
static void DrawGyroscope(cairo_t* cr, double t)
{
    const double z = 24, r = 14;
    DrawPedestal(cr, s_gold);
    DrawCylinder(cr, 0, 0, 3, 3, 10, {0.5, 0.4, 0.2}, 0.6);
    for (int k = 0; k < 2; k++)
    {
        PathUprightRing(cr, M_PI * t + k * M_PI / 2, r, z);
        SetColour(cr, Scale(s_gold, 0.45));
        cairo_set_line_width(cr, 3.2);
        cairo_stroke_preserve(cr);
        SetColour(cr, Mix(s_gold, {1, 1, 1}, 0.3));
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
    DrawBall(cr, 0, 0, z, 5, {0.3, 0.9, 1.0}, 1.0);
}

// A speckled egg rocking on its base: tilt follows the swing of t.
static void DrawEgg(cairo_t* cr, double t)
{
    const Rgb shell = {0.35, 0.8, 0.7};
    DrawPedestal(cr, shell);
    double x, y;
    Project(0, 0, 3, &x, &y);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, 0.35 * std::sin(2 * M_PI * t));
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 13, 0, 11, -34, 0, -34);
    cairo_curve_to(cr, -11, -34, -13, 0, 0, 0);
    SetRadialSource(
        cr, -4, -22, 1, 0, -15, 17,
        {{0, 0.9, 1.0, 0.95, 1}, {0.4, shell.r, shell.g, shell.b, 1}, {1, 0.08, 0.25, 0.25, 1}});
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    CArtRandom rnd(41);
    for (int i = 0; i < 9; i++)
    {
        SetColour(cr, {0.4, 0.15, 0.5}, 0.8);
        cairo_arc(cr, rnd.Range(-9, 9), rnd.Range(-30, -4), rnd.Range(1, 2.4), 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

struct Facet
{
    double dDepth;       // larger is nearer the viewer
    double aX[3], aY[3]; // screen corners
    Rgb c;               // lit colour
};

// The two facets of a gem between angles a0 and a1: one rising from the
// girdle at height z to the crown's tip, one falling to the pavilion's tip.
static void MakeFacets(double a0, double a1, double z, double r, double hTop, double hBottom, Rgb c,
                       Facet* pFacets)
{
    double am = (a0 + a1) / 2;
    for (int nHalf = 0; nHalf < 2; nHalf++)
    {
        Facet& f = pFacets[nHalf];
        Project(r * std::cos(a0), r * std::sin(a0), z, &f.aX[0], &f.aY[0]);
        Project(r * std::cos(a1), r * std::sin(a1), z, &f.aX[1], &f.aY[1]);
        Project(0, 0, nHalf ? z - hBottom : z + hTop, &f.aX[2], &f.aY[2]);
        f.dDepth = std::cos(am) + std::sin(am);
        double nz = nHalf ? -r / hBottom : r / hTop;
        f.c = Light(c, std::cos(am), std::sin(am), nz * 0.5, 1.2);
    }
}

// A ruby of six sides turning a sixth of a circle over t, floating.
static void DrawRuby(cairo_t* cr, double t)
{
    const Rgb ruby = {0.95, 0.12, 0.2};
    const double z = 22, r = 11, hTop = 8, hBottom = 13;
    DrawPedestal(cr, ruby);
    double x, y;
    Project(0, 0, 3, &x, &y);
    DrawGlow(cr, x, y, 14, ruby, 0.6, 0.5);
    Facet aFacets[2 * GEM_SIDES];
    for (int i = 0; i < GEM_SIDES; i++)
        MakeFacets(2 * M_PI * (i + t) / GEM_SIDES, 2 * M_PI * (i + 1 + t) / GEM_SIDES, z, r, hTop,
                   hBottom, ruby, &aFacets[2 * i]);
    std::sort(aFacets, aFacets + 2 * GEM_SIDES,
              [](const Facet& a, const Facet& b) { return a.dDepth < b.dDepth; });
    for (const Facet& f : aFacets)
    {
        cairo_new_path(cr);
        for (int k = 0; k < 3; k++)
            cairo_line_to(cr, f.aX[k], f.aY[k]);
        cairo_close_path(cr);
        SetColour(cr, f.c);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 0.6);
        cairo_stroke(cr);
    }
    Project(-3, 3, z + 3, &x, &y);
    DrawGlow(cr, x, y, 3, {1, 1, 1}, 0.9);
}

// Five petals around a glowing heart at (x, y).
static void DrawBloom(cairo_t* cr, double x, double y, Rgb petal)
{
    for (int k = 0; k < 5; k++)
    {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, 2 * M_PI * k / 5 - M_PI / 2);
        cairo_scale(cr, 1, 0.55);
        cairo_arc(cr, 6, 0, 5, 0, 2 * M_PI);
        cairo_restore(cr);
        SetRadialSource(
            cr, x, y, 1, x, y, 11,
            {{0, 1.0, 0.95, 0.9, 1}, {0.5, petal.r, petal.g, petal.b, 1}, {1, 0.5, 0.15, 0.45, 1}});
        cairo_fill(cr);
    }
    DrawGlow(cr, x, y, 4, {1.0, 1.0, 0.6}, 1.0);
}

// A glowing alien flower in a clay pot.
static void DrawFlower(cairo_t* cr)
{
    const Rgb clay = {0.75, 0.4, 0.25}, petal = {1.0, 0.45, 0.85};
    DrawPedestal(cr, petal);
    DrawCylinder(cr, 0, 0, 7, 3, 14, clay, 0.3, 9);
    PathGroundCircle(cr, 0, 0, 14, 8);
    SetColour(cr, {0.2, 0.13, 0.08});
    cairo_fill(cr);
    double x0, y0, x1, y1;
    Project(0, 0, 14, &x0, &y0);
    Project(0, 0, 32, &x1, &y1);
    SetColour(cr, {0.3, 0.75, 0.3});
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x0 - 4, y0 - 6, x1 + 4, y1 + 6, x1, y1);
    cairo_stroke(cr);
    for (int side = -1; side <= 1; side += 2)
    {
        cairo_new_path(cr);
        cairo_move_to(cr, x0, y0 - 6);
        cairo_curve_to(cr, x0 + side * 4, y0 - 14, x0 + side * 10, y0 - 12, x0 + side * 11, y0 - 9);
        cairo_curve_to(cr, x0 + side * 8, y0 - 6, x0 + side * 3, y0 - 5, x0, y0 - 6);
        cairo_fill(cr);
    }
    DrawBloom(cr, x1, y1, petal);
}

// An orb of blue-violet light held in a three-pronged claw, pulsing.
static void DrawOrb(cairo_t* cr, double t)
{
    const Rgb orb = {0.45, 0.4, 1.0}, claw = {0.55, 0.55, 0.6};
    double dPulse = 0.5 - 0.5 * std::cos(2 * M_PI * t);
    const double z = 19;
    DrawPedestal(cr, orb);
    DrawCylinder(cr, 0, 0, 3, 3, 9, claw, 0.5);
    for (int nPass = 0; nPass < 2; nPass++)
    {
        if (nPass == 1)
        {
            double x, y;
            Project(0, 0, z, &x, &y);
            DrawGlow(cr, x, y, 16 + 4 * dPulse, orb, 0.4 + 0.4 * dPulse);
            DrawBall(cr, 0, 0, z, 8.5, Mix(orb, {0.85, 0.85, 1.0}, 0.5 * dPulse), 1.0);
        }
        for (int k = 0; k < 3; k++)
        {
            double a = 2 * M_PI * k / 3 + 0.4;
            if ((std::cos(a) + std::sin(a) > 0) != (nPass == 1))
                continue;
            double cu = std::cos(a), cv = std::sin(a);
            DrawTube(cr, cu * 2, cv * 2, 9, cu * 10, cv * 10, 15, 2.4, claw);
            DrawTube(cr, cu * 10, cv * 10, 15, cu * 8, cv * 8, 24, 2.2, claw);
            DrawTube(cr, cu * 8, cv * 8, 24, cu * 5, cv * 5, 28, 2.0, claw);
        }
    }
}

void DrawCollectable(cairo_t* cr, int nParam, double t)
{
    MoveToCell(cr, 0, 0);
    cairo_scale(cr, ITEM_SCALE, ITEM_SCALE);
    switch (nParam)
    {
    case 0:
        DrawGyroscope(cr, t);
        break;
    case 1:
        DrawEgg(cr, t);
        break;
    case 2:
        DrawRuby(cr, t);
        break;
    case 3:
        DrawFlower(cr);
        break;
    default:
        DrawOrb(cr, t);
        break;
    }
}
