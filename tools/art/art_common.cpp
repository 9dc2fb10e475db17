// art_common.cpp -- the shared drawing kit: one light from the upper left,
// lit solids in the cell's isometric projection, plates, glows and rim light.
#include "art_common.h"

#include "anim.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Turns solids given in ground coordinates u, v and height z into shaded cairo shapes. Project
// maps points to the screen, Light shades a colour by the surface normal, and the shape functions
// fill paths with the resulting colours or gradients. Nothing sorts by depth: later drawing covers
// earlier, so a scene has to be painted from back to front and from the ground up. AddRimLight
// works on finished pixels and belongs after the drawing, while CArtRandom and FramePhase supply
// repeatable scatter and animation phases.
#define AMBIENT 0.30      // light level of a face turned away from the light
#define SHINE_POWER 24.0  // tightness of highlights
#define CYLINDER_STOPS 12 // gradient stops across a cylinder
#define OPAQUE_ALPHA 40   // coverage at which a pixel stops being see-through
#define SOLID_ALPHA 150   // coverage at which a pixel counts as inside a silhouette
#define RIM_WARM 0.45     // strength of the lit rim
#define RIM_COOL 0.55     // strength of the shaded rim
#define PEDESTAL_R 17.0   // radius of an item's deck
#define PEDESTAL_H 3.0    // height of an item's deck

static const double s_aLight[3] = {-0.4, 0.5, 0.9}; // toward the light, unnormalised
static const double s_aView[3] = {1.0, 1.0, 1.1};   // toward the viewer, unnormalised
static const Rgb s_rimCool = {0.30, 0.42, 0.62};

