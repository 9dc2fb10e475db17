// droid.cpp -- Ruvo the droid: an ivory tracked body with an orange domed
// head, its visor and headlight showing which way it faces.
#include "art_common.h"
#include "art_pieces.h"

#include <cmath>

#define TRACK_GAP 9.0   // sideways distance of each track from the centre
#define TRACK_LEN 11.0  // half length of a track
#define TRACK_W 3.5     // half width of a track
#define TRACK_H 8.0     // height of a track
#define TRACK_PITCH 4.0 // distance between tread bars
#define BODY_R 12.0     // radius of the body
#define BODY_TOP 24.0   // height of the body's top
#define HEAD_R 11.0     // radius of the head
#define HEAD_BASE 27.0  // height of the head's rim
#define HEAD_H 13.0     // height of the head's dome
#define VISOR_Z 32.0    // height of the visor band
#define VISOR_SPAN 0.95 // half width of the visor, radians
#define ARROW_TIP 28.0  // ground distance of the facing arrow's tip from the centre
#define ARROW_BASE 16.0 // and of its base
#define ARROW_HALF 8.0  // half width of its base

static const Rgb s_ivory = {0.88, 0.86, 0.80};
static const Rgb s_orange = {0.96, 0.52, 0.14};
static const Rgb s_dark = {0.16, 0.17, 0.22};
static const Rgb s_eye = {0.35, 0.95, 1.0};

// Ground direction of each facing, in the order of the droid's frames:
// right, up, down, left.
static const double s_aFacing[4][2] = {{1, 0}, {0, -1}, {0, 1}, {-1, 0}};

static void DrawTrack(cairo_t* cr, double du, double dv, double side, double dPhase)
{
    double pu = -dv * side * TRACK_GAP, pv = du * side * TRACK_GAP;
    double u0 = pu - std::fabs(du) * TRACK_LEN - std::fabs(dv) * TRACK_W;
    double u1 = pu + std::fabs(du) * TRACK_LEN + std::fabs(dv) * TRACK_W;
    double v0 = pv - std::fabs(dv) * TRACK_LEN - std::fabs(du) * TRACK_W;
    double v1 = pv + std::fabs(dv) * TRACK_LEN + std::fabs(du) * TRACK_W;
    DrawBox(cr, u0, v0, u1, v1, 0, TRACK_H, s_dark, 0.2);
    cairo_set_line_width(cr, 1.2);
    SetColour(cr, {0.45, 0.46, 0.5});
    for (double s = -TRACK_LEN + 1 + dPhase; s < TRACK_LEN - 0.5; s += TRACK_PITCH)
    {
        double x0, y0, x1, y1;
        Project(pu + du * s - dv * TRACK_W, pv + dv * s + du * TRACK_W, TRACK_H, &x0, &y0);
        Project(pu + du * s + dv * TRACK_W, pv + dv * s - du * TRACK_W, TRACK_H, &x1, &y1);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
    }
    cairo_stroke(cr);
}

