// scenery.cpp -- the sixteen looks of the planet's walls, each on a floor plate
// of its region: glowing basalt, boulders, pylons, ruins, domes, crystals,
// fungi, machinery, cargo, bulkheads, ice, bedrock, fans and lava.
#include "art_common.h"
#include "art_pieces.h"

#include <cmath>

// Paints the wall pictures, one function per look, chosen by number through a table in
// DrawScenery. A look lays its floor plate first, then stacks boxes, domes, cylinders and tubes
// given in ground coordinates u and v and height z, which Project turns into pixels. Nothing is
// sorted by depth, so the order of calls decides what covers what, and greater u and v lie nearer
// the viewer. Random details come from generators with fixed seeds, so they stay put from frame to
// frame while t moves the animated looks through a loop.
#define WALL_EDGE 18.5 // half width of a block that fills its cell
#define FAN_BLADES 3
#define LAVA_CRUSTS 5 // floes of crust on a lava pit
#define LAVA_EMBERS 4 // embers rising from it

// A point of the face of a block lying in the plane u = e (bAlongV) or
// v = e, at distance s along the face and height z.
static void FacePoint(bool bAlongV, double e, double s, double z, double* pX, double* pY)
{
    // With e = 18.5, s = 4 and z = 10, the first case projects (18.5, 4, 10) and the second (4,
    // 18.5, 10).
    if (bAlongV)
        Project(e, s, z, pX, pY);
    else
        Project(s, e, z, pX, pY);
}