// Blends linearly from a at t = 0 to b at t = 1; t is not clamped.
Rgb Mix(Rgb a, Rgb b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Scale(Rgb c, double k)
{
    return {c.r * k, c.g * k, c.b * k};
}

// Light and Scale can push a channel past 1, so the excess is cut here rather than in each of
// them.
void SetColour(cairo_t* cr, Rgb c, double a)
{
    cairo_set_source_rgba(cr, std::min(c.r, 1.0), std::min(c.g, 1.0), std::min(c.b, 1.0), a);
}

// Adds the stops to pPattern, makes it the source and drops this reference:
// the context keeps its own.
static void SetGradientSource(cairo_t* cr, cairo_pattern_t* pPattern,
                              std::initializer_list<GradientStop> stops)
{
    for (const GradientStop& stop : stops)
        cairo_pattern_add_color_stop_rgba(pPattern, stop.dOffset, stop.r, stop.g, stop.b, stop.a);
    cairo_set_source(cr, pPattern);
    cairo_pattern_destroy(pPattern);
}

void SetLinearSource(cairo_t* cr, double x0, double y0, double x1, double y1,
                     std::initializer_list<GradientStop> stops)
{
    SetGradientSource(cr, cairo_pattern_create_linear(x0, y0, x1, y1), stops);
}

void SetRadialSource(cairo_t* cr, double x0, double y0, double r0, double x1, double y1, double r1,
                     std::initializer_list<GradientStop> stops)
{
    SetGradientSource(cr, cairo_pattern_create_radial(x0, y0, r0, x1, y1, r1), stops);
}

// One step along u goes right and half a step down, one along v goes left and half a step down,
// and z lifts straight up. The point (10, 0, 3) lands at (10, 2).
void Project(double u, double v, double z, double* pX, double* pY)
{
    *pX = u - v;
    *pY = (u + v) / 2 - z;
}

// Puts the ground origin CELL_HALF above the bottom of the cell whose upper left corner is (dX,
// dY). The near corner (CELL_HALF, CELL_HALF, 0) then projects exactly onto the bottom edge. The
// transform stays in force, so the caller has to save and restore around it.
void MoveToCell(cairo_t* cr, double dX, double dY)
{
    cairo_translate(cr, dX + CELL_W / 2, dY + CELL_H - CELL_HALF);
}

// The vector must not be zero, since its length is the divisor.
static void Normalise(double* p)
{
    double d = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    for (int i = 0; i < 3; i++)
        p[i] /= d;
}

// Diffuse light plus a white highlight, which peaks where the normal lies halfway between light
// and viewer. The normal may have any length above zero. The result is not clamped.
Rgb Light(Rgb c, double nu, double nv, double nz, double dShine)
{
    double n[3] = {nu, nv, nz}, l[3] = {s_aLight[0], s_aLight[1], s_aLight[2]};
    double h[3] = {s_aLight[0], s_aLight[1], s_aLight[2]},
           e[3] = {s_aView[0], s_aView[1], s_aView[2]};
    Normalise(n);
    Normalise(l);
    Normalise(e);
    for (int i = 0; i < 3; i++)
        h[i] = l[i] + e[i];
    Normalise(h);
    double dDiffuse = std::max(0.0, n[0] * l[0] + n[1] * l[1] + n[2] * l[2]);
    // Dividing by the light's own z makes a level top the reference. A side facing +v gets 0.30 +
    // 0.70 * 0.5 / 0.9, about 0.69 of c; one facing +u is turned from the light and gets 0.30. A
    // face tilted toward the light can exceed 1.
    double dLevel = AMBIENT + (1 - AMBIENT) * dDiffuse / l[2]; // a lit top is exactly c
    double dHalf = std::max(0.0, n[0] * h[0] + n[1] * h[1] + n[2] * h[2]);
    double dSpec = dShine * std::pow(dHalf, SHINE_POWER);
    Rgb lit = Scale(c, dLevel);
    return {lit.r + dSpec, lit.g + dSpec, lit.b + dSpec};
}

// Fills the current path and strokes it thinly in the same colour, so that
// faces meeting along an edge leave no see-through seam.
static void FillSealed(cairo_t* cr, Rgb c)
{
    SetColour(cr, c);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
}

// Right after cairo_new_path there is no current point, and cairo_line_to then acts as a move.
// That lets a polygon start with this call as well.
static void GroundLineTo(cairo_t* cr, double u, double v, double z)
{
    double x, y;
    Project(u, v, z, &x, &y);
    cairo_line_to(cr, x, y);
}

static void PathGroundPolygon(cairo_t* cr, const double* pU, const double* pV, int n, double z)
{
    cairo_new_path(cr);
    for (int i = 0; i < n; i++)
        GroundLineTo(cr, pU[i], pV[i], z);
    cairo_close_path(cr);
}

// Paints the visible sides and then the top of an upright solid; the underside is left out. The
// outline has to be convex, so that the centre lies inside and the visible sides do not cover each
// other, but its corners may run in either direction.
void DrawPrism(cairo_t* cr, const double* pU, const double* pV, int n, double z0, double z1, Rgb c,
               double dShine)
{
    double cu = 0, cv = 0;
    for (int i = 0; i < n; i++)
    {
        cu += pU[i] / n;
        cv += pV[i] / n;
    }
    for (int i = 0; i < n; i++)
    {
        int j = (i + 1) % n;
        // The edge turned by a right angle. Which way it points depends on the direction of the
        // corners, so it is compared with the line from the centre to the middle of the edge and
        // flipped if it points inward.
        double nu = pV[j] - pV[i], nv = pU[i] - pU[j];
        if (nu * ((pU[i] + pU[j]) / 2 - cu) + nv * ((pV[i] + pV[j]) / 2 - cv) < 0)
        {
            nu = -nu;
            nv = -nv;
        }
        // On the ground the viewer stands toward (1, 1), so this sum is the dot product with that
        // direction. A box keeps only its u1 and v1 sides. Two equal neighbouring corners give a
        // zero normal and are skipped here too, before Light would have to normalise it.
        if (nu + nv <= 0)
            continue; // faces away from the viewer
        cairo_new_path(cr);
        GroundLineTo(cr, pU[i], pV[i], z0);
        GroundLineTo(cr, pU[j], pV[j], z0);
        GroundLineTo(cr, pU[j], pV[j], z1);
        GroundLineTo(cr, pU[i], pV[i], z1);
        cairo_close_path(cr);
        FillSealed(cr, Light(c, nu, nv, 0, dShine));
    }
    PathGroundPolygon(cr, pU, pV, n, z1);
    FillSealed(cr, Light(c, 0, 0, 1, dShine));
}

// Expects u0 < u1 and v0 < v1; the sides seen are then those at u1 and v1.
void DrawBox(cairo_t* cr, double u0, double v0, double u1, double v1, double z0, double z1, Rgb c,
             double dShine)
{
    const double aU[4] = {u0, u1, u1, u0}, aV[4] = {v0, v0, v1, v1};
    DrawPrism(cr, aU, aV, 4, z0, z1, c, dShine);
}

// Leaves the path for the caller to fill or stroke. A ground circle projects to an ellipse twice
// as wide as high: radius 10 reaches 14.1 sideways and 7.1 up and down.
void PathGroundCircle(cairo_t* cr, double u, double v, double z, double r)
{
    double x, y;
    Project(u, v, z, &x, &y);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, r * M_SQRT2, r / M_SQRT2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // Restoring before the caller strokes keeps the pen round; under the squashed scale the line
    // would vary in width.
    cairo_restore(cr);
}

// A horizontal gradient across a round upright surface whose side leans
// by dSlope (0 for a cylinder), lit as the normals turn around it.
static cairo_pattern_t* RoundSideGradient(double x0, double x1, Rgb c, double dSlope, double dShine)
{
    cairo_pattern_t* pPattern = cairo_pattern_create_linear(x0, 0, x1, 0);
    for (int i = 0; i <= CYLINDER_STOPS; i++)
    {
        double s = (double)i / CYLINDER_STOPS;
        // The position s across the surface is the cosine of the angle around it, hence the
        // arccosine. The quarter pi turns the middle toward the viewer: s = 0.5 gives 45 degrees,
        // the normal between +u and +v, while the left edge gives 135 and the right edge -45
        // degrees.
        double phi = std::acos(2 * s - 1) - M_PI / 4;
        Rgb lit = Light(c, std::cos(phi), std::sin(phi), dSlope, dShine);
        cairo_pattern_add_color_stop_rgb(pPattern, s, std::min(lit.r, 1.0), std::min(lit.g, 1.0),
                                         std::min(lit.b, 1.0));
    }
    // The caller owns the pattern and has to destroy it.
    return pPattern;
}

// Adds an arc of the ellipse of radii rx, ry around (x, y) from angle a0 to
// a1 (y grows downward, so angle pi/2 is the near side).
static void EllipseArc(cairo_t* cr, double x, double y, double rx, double ry, double a0, double a1)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // A cone's tip has radius 0, and a zero scale would put the cairo context into an error state.
    cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
    if (a1 < a0)
        cairo_arc_negative(cr, 0, 0, 1, a0, a1);
    else
        cairo_arc(cr, 0, 0, 1, a0, a1);
    cairo_restore(cr);
}