// The visor band around the head, drawn only where it turns toward the viewer.
static void DrawVisor(cairo_t* cr, double du, double dv, double z)
{
    double a0 = std::atan2(dv, du);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 5);
    SetColour(cr, {0.05, 0.07, 0.12});
    bool bDrawn = false;
    for (double a = a0 - VISOR_SPAN; a <= a0 + VISOR_SPAN; a += 0.05)
    {
        double nu = std::cos(a), nv = std::sin(a);
        if (nu + nv < -0.1)
            continue;
        double x, y;
        Project(nu * (HEAD_R - 0.5), nv * (HEAD_R - 0.5), z, &x, &y);
        bDrawn ? cairo_line_to(cr, x, y) : cairo_move_to(cr, x, y);
        bDrawn = true;
    }
    cairo_stroke(cr);
    if (du + dv > 0)
    {
        double x, y;
        Project(du * HEAD_R, dv * HEAD_R, z, &x, &y);
        DrawGlow(cr, x, y, 5, s_eye, 1.0, 0.7);
        DrawGlow(cr, x, y, 2, {1, 1, 1}, 1.0);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// Ears on both sides of the head and the antenna behind it, drawn either
// before the head (those behind it) or after it; the antenna leans back by
// dLean, further while walking.
static void DrawHeadParts(cairo_t* cr, double du, double dv, double z, double dLean, bool bFront)
{
    for (int side = -1; side <= 1; side += 2)
    {
        double u = -dv * side * HEAD_R, v = du * side * HEAD_R;
        if ((u + v >= 0) == bFront)
            DrawBall(cr, u, v, z + 3, 3.2, s_ivory, 0.5);
    }
    double au = -du * 6, av = -dv * 6;
    if ((au + av >= 0) == bFront)
    {
        double x0, y0, x1, y1;
        Project(au, av, z + HEAD_H - 3, &x0, &y0);
        Project(au * dLean, av * dLean, z + HEAD_H + 12, &x1, &y1);
        SetColour(cr, {0.55, 0.56, 0.6});
        cairo_set_line_width(cr, 1.4);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_stroke(cr);
        DrawGlow(cr, x1, y1, 4, {1.0, 0.3, 0.2}, 1.0);
    }
}

// An arrow on the floor at the edge of the cell the droid faces: it sticks
// out from under the body whichever way the droid turns, so the cell that
// Space, Enter and X act on shows even when the eye is turned away.
static void DrawFacingArrow(cairo_t* cr, double du, double dv)
{
    const double aCorner[3][2] = {
        {ARROW_TIP, 0}, {ARROW_BASE, ARROW_HALF}, {ARROW_BASE, -ARROW_HALF}}; // along, across
    cairo_new_path(cr);
    for (const auto& k : aCorner)
    {
        double x, y;
        Project(du * k[0] - dv * k[1], dv * k[0] + du * k[1], 1, &x, &y);
        cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    SetColour(cr, s_eye);
    cairo_fill_preserve(cr);
    SetColour(cr, {0.02, 0.1, 0.16});
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// A small puff of dust kicked up behind the tracks.
static void DrawDust(cairo_t* cr, double du, double dv)
{
    double x, y;
    Project(-du * 16, -dv * 16, 3, &x, &y);
    const Rgb dust = {0.8, 0.72, 0.62};
    for (int k = 0; k < 3; k++)
    {
        SetColour(cr, Scale(dust, 0.8 + 0.1 * k));
        cairo_arc(cr, x + 3.5 * k - 3, y - 2.0 * k, 2.6 - 0.5 * k, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void DrawDroid(cairo_t* cr, int nParam, double)
{
    double du = s_aFacing[nParam / 2][0], dv = s_aFacing[nParam / 2][1];
    bool bStep = nParam % 2 != 0;
    double dBob = bStep ? -1.0 : 0.0;
    double dLean = bStep ? 2.3 : 1.6;
    MoveToCell(cr, 0, 0);
    DrawShadow(cr, 0, 0, 17);
    double x, y;
    Project(du * 20, dv * 20, 0, &x, &y);
    DrawGlow(cr, x, y, 11, {0.5, 0.85, 1.0}, 0.7, 0.5);
    DrawFacingArrow(cr, du, dv);
    if (bStep)
        DrawDust(cr, du, dv);
    bool bFarFirst = -dv + du >= 0; // the track on the far side goes first
    DrawTrack(cr, du, dv, bFarFirst ? -1 : 1, bStep ? TRACK_PITCH / 2 : 0);
    DrawTrack(cr, du, dv, bFarFirst ? 1 : -1, bStep ? TRACK_PITCH / 2 : 0);
    DrawCylinder(cr, 0, 0, BODY_R, TRACK_H - 1 + dBob, BODY_TOP + dBob, s_ivory, 0.5);
    DrawBand(cr, 0, 0, BODY_R + 0.3, 17 + dBob, 20 + dBob, s_orange, 0.4);
    DrawCylinder(cr, 0, 0, 8, BODY_TOP + dBob, HEAD_BASE + dBob, s_dark);
    DrawHeadParts(cr, du, dv, HEAD_BASE + dBob, dLean, false);
    DrawDome(cr, 0, 0, HEAD_BASE + dBob, HEAD_R, HEAD_H, s_orange, 0.7);
    DrawVisor(cr, du, dv, VISOR_Z + dBob);
    DrawHeadParts(cr, du, dv, HEAD_BASE + dBob, dLean, true);
    Project(-du * BODY_R, -dv * BODY_R, 13 + dBob, &x, &y);
    if (du + dv < 0)
        DrawGlow(cr, x, y, 3.5, {1.0, 0.25, 0.1}, 1.0);
}