// Glowing cracks running over the two faces of a block toward the viewer.
static void DrawVeins(cairo_t* cr, double dEdge, double z0, double z1, Rgb c, double dGlow)
{
    // The seed is constant so that the cracks keep their shape while dGlow changes; otherwise they
    // would jump about between frames.
    CArtRandom rnd(7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int nFace = 0; nFace < 2; nFace++)
        for (int nVein = 0; nVein < 3; nVein++)
        {
            double s = rnd.Range(-dEdge + 3, dEdge - 3), z = z0 + 2;
            cairo_new_path(cr);
            double x, y;
            FacePoint(nFace == 0, dEdge, s, z, &x, &y);
            cairo_move_to(cr, x, y);
            // Climbs 4 to 9 units at a time until within 3 of the top. The drawn height is capped
            // at z1 - 1: with z1 = 44, a step from 40 to 49 is drawn at 43, so the vein stays on
            // the face.
            while (z < z1 - 3)
            {
                z += rnd.Range(4, 9);
                s = std::fmax(-dEdge + 2, std::fmin(dEdge - 2, s + rnd.Range(-5, 5)));
                FacePoint(nFace == 0, dEdge, s, std::fmin(z, z1 - 1), &x, &y);
                cairo_line_to(cr, x, y);
            }
            // The same path is stroked twice, a wide coloured line and then a thin core. At dGlow
            // = 0 the wide line has 0.35 of the colour and the core has no white; at 1 they have
            // full colour and 60 percent white.
            SetColour(cr, Scale(c, 0.35 + 0.65 * dGlow));
            cairo_set_line_width(cr, 2.2);
            cairo_stroke_preserve(cr);
            SetColour(cr, Mix(c, {1, 1, 1}, 0.6 * dGlow));
            cairo_set_line_width(cr, 0.9);
            cairo_stroke(cr);
        }
    // The cap style belongs to the shared context and would otherwise carry over into later
    // strokes.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

static void DrawBasalt(cairo_t* cr, double t)
{
    const Rgb rock = {0.25, 0.24, 0.31}, vein = {0.25, 0.75, 1.0};
    // The glow is 1 at t = 0, falls to 0 at t = 0.5 and is back at 1 at t = 1, so the loop closes
    // without a jump.
    double dGlow = 0.5 + 0.5 * std::cos(2 * M_PI * t);
    DrawFloorPlate(cr, {0.2, 0.2, 0.26}, PLATE_DUST, 1);
    DrawBox(cr, -WALL_EDGE, -WALL_EDGE, WALL_EDGE, WALL_EDGE, PLATE_H, 44, rock);
    DrawVeins(cr, WALL_EDGE, PLATE_H, 44, vein, dGlow);
    double x, y;
    Project(0, 0, 44, &x, &y);
    DrawGlow(cr, x, y, 16, vein, 0.25 * dGlow, 0.5);
}

static void DrawBoulders(cairo_t* cr, double)
{
    const Rgb rock = {0.58, 0.44, 0.31};
    DrawFloorPlate(cr, {0.34, 0.26, 0.19}, PLATE_DUST, 2);
    // The tall boulder at the back goes first and the small one at (8, 8) last, so that the front
    // ones overlap it. The bases start 2 units below PLATE_H, sunk beneath the height where other
    // looks stand their blocks.
    DrawDome(cr, -5, -5, PLATE_H - 2, 15, 30, rock, 0.2);
    DrawDome(cr, 9, -8, PLATE_H - 2, 9, 17, Scale(rock, 0.9), 0.2);
    DrawDome(cr, -9, 9, PLATE_H - 2, 9, 14, Scale(rock, 1.05), 0.2);
    DrawDome(cr, 8, 8, PLATE_H - 2, 7, 10, Scale(rock, 0.85), 0.2);
}

// A six-sided crystal standing at (u, v) with a pointed cap.
static void DrawCrystal(cairo_t* cr, double u, double v, double r, double h, Rgb c)
{
    // The corners lie on a circle, turned by 0.3 radians so that the crystal does not stand square
    // to the viewer. The height h is the z at which the shaft ends, not its length.
    double aU[6], aV[6];
    for (int i = 0; i < 6; i++)
    {
        aU[i] = u + r * std::cos(M_PI / 3 * i + 0.3);
        aV[i] = v + r * std::sin(M_PI / 3 * i + 0.3);
    }
    DrawPrism(cr, aU, aV, 6, PLATE_H, h, c, 0.8);
    // The cap adds 1.8 times the radius on top of h: a crystal with r = 6 and h = 38 has its tip
    // at 48.8.
    double dCap = r * 1.8;
    double ax, ay;
    Project(u, v, h + dCap, &ax, &ay);
    for (int i = 0; i < 6; i++)
    {
        int j = (i + 1) % 6;
        // The middle of the edge, taken from the crystal's centre, points outward and serves as
        // the facet's direction.
        double mu = (aU[i] + aU[j]) / 2 - u, mv = (aV[i] + aV[j]) / 2 - v;
        double nz = r * r / dCap; // the cap's slope
        // Leaves out facets turned away from the viewer, which would otherwise paint over the
        // front ones. For r = 6 the facet i = 0 has mu + mv of about 7.3 and is drawn; the
        // opposite one, i = 3, has -7.3 and is skipped.
        if (mu + mv + nz * 0.01 < -0.5)
            continue;
        double x, y;
        cairo_new_path(cr);
        Project(aU[i], aV[i], h, &x, &y);
        cairo_move_to(cr, x, y);
        Project(aU[j], aV[j], h, &x, &y);
        cairo_line_to(cr, x, y);
        cairo_line_to(cr, ax, ay);
        cairo_close_path(cr);
        SetColour(cr, Light(c, mu, mv, nz * 0.15, 0.9));
        cairo_fill_preserve(cr);
        // A thin stroke in the facet's own colour closes the pale seams that antialiasing leaves
        // between neighbouring fills.
        cairo_set_line_width(cr, 0.6);
        cairo_stroke(cr);
    }
    DrawGlow(cr, ax, ay + dCap * 0.8, r * 1.6, Mix(c, {1, 1, 1}, 0.3), 0.35);
}

static void DrawCrystals(cairo_t* cr, double)
{
    const Rgb violet = {0.72, 0.42, 1.0};
    DrawFloorPlate(cr, {0.24, 0.19, 0.3}, PLATE_DUST, 3);
    double x, y;
    Project(0, 0, PLATE_H, &x, &y);
    // Drawn before the crystals, so the light lies on the ground behind them.
    DrawGlow(cr, x, y, 30, violet, 0.35, 0.5);
    DrawCrystal(cr, -6, -7, 6, 38, violet);
    DrawCrystal(cr, 8, -6, 4.5, 24, Scale(violet, 0.9));
    DrawCrystal(cr, -9, 7, 4, 20, Mix(violet, {0.5, 0.6, 1.0}, 0.4));
    DrawCrystal(cr, 5, 7, 5, 28, violet);
}

// A grille of slots on the face u = e of a block.
static void DrawGrille(cairo_t* cr, double e, double s0, double s1, double z0, double z1)
{
    SetColour(cr, {0.08, 0.09, 0.1});
    cairo_set_line_width(cr, 1.3);
    // From 9 to 21, as DrawMachinery calls it, this gives five slots. They gather in one path and
    // share the stroke after the loop.
    for (double z = z0; z <= z1; z += 3)
    {
        double x, y;
        // The 0.2 lifts the line just clear of the face.
        FacePoint(true, e + 0.2, s0, z, &x, &y);
        cairo_move_to(cr, x, y);
        FacePoint(true, e + 0.2, s1, z, &x, &y);
        cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
}

static void DrawMachinery(cairo_t* cr, double)
{
    const Rgb steel = {0.55, 0.58, 0.62}, tank = {0.8, 0.62, 0.2};
    DrawFloorPlate(cr, {0.28, 0.3, 0.33}, PLATE_METAL, 4);
    // The top of this box, z = 26, is where the tank and the upright pipe begin, and its face u =
    // 14 carries the grille. Changing the box means changing those numbers as well.
    DrawBox(cr, -16, -16, 14, 14, PLATE_H, 26, steel, 0.3);
    DrawGrille(cr, 14, -11, 7, 9, 21);
    DrawCylinder(cr, -5, -5, 7, 26, 40, tank, 0.6);
    DrawTube(cr, 4, -12, 26, 4, -12, 44, 3.5, steel);
    DrawTube(cr, -12, 10, 8, 10, 16, 8, 4, {0.5, 0.45, 0.4});
    double x, y;
    Project(4, -12, 46, &x, &y);
    DrawGlow(cr, x, y, 5, {1.0, 0.6, 0.1}, 1.0);
}

// Ribs running over a dome from its rim to its top.
static void DrawDomeRibs(cairo_t* cr, double z0, double r, double h)
{
    SetColour(cr, {0.85, 0.9, 0.95}, 0.8);
    cairo_set_line_width(cr, 0.8);
    for (int i = 0; i < 6; i++)
    {
        // The ribs stand at -45 to 105 degrees in steps of 30. The viewer looks from 45 degrees,
        // so these lie on the visible half, and none from the back shows through.
        double a = M_PI / 6 * i - M_PI / 4;
        bool bFirst = true;
        // Here e is the angle of elevation: 0 is the rim and a quarter turn the top. The last step
        // is at 1.5 radians, where a rib of radius 17 is about 1.2 units from the axis.
        for (double e = 0; e <= M_PI / 2 + 0.01; e += 0.1)
        {
            double x, y;
            Project(r * std::cos(e) * std::cos(a), r * std::cos(e) * std::sin(a),
                    z0 + h * std::sin(e), &x, &y);
            bFirst ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
            bFirst = false;
        }
        cairo_stroke(cr);
    }
}

static void DrawHabitat(cairo_t* cr, double)
{
    const Rgb glass = {0.55, 0.75, 0.95};
    DrawFloorPlate(cr, {0.36, 0.38, 0.42}, PLATE_METAL, 5);
    DrawCylinder(cr, 0, 0, 18, PLATE_H, 9, {0.7, 0.72, 0.76}, 0.3);
    // The dome rests on the cylinder's top at z = 9, and the ribs repeat its base, radius and
    // height so that they follow its surface.
    DrawDome(cr, 0, 0, 9, 17, 28, glass, 1.0);
    DrawDomeRibs(cr, 9, 17, 28);
    // The entrance reaches out to u = 20, nearer the viewer than the dome, so it is drawn
    // afterwards; the lamp sits on its front face.
    DrawBox(cr, 12, -5, 20, 5, PLATE_H, 14, {0.7, 0.72, 0.76}, 0.3);
    double x, y;
    Project(20, 0, 9, &x, &y);
    DrawGlow(cr, x, y, 5, {1.0, 0.85, 0.4}, 0.9);
}

static void DrawPylon(cairo_t* cr, double)
{
    const Rgb girder = {0.62, 0.6, 0.55};
    const double dBase = 12, dTop = 3, zTop = 58;
    DrawFloorPlate(cr, {0.26, 0.27, 0.3}, PLATE_METAL, 6);
    // Listed from the farthest corner to the nearest, so that the front leg is painted over the
    // others.
    const double aCorner[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (const auto& k : aCorner)
    {
        DrawTube(cr, k[0] * dBase, k[1] * dBase, PLATE_H, k[0] * dTop, k[1] * dTop, zTop, 2.4,
                 girder);
        DrawBox(cr, k[0] * dBase - 2.5, k[1] * dBase - 2.5, k[0] * dBase + 2.5, k[1] * dBase + 2.5,
                PLATE_H, PLATE_H + 3, {0.4, 0.4, 0.42});
    }
    // Three tiers of braces start at 14, 28 and 42. The limit keeps the last one's upper end, 56,
    // below the top at 58.
    for (double z = 14; z < zTop - 8; z += 14)
    {
        // Half the width of the tower at the lower and upper end of the brace, narrowing evenly
        // with height: about 9.8 at z = 14 and 7.7 at z = 28.
        double w0 = dBase + (dTop - dBase) * z / zTop,
               w1 = dBase + (dTop - dBase) * (z + 14) / zTop;
        // Both braces end on the near leg, one coming from the left leg and one from the right, so
        // just the two sides facing the viewer are braced.
        DrawTube(cr, -w0, w0, z, w1, w1, z + 14, 1.2, girder);
        DrawTube(cr, w0, -w0, z, w1, w1, z + 14, 1.2, girder);
    }
    double x, y;
    Project(0, 0, zTop + 2, &x, &y);
    DrawGlow(cr, x, y, 10, {1.0, 0.2, 0.15}, 0.8);
    DrawGlow(cr, x, y, 3, {1.0, 0.9, 0.8}, 1.0);
}

// A mushroom with a spotted cap whose spots glow.
static void DrawMushroom(cairo_t* cr, double u, double v, double r, double h, Rgb cap)
{
    // The stem ends at h and the cap rises another 0.7 r from there: r = 13 and h = 34 put its top
    // at 43.1.
    DrawCylinder(cr, u, v, r * 0.3, PLATE_H, h, {0.85, 0.82, 0.7}, 0.2);
    DrawCylinder(cr, u, v, r, h - 2, h, Scale(cap, 0.7), 0.1, r * 0.95);
    DrawDome(cr, u, v, h, r, r * 0.7, cap, 0.5);
    // Seeding from the radius gives differently sized mushrooms different spots, the same ones in
    // every picture. Two of equal radius would have equal spots.
    CArtRandom rnd((unsigned)(r * 10));
    for (int i = 0; i < 5; i++)
    {
        // The range of a, turned by 45 degrees, keeps the spots mostly on the side toward the
        // viewer, and e keeps them off the rim and the very top.
        double a = rnd.Range(-1.8, 1.0), e = rnd.Range(0.3, 1.1);
        double x, y;
        Project(u + r * std::cos(e) * std::cos(a + M_PI / 4),
                v + r * std::cos(e) * std::sin(a + M_PI / 4), h + r * 0.7 * std::sin(e), &x, &y);
        DrawGlow(cr, x, y, 2.5, {0.6, 1.0, 0.7}, 1.0);
    }
}

static void DrawFungi(cairo_t* cr, double)
{
    DrawFloorPlate(cr, {0.2, 0.27, 0.17}, PLATE_DUST, 7);
    DrawMushroom(cr, -6, -6, 13, 34, {0.75, 0.25, 0.6});
    DrawMushroom(cr, 9, 3, 7, 18, {0.85, 0.35, 0.5});
    DrawMushroom(cr, -4, 11, 6, 12, {0.65, 0.3, 0.7});
}

static void DrawIce(cairo_t* cr, double)
{
    const Rgb ice = {0.75, 0.9, 1.0};
    DrawFloorPlate(cr, {0.5, 0.6, 0.7}, PLATE_GLASS, 8);
    // The tallest spike stands at the back and goes first; the shortest, nearest the viewer, goes
    // last and hides none of the others' tips.
    DrawCylinder(cr, -5, -6, 9, PLATE_H, 52, ice, 0.9, 0);
    DrawCylinder(cr, 8, -4, 6, PLATE_H, 30, Scale(ice, 0.92), 0.9, 0);
    DrawCylinder(cr, -7, 8, 6, PLATE_H, 26, Scale(ice, 0.96), 0.9, 0);
    DrawCylinder(cr, 6, 9, 4, PLATE_H, 16, ice, 0.9, 0);
}

// A crate with a band of hazard stripes on its two front faces.
static void DrawCrate(cairo_t* cr, double u0, double v0, double u1, double v1, double z0, double z1,
                      Rgb c)
{
    DrawBox(cr, u0, v0, u1, v1, z0, z1, c, 0.2);
    cairo_set_line_width(cr, 1.0);
    SetColour(cr, Scale(c, 0.55));
    double x, y;
    // Each of the two faces gets a single diagonal, from a lower corner to the opposite upper one,
    // held 1 unit inside the crate's edges.
    FacePoint(true, u1, v0 + 1, z0 + 1, &x, &y);
    cairo_move_to(cr, x, y);
    FacePoint(true, u1, v1 - 1, z1 - 1, &x, &y);
    cairo_line_to(cr, x, y);
    FacePoint(false, v1, u0 + 1, z0 + 1, &x, &y);
    cairo_move_to(cr, x, y);
    FacePoint(false, v1, u1 - 1, z1 - 1, &x, &y);
    cairo_line_to(cr, x, y);
    cairo_stroke(cr);
}

static void DrawCargo(cairo_t* cr, double)
{
    DrawFloorPlate(cr, {0.3, 0.28, 0.25}, PLATE_METAL, 9);
    DrawCrate(cr, -17, -17, 4, 16, PLATE_H, 22, {0.85, 0.55, 0.15});
    DrawCrate(cr, 6, -15, 17, -2, PLATE_H, 14, {0.3, 0.55, 0.75});
    // This crate stands on the first one: it begins at that crate's top, z = 22, and its sides lie
    // within the other's, so it must be drawn after it.
    DrawCrate(cr, -14, -12, 2, 6, 22, 36, {0.7, 0.3, 0.2});
}

// Lines that split the faces of a full block into panels, and small lamps.
static void DrawPanelling(cairo_t* cr, double e, double z0, double z1, Rgb lamp)
{
    SetColour(cr, {0.06, 0.08, 0.12});
    cairo_set_line_width(cr, 1.0);
    for (int nFace = 0; nFace < 2; nFace++)
    {
        // Upright seams at a third of e on either side of the middle cut the face into three equal
        // panels; the line after the loop halves them in height.
        for (double s = -e / 3; s < e; s += 2 * e / 3)
        {
            double x, y;
            FacePoint(nFace == 0, e + 0.1, s, z0 + 1, &x, &y);
            cairo_move_to(cr, x, y);
            FacePoint(nFace == 0, e + 0.1, s, z1 - 1, &x, &y);
            cairo_line_to(cr, x, y);
        }
        double x, y;
        FacePoint(nFace == 0, e + 0.1, -e, (z0 + z1) / 2, &x, &y);
        cairo_move_to(cr, x, y);
        FacePoint(nFace == 0, e + 0.1, e, (z0 + z1) / 2, &x, &y);
        cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
    // The lamps sit at -2e/3, 0 and 2e/3, the middles of the panels, about 12.3 apart for e =
    // 18.5. They wait for a second loop so that the seams are stroked first and lie under the
    // glow.
    for (int nFace = 0; nFace < 2; nFace++)
        for (double s = -2 * e / 3; s < e; s += 2 * e / 3)
        {
            double x, y;
            FacePoint(nFace == 0, e + 0.1, s, z1 - 6, &x, &y);
            DrawGlow(cr, x, y, 3, lamp, 1.0);
        }
}

static void DrawBulkhead(cairo_t* cr, double)
{
    const Rgb hull = {0.32, 0.4, 0.55};
    DrawFloorPlate(cr, {0.18, 0.22, 0.3}, PLATE_METAL, 10);
    DrawBox(cr, -WALL_EDGE, -WALL_EDGE, WALL_EDGE, WALL_EDGE, PLATE_H, 46, hull, 0.25);
    // A lid set in by 3 units on every side, starting exactly where the main block ends.
    DrawBox(cr, -WALL_EDGE + 3, -WALL_EDGE + 3, WALL_EDGE - 3, WALL_EDGE - 3, 46, 49,
            Scale(hull, 0.8), 0.2);
    DrawPanelling(cr, WALL_EDGE, PLATE_H, 46, {0.3, 1.0, 0.6});
}

static void DrawRuin(cairo_t* cr, double)
{
    const Rgb sand = {0.82, 0.72, 0.52};
    DrawFloorPlate(cr, {0.44, 0.38, 0.28}, PLATE_DUST, 11);
    DrawBox(cr, -15, -15, 5, 5, PLATE_H, 8, Scale(sand, 0.9), 0.1);
    // The column fills the gap between the plinth's top at 8 and the slab's underside at 44, with
    // all three centred on (-5, -5).
    DrawCylinder(cr, -5, -5, 8, 8, 44, sand, 0.2);
    SetColour(cr, Scale(sand, 0.6));
    cairo_set_line_width(cr, 0.8);
    for (int i = 0; i < 5; i++)
    {
        // The grooves run from about -28 to 116 degrees in steps of 36, all on the visible half.
        // The literals -5 and 8 repeat the column's centre and radius and must change with them.
        double a = M_PI / 5 * i - M_PI / 4 + 0.3, x, y;
        Project(-5 + 8 * std::cos(a), -5 + 8 * std::sin(a), 9, &x, &y);
        cairo_move_to(cr, x, y);
        Project(-5 + 8 * std::cos(a), -5 + 8 * std::sin(a), 43, &x, &y);
        cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
    DrawBox(cr, -15, -15, 5, 5, 44, 49, sand, 0.1);
    DrawBox(cr, 4, 6, 16, 14, PLATE_H, 10, Scale(sand, 0.85), 0.1);
}

// Cracks running down the two faces of a block toward the viewer.
static void DrawCracks(cairo_t* cr, double e, double z0, double z1, Rgb c, unsigned nSeed)
{
    // The caller picks the seed, so the same block gets the same cracks each time.
    CArtRandom rnd(nSeed);
    SetColour(cr, Scale(c, 0.4));
    cairo_set_line_width(cr, 1.0);
    for (int nFace = 0; nFace < 2; nFace++)
        for (int k = 0; k < 3; k++)
        {
            double s = rnd.Range(-e + 3, e - 3), z = z1 - 1, x, y;
            FacePoint(nFace == 0, e + 0.1, s, z, &x, &y);
            cairo_move_to(cr, x, y);
            while (z > z0 + 4)
            {
                z -= rnd.Range(3, 7);
                // Sideways drift is held 1 unit inside the face, so a crack cannot wander round
                // the corner.
                s = std::fmax(-e + 1, std::fmin(e - 1, s + rnd.Range(-3, 3)));
                FacePoint(nFace == 0, e + 0.1, s, z, &x, &y);
                cairo_line_to(cr, x, y);
            }
        }
    // One stroke serves all six cracks, as they share a colour and width, unlike the veins, which
    // are stroked one at a time in two layers.
    cairo_stroke(cr);
}

// Bedrock: a low shelf of dark rock with a broken top, calm enough to fill
// the wide spaces between regions and low enough to line every way: it
// hides neither the droid nor an item standing behind it.
static void DrawBedrock(cairo_t* cr, double)
{
    const Rgb rock = {0.36, 0.33, 0.32};
    // The shelf, its cracks and the lumps all take their height from this value, so the lumps keep
    // resting on the shelf if it changes.
    const double zTop = 10;
    DrawFloorPlate(cr, {0.22, 0.2, 0.2}, PLATE_DUST, 12);
    DrawBox(cr, -WALL_EDGE - 1, -WALL_EDGE - 1, WALL_EDGE + 1, WALL_EDGE + 1, PLATE_H, zTop, rock,
            0.05);
    DrawCracks(cr, WALL_EDGE + 1, PLATE_H, zTop, rock, 12);
    // Each row holds the centre u and v, the side length and the height. The first lump spans u
    // from -13 to -5 and v from -12 to -4, and rises from 10 to 14.
    const double aLump[3][4] = {{-9, -8, 8, 4}, {6, -6, 6, 3}, {-2, 8, 7, 2}};
    for (const auto& k : aLump)
        DrawBox(cr, k[0] - k[2] / 2, k[1] - k[2] / 2, k[0] + k[2] / 2, k[1] + k[2] / 2, zTop,
                zTop + k[3], Scale(rock, 1.05), 0.05);
}

// An exhaust fan in a round housing; its three blades turn a third of a
// circle over t, which with three alike blades makes a seamless spin.
static void DrawFan(cairo_t* cr, double t)
{
    const Rgb housing = {0.45, 0.48, 0.52}, blade = {0.8, 0.82, 0.85};
    // The blades turn 4 units below the rim, inside the dark opening painted at zTop.
    const double r = 17, zTop = 24, zBlades = 20;
    DrawFloorPlate(cr, {0.27, 0.29, 0.32}, PLATE_METAL, 13);
    DrawCylinder(cr, 0, 0, r, PLATE_H, zTop, housing, 0.5);
    DrawBand(cr, 0, 0, r + 0.3, 8, 12, {0.95, 0.6, 0.1}, 0.4);
    PathGroundCircle(cr, 0, 0, zTop, r - 2.5);
    SetColour(cr, {0.05, 0.05, 0.07});
    cairo_fill(cr);
    double x, y;
    Project(0, 0, zBlades, &x, &y);
    DrawGlow(cr, x, y, 18, {1.0, 0.4, 0.1}, 0.45, 0.5);
    for (int k = 0; k < FAN_BLADES; k++)
    {
        // At t = 1 blade 0 stands at 120 degrees, just where blade 1 stood at t = 0. Dividing by
        // FAN_BLADES keeps this true for another number of blades.
        double a = 2 * M_PI * (t + k) / FAN_BLADES;
        cairo_new_path(cr);
        for (int i = 0; i <= 8; i++) // leading edge out, trailing edge back
        {
            // The edge runs from radius 3 to 14, inside the opening's 14.5, and bends by 0.45
            // radians on the way out.
            double s = i / 8.0, rr = 3 + (r - 6) * s, aa = a + 0.45 * s;
            Project(rr * std::cos(aa), rr * std::sin(aa), zBlades, &x, &y);
            cairo_line_to(cr, x, y);
        }
        // Counting down continues the outline from the tip back to the hub, so that the blade does
        // not cross itself. Its width grows from 0.5 radians at the hub to 0.7 at the tip.
        for (int i = 8; i >= 0; i--)
        {
            double s = i / 8.0, rr = 3 + (r - 6) * s, aa = a + 0.45 * s + 0.5 + 0.2 * s;
            Project(rr * std::cos(aa), rr * std::sin(aa), zBlades, &x, &y);
            cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
        SetColour(cr, Light(blade, std::cos(a), std::sin(a), 2.5, 0.3));
        cairo_fill(cr);
    }
    // The hub, of radius 3.5, is drawn after the blades and covers their inner ends at radius 3.
    DrawDome(cr, 0, 0, zBlades, 3.5, 3, blade, 0.8);
    DrawTube(cr, -14, -6, zTop - 4, -14, -6, 40, 3, housing);
    Project(-14, -6, 42, &x, &y);
    DrawGlow(cr, x, y, 4, {0.4, 1.0, 0.5}, 1.0);
}

// Dark crust floating on the lava, drifting round the pit over t.
static void DrawCrust(cairo_t* cr, double t)
{
    // A generator of its own keeps these draws apart from those of DrawLava. Both random values of
    // a floe are drawn in the same order every frame, so its orbit and size hold still while t
    // turns it.
    CArtRandom rnd(23);
    for (int i = 0; i < LAVA_CRUSTS; i++)
    {
        // The floes start 72 degrees apart and make one full turn over t. Without the cast, i /
        // LAVA_CRUSTS would be a whole-number division giving 0, and they would all share one
        // angle.
        double a = 2 * M_PI * (t + (double)i / LAVA_CRUSTS), r = rnd.Range(5, 11), x, y;
        Project(r * std::cos(a), r * std::sin(a), PLATE_H, &x, &y);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // Squashing to half height lays the round floe flat on the ground.
        cairo_scale(cr, 1, 0.5);
        cairo_arc(cr, 0, 0, rnd.Range(2.5, 4.5), 0, 2 * M_PI);
        cairo_restore(cr);
        SetColour(cr, {0.25, 0.07, 0.03});
        cairo_fill(cr);
    }
}

// A pit of lava in a rocky rim: glowing currents and dark crust drift round
// it, and embers rise, over one loop of t.
static void DrawLava(cairo_t* cr, double t)
{
    const Rgb crust = {0.22, 0.16, 0.14}, lava = {1.0, 0.45, 0.08};
    DrawFloorPlate(cr, crust, PLATE_DUST, 14);
    PathGroundCircle(cr, 0, 0, PLATE_H, 16);
    SetColour(cr, {0.6, 0.14, 0.02});
    cairo_fill(cr);
    // The clip keeps glows and crust within radius 15, leaving a dark ring of 1 unit. It must be
    // lifted before the rim and the embers, which reach beyond it.
    cairo_save(cr);
    PathGroundCircle(cr, 0, 0, PLATE_H, 15);
    cairo_clip(cr);
    CArtRandom rnd(21);
    for (int i = 0; i < 9; i++)
    {
        // Each current circles its own random centre at a distance of 5, a ninth of a turn after
        // the one before. A whole turn over t brings it back to its start.
        double u = rnd.Range(-14, 14), v = rnd.Range(-14, 14), a = 2 * M_PI * (t + i / 9.0), x, y;
        Project(u + 5 * std::cos(a), v + 5 * std::sin(a), PLATE_H, &x, &y);
        DrawGlow(cr, x, y, rnd.Range(6, 11), lava, 0.9, 0.5);
    }
    DrawCrust(cr, t);
    cairo_restore(cr);
    const double aRim[6][3] = {{-14, -8, 6}, {-8, -15, 7}, {6, -15, 5},
                               {-16, 5, 4},  {15, 3, 3},   {3, 16, 3}};
    // A row gives centre and radius; the height is 1.2 times the radius, so the first stone is 7.2
    // high.
    for (const auto& k : aRim)
        DrawDome(cr, k[0], k[1], PLATE_H - 1, k[2], k[2] * 1.2, {0.3, 0.24, 0.22}, 0.2);
    double x, y;
    for (int i = 0; i < LAVA_EMBERS; i++)
    {
        // Wraps each ember's progress into 0 to 1: at t = 0.75, ember 2 is at 1.25, which becomes
        // 0.25, or 10 units up. The angle 2.4 i spreads the embers around the pit.
        double s = std::fmod(t + (double)i / LAVA_EMBERS, 1.0), a = 2.4 * i;
        Project(6 * std::cos(a), 6 * std::sin(a), PLATE_H + 40 * s, &x, &y);
        // The strength falls to 0 as s nears 1, which hides the jump from the top back to the
        // lava. The sideways sway completes one swing per climb.
        DrawGlow(cr, x + 3 * std::sin(2 * M_PI * s + i), y, 2.5, {1.0, 0.75, 0.3}, 1.0 - s);
    }
    Project(0, 0, 14, &x, &y);
    // A faint wide glow laid over everything, tinting the rim as well.
    DrawGlow(cr, x, y, 26, lava, 0.25, 0.7);
}

// All looks share this signature so that one table can hold them; those that stand still leave t
// unnamed.
typedef void (*LookFn)(cairo_t* cr, double t);

// The picture of each look; looks 11, 13 and 14 share the bedrock.
static const LookFn s_aLooks[16] = {DrawBasalt,  DrawBoulders, DrawPylon,   DrawRuin,
                                    DrawHabitat, DrawCrystals, DrawFungi,   DrawMachinery,
                                    DrawCargo,   DrawBulkhead, DrawIce,     DrawBedrock,
                                    DrawFan,     DrawBedrock,  DrawBedrock, DrawLava};

// The number indexes the table directly, so it must lie between 0 and 15. Basalt, fan and lava use
// t, where 0 and 1 show the same picture.
void DrawScenery(cairo_t* cr, int nParam, double t)
{
    // Must come before the look, which draws around the ground point (0, 0) and knows nothing of
    // its place in the picture.
    MoveToCell(cr, 0, 0);
    s_aLooks[nParam](cr, t);
}