// The round side of a cylinder (or cone, when rTop differs from r).
static void DrawRoundSide(cairo_t* cr, double u, double v, double r, double rTop, double z0,
                          double z1, Rgb c, double dShine)
{
    double x, y0, y1;
    Project(u, v, z0, &x, &y0);
    Project(u, v, z1, &x, &y1);
    cairo_new_path(cr);
    // The two arcs run in opposite directions, left to right along the foot and right to left
    // along the top. Cairo joins them with a straight line and closing the path adds the other, so
    // the outline does not cross itself.
    EllipseArc(cr, x, y0, r * M_SQRT2, r / M_SQRT2, M_PI, 0);       // near rim of the foot
    EllipseArc(cr, x, y1, rTop * M_SQRT2, rTop / M_SQRT2, 0, M_PI); // near rim of the top
    cairo_close_path(cr);
    // The slope tilts the normals upward when the side narrows: r = 10, rTop = 4 and a height of
    // 12 give 0.5. z1 must differ from z0. The gradient spans the foot's width, and its end
    // colours continue beyond it if the top is wider.
    cairo_pattern_t* pSide =
        RoundSideGradient(x - r * M_SQRT2, x + r * M_SQRT2, c, (r - rTop) / (z1 - z0), dShine);
    cairo_set_source(cr, pSide);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
    cairo_pattern_destroy(pSide);
}

void DrawCylinder(cairo_t* cr, double u, double v, double r, double z0, double z1, Rgb c,
                  double dShine, double rTop)
{
    // A negative rTop asks for a straight side.
    if (rTop < 0)
        rTop = r;
    DrawRoundSide(cr, u, v, r, rTop, z0, z1, c, dShine);
    // A top this small counts as a point and gets no deck.
    if (rTop > 0.5)
    {
        PathGroundCircle(cr, u, v, z1, rTop);
        FillSealed(cr, Light(c, 0, 0, 1, dShine));
    }
}

// Only the side, without a deck, so a stripe can be laid around a cylinder already drawn without
// covering its top.
void DrawBand(cairo_t* cr, double u, double v, double r, double z0, double z1, Rgb c, double dShine)
{
    DrawRoundSide(cr, u, v, r, r, z0, z1, c, dShine);
}

// A radial gradient lit from the upper left over a round body of screen
// radii rx, ry centred at (x, y).
static cairo_pattern_t* RoundBodyGradient(double x, double y, double rx, double ry, Rgb c,
                                          double dShine)
{
    // The bright spot sits up and to the left of the centre, and the dark end lies 15 percent
    // beyond rx, so the outline stays a little lighter than the rim colour. The caller destroys
    // the pattern.
    cairo_pattern_t* pPattern =
        cairo_pattern_create_radial(x - rx * 0.35, y - ry * 0.45, rx * 0.05, x, y, rx * 1.15);
    Rgb top = Light(c, -0.3, 0.3, 1, dShine);
    Rgb mid = Light(c, 0.3, 0.5, 0.6);
    Rgb rim = Light(c, 1, 0.6, -0.2);
    cairo_pattern_add_color_stop_rgb(pPattern, 0, std::min(top.r, 1.0), std::min(top.g, 1.0),
                                     std::min(top.b, 1.0));
    cairo_pattern_add_color_stop_rgb(pPattern, 0.45, mid.r, mid.g, mid.b);
    cairo_pattern_add_color_stop_rgb(pPattern, 1, rim.r, rim.g, rim.b);
    return pPattern;
}

void DrawDome(cairo_t* cr, double u, double v, double z0, double r, double h, Rgb c, double dShine)
{
    double x, y;
    Project(u, v, z0, &x, &y);
    // Half an ellipsoid with ground radius r and height h reaches this far above its centre on the
    // screen, more than h because its far side rises in the projection. With r = h = 10 it is
    // about 12.2.
    double rx = r * M_SQRT2, ryTop = std::sqrt(r * r / 2 + h * h);
    cairo_new_path(cr);
    // The upper arc goes over the top from left to right, and the lower one returns along the near
    // rim of the base.
    EllipseArc(cr, x, y, rx, ryTop, M_PI, 2 * M_PI);
    EllipseArc(cr, x, y, rx, r / M_SQRT2, 0, M_PI);
    cairo_close_path(cr);
    cairo_pattern_t* pBody = RoundBodyGradient(x, y - h / 2, rx, ryTop, c, dShine);
    cairo_set_source(cr, pBody);
    cairo_fill(cr);
    cairo_pattern_destroy(pBody);
}

// A ball keeps its radius on the screen: r = 10 is 20 wide, whereas a ground circle of the same r
// is about 28 wide. z is the height of its centre.
void DrawBall(cairo_t* cr, double u, double v, double z, double r, Rgb c, double dShine)
{
    double x, y;
    Project(u, v, z, &x, &y);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_pattern_t* pBody = RoundBodyGradient(x, y, r, r, c, dShine);
    cairo_set_source(cr, pBody);
    cairo_fill(cr);
    cairo_pattern_destroy(pBody);
}

// Takes screen coordinates from Project, not ground ones. The current path must be empty, because
// the arc is added to it. dFlat squashes the glow vertically and must not be 0.
void DrawGlow(cairo_t* cr, double x, double y, double r, Rgb c, double a, double dFlat)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1, dFlat);
    cairo_pattern_t* pGlow = cairo_pattern_create_radial(0, 0, 0, 0, 0, r);
    cairo_pattern_add_color_stop_rgba(pGlow, 0, c.r, c.g, c.b, a);
    cairo_pattern_add_color_stop_rgba(pGlow, 0.4, c.r, c.g, c.b, a * 0.45);
    cairo_pattern_add_color_stop_rgba(pGlow, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, pGlow);
    // Vector formats have no additive blending: there the glow is painted
    // over, which keeps the drawing a drawing instead of an embedded picture.
    if (cairo_surface_get_type(cairo_get_target(cr)) == CAIRO_SURFACE_TYPE_IMAGE)
        cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(pGlow);
    // Also brings back the previous operator, so that later shapes are not added to the picture as
    // light.
    cairo_restore(cr);
}

// Strokes one line twice, first at full width in the body shade and then at 35 percent in a
// shinier one, so a tube 10 wide carries a stripe 3.5 wide.
void DrawTube(cairo_t* cr, double u0, double v0, double z0, double u1, double v1, double z1,
              double dWidth, Rgb c)
{
    double x0, y0, x1, y1;
    Project(u0, v0, z0, &x0, &y0);
    Project(u1, v1, z1, &x1, &y1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    SetColour(cr, Light(c, 0.4, 0.4, 0.8));
    cairo_set_line_width(cr, dWidth);
    cairo_stroke_preserve(cr);
    SetColour(cr, Light(c, -0.5, 0.3, 1, 0.8));
    cairo_set_line_width(cr, dWidth * 0.35);
    cairo_translate(cr, -dWidth * 0.15, -dWidth * 0.2);
    cairo_stroke(cr);
    cairo_translate(cr, dWidth * 0.15, dWidth * 0.2);
    // No cairo_save surrounds this function, so the cap goes back to cairo's default by hand; the
    // line width stays changed.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

static void DrawSpeckles(cairo_t* cr, Rgb c, unsigned nSeed)
{
    // The same seed gives the same speckles on every run. Adding or removing a draw shifts all
    // those that follow.
    CArtRandom rnd(nSeed);
    for (int i = 0; i < 40; i++)
    {
        // The margin keeps speckles on the plate: the largest, 1.8 wide on the screen, is about
        // 1.3 in ground units, and the plate's edge lies 1.5 beyond this range.
        double u = rnd.Range(-CELL_HALF + 2, CELL_HALF - 2),
               v = rnd.Range(-CELL_HALF + 2, CELL_HALF - 2);
        double x, y;
        Project(u, v, PLATE_H, &x, &y);
        SetColour(cr, Scale(c, rnd.Range(0.7, 1.3)));
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1, 0.5);
        cairo_arc(cr, 0, 0, rnd.Range(0.6, 1.8), 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_fill(cr);
    }
}

static void DrawDeckLines(cairo_t* cr, Rgb c)
{
    const double dIn = CELL_HALF - 4;
    SetColour(cr, Scale(c, 0.6));
    cairo_set_line_width(cr, 1);
    // Three passes, at -dIn, 0 and dIn, each drawing one line along v and one along u. The extra
    // 0.1 keeps rounding from dropping the last pass.
    for (double d = -dIn; d <= dIn + 0.1; d += dIn)
    {
        cairo_new_path(cr);
        double x, y;
        Project(d, -dIn, PLATE_H, &x, &y);
        cairo_move_to(cr, x, y);
        GroundLineTo(cr, d, dIn, PLATE_H);
        Project(-dIn, d, PLATE_H, &x, &y);
        cairo_move_to(cr, x, y);
        GroundLineTo(cr, dIn, d, PLATE_H);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 4; i++)
    {
        double x, y;
        // The low bit of i picks the side in u and the high bit the side in v, giving four studs 4
        // units inside the outer lines.
        Project(i % 2 ? dIn - 4 : 4 - dIn, i / 2 ? dIn - 4 : 4 - dIn, PLATE_H, &x, &y);
        DrawGlow(cr, x, y, 1.8, Scale(c, 1.5), 0.9, 0.6);
    }
}

static void DrawSheen(cairo_t* cr, Rgb c)
{
    double x, y;
    // Equal steps back along u and v move the sheen straight up the screen, toward the far corner.
    Project(-8, -8, PLATE_H, &x, &y);
    DrawGlow(cr, x, y, 22, Scale(c, 0.6), 0.5, 0.5);
}

// The seed matters only for dust, and a style other than dust or metal gets the sheen.
void DrawFloorPlate(cairo_t* cr, Rgb c, PlateStyle nStyle, unsigned nSeed)
{
    const double dEdge = CELL_HALF - 0.5; // a hairline groove between neighbouring plates
    DrawBox(cr, -dEdge, -dEdge, dEdge, dEdge, 0, PLATE_H, c);
    if (nStyle == PLATE_DUST)
        DrawSpeckles(cr, c, nSeed);
    else if (nStyle == PLATE_METAL)
        DrawDeckLines(cr, c);
    else
        DrawSheen(cr, c);
}

// The deck's top is at PEDESTAL_H, so an item standing on it starts at that height rather than at
// 0.
void DrawPedestal(cairo_t* cr, Rgb rim)
{
    const Rgb deck = {0.20, 0.22, 0.27};
    DrawCylinder(cr, 0, 0, PEDESTAL_R, 0, PEDESTAL_H, deck, 0.3);
    PathGroundCircle(cr, 0, 0, PEDESTAL_H, PEDESTAL_R - 3);
    SetColour(cr, rim, 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// Lies on the ground at z = 0 and has to be drawn before the object that casts it. The scale turns
// the unit gradient into the ellipse of a ground circle, so r must be above 0.
void DrawShadow(cairo_t* cr, double u, double v, double r)
{
    double x, y;
    Project(u, v, 0, &x, &y);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, r * M_SQRT2, r / M_SQRT2);
    cairo_pattern_t* pShadow = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(pShadow, 0, 0, 0, 0, 0.7);
    cairo_pattern_add_color_stop_rgba(pShadow, 1, 0, 0, 0, 0);
    cairo_set_source(cr, pShadow);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(pShadow);
    cairo_restore(cr);
}

// Outside the picture counts as fully transparent, so a silhouette cut off by the border gets a
// rim there too.
static unsigned Alpha(const unsigned char* pData, int nStride, int w, int h, int x, int y)
{
    if (x < 0 || y < 0 || x >= w || y >= h)
        return 0;
    return pData[y * nStride + 4 * x + 3];
}

// Moves the premultiplied pixel toward target colour t (scaled by its own
// coverage) by k.
static void TintPixel(unsigned char* pPixel, Rgb t, double k)
{
    // Scaling the target by the pixel's alpha keeps colours within their coverage, as
    // premultiplied pixels require. With alpha 200, a byte of 100, target 1 and k = 0.45 the
    // result is 145.
    double a = pPixel[3];
    const double aTarget[3] = {t.b, t.g, t.r}; // the bytes run blue, green, red
    for (int i = 0; i < 3; i++)
        pPixel[i] = (unsigned char)(pPixel[i] + (aTarget[i] * a - pPixel[i]) * k);
}

// Needs an image surface with four bytes a pixel. A pixel is tinted if it is solid and a neighbour
// is nearly transparent; a neighbour with alpha from 40 to 149 counts as neither, so soft inner
// edges stay as they are.
void AddRimLight(cairo_t* cr)
{
    cairo_surface_t* pSurface = cairo_get_target(cr);
    // Cairo has to finish pending drawing before the bytes are read, and must be told at the end
    // that they changed.
    cairo_surface_flush(pSurface);
    int w = cairo_image_surface_get_width(pSurface), h = cairo_image_surface_get_height(pSurface);
    int nStride = cairo_image_surface_get_stride(pSurface);
    unsigned char* pData = cairo_image_surface_get_data(pSurface);
    std::vector<unsigned char> copy(pData, pData + nStride * h);
    const unsigned char* pAlpha = copy.data();
    const Rgb warm = {1.0, 0.97, 0.88};
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
        {
            if (Alpha(pAlpha, nStride, w, h, x, y) < SOLID_ALPHA)
                continue;
            bool bLitEdge = Alpha(pAlpha, nStride, w, h, x - 1, y) < OPAQUE_ALPHA ||
                            Alpha(pAlpha, nStride, w, h, x, y - 1) < OPAQUE_ALPHA ||
                            Alpha(pAlpha, nStride, w, h, x - 1, y - 1) < OPAQUE_ALPHA;
            bool bShadeEdge = Alpha(pAlpha, nStride, w, h, x + 1, y) < OPAQUE_ALPHA ||
                              Alpha(pAlpha, nStride, w, h, x, y + 1) < OPAQUE_ALPHA ||
                              Alpha(pAlpha, nStride, w, h, x + 1, y + 1) < OPAQUE_ALPHA;
            unsigned char* pPixel = pData + y * nStride + 4 * x;
            // The lit side wins where both apply, so a line one pixel wide turns warm.
            if (bLitEdge)
                TintPixel(pPixel, warm, RIM_WARM);
            else if (bShadeEdge)
                TintPixel(
                    pPixel,
                    Mix(s_rimCool, {pPixel[2] / 255.0, pPixel[1] / 255.0, pPixel[0] / 255.0}, 0.3),
                    RIM_COOL);
        }
    cairo_surface_mark_dirty(pSurface);
}

CArtRandom::CArtRandom(unsigned nSeed) : m_nState(nSeed * 2654435761u + 12345u) {}

double CArtRandom::Next()
{
    m_nState = m_nState * 1664525u + 1013904223u;
    // Keeps the upper 24 of 32 bits, since the low bits of such a generator repeat quickly, and
    // divides by 2 to the 24th. The result is at least 0 and below 1.
    return (m_nState >> 8) / 16777216.0;
}

double CArtRandom::Range(double a, double b)
{
    return a + (b - a) * Next();
}

// Gives a frame's place in its animation as a fraction from 0 to below 1, so that the last frame
// leads back into the first. A position in no animation gets 0.
double FramePhase(int nObject)
{
    // Each entry is a frame count, that many positions and one more value, which is skipped here;
    // a count of -1 ends the list. An entry of 4 frames takes 6 places, and its third frame has
    // phase 2 / 4 = 0.5.
    for (int i = 0; g_pSpriteList[i] != -1; i += g_pSpriteList[i] + 2)
    {
        int nFrames = g_pSpriteList[i];
        for (int k = 0; k < nFrames; k++)
            if (g_pSpriteList[i + 1 + k] == nObject)
                return (double)k / nFrames;
    }
    return 0.0;
}
