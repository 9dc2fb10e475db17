// items.cpp -- the working things of the planet: the central computer, chips,
// forcefields, fuel cells, teleport keys and pads, and the two special items.
#include "art_common.h"
#include "art_pieces.h"

#include <cmath>

// Draws one animation frame of one planet item into its cell sprite. DrawItem, at the end, centres
// the ground coordinates, picks the scale and hands over to one drawing function per kind, which
// relies on that origin. Each picture is layered from far to near, because cairo has no depth and
// later paint covers earlier paint. Nothing is kept between frames: movement follows from t alone,
// and each random source is made anew from a seed fixed for that frame, so the same t gives the
// same picture.
#define COMPUTER_EDGE 17.0 // half width of the computer's cabinet
#define COMPUTER_TOP 44.0  // height of the cabinet
#define FIELD_TOP 46.0     // height of a forcefield
#define FIELD_EDGE 17.0    // half width of a forcefield
#define FIELD_FRAMES 13    // length of the forcefield's frame list
// The rings have radii 3 + 3.2 * k, so four end at 12.6, inside the dark inset of radius 15; a
// fifth would reach 15.8 and spill over its edge.
#define PAD_RINGS 4
#define PAD_MOTES 7     // sparks rising over a teleport pad
#define PAD_BEAM_H 48.0 // height they rise to
#define REFUEL_ARROWS 3

static const Rgb s_steel = {0.55, 0.6, 0.68};
static const Rgb s_cyan = {0.35, 0.95, 1.0};
static const Rgb s_green = {0.3, 1.0, 0.35};

// Blinking lamps in a grid on the face v = e of the cabinet; lamps of the
// two banks light in turn as t runs through half a loop.
static void DrawLampBank(cairo_t* cr, double e, double t)
{
    // The fixed seed gives each lamp the same bank in every frame. Drawing another number from rnd
    // inside the loop would reshuffle the banks.
    CArtRandom rnd(5);
    const Rgb aLamp[3] = {{1.0, 0.25, 0.2}, {0.3, 1.0, 0.4}, {1.0, 0.8, 0.2}};
    for (int nRow = 0; nRow < 4; nRow++)
        for (int nCol = 0; nCol < 4; nCol++)
        {
            double dBank = rnd.Next() < 0.5 ? 0 : M_PI;
            // The banks are half a turn apart: at t = 0 bank 0 is fully lit and the other dark, at
            // t = 0.25 both are at 0.5, and at t = 0.5 they have swapped.
            double dOn = 0.5 + 0.5 * std::cos(2 * M_PI * t + dBank);
            double x, y;
            Project(-12 + 7 * nCol, e, 12 + 6 * nRow, &x, &y);
            Rgb lamp = aLamp[(nRow + nCol) % 3];
            // The dim disc is painted whatever dOn is, so an unlit lamp still shows as a dark bulb
            // under its glow.
            SetColour(cr, Scale(lamp, 0.25));
            cairo_arc(cr, x, y, 1.6, 0, 2 * M_PI);
            cairo_fill(cr);
            DrawGlow(cr, x, y, 3.5, lamp, dOn);
        }
}

// A screen of scrolling text lines on the face u = e of the cabinet.
static void DrawScreen(cairo_t* cr, double e, double t)
{
    const double s0 = -13, s1 = 9, z0 = 14, z1 = 34;
    double x, y;
    cairo_new_path(cr);
    // The screen floats 0.2 in front of the face and its text 0.3, so both must be drawn after the
    // cabinet box, which would otherwise cover them.
    Project(e + 0.2, s0, z0, &x, &y);
    cairo_move_to(cr, x, y);
    Project(e + 0.2, s1, z0, &x, &y);
    cairo_line_to(cr, x, y);
    Project(e + 0.2, s1, z1, &x, &y);
    cairo_line_to(cr, x, y);
    Project(e + 0.2, s0, z1, &x, &y);
    cairo_line_to(cr, x, y);
    cairo_close_path(cr);
    SetColour(cr, {0.02, 0.12, 0.08});
    cairo_fill(cr);
    CArtRandom rnd(9);
    cairo_set_line_width(cr, 1.2);
    SetColour(cr, s_green);
    // Six lines fit, at z = 31, 28, 25, 22, 19 and 16. They gather in one path, which the single
    // stroke after the loop paints.
    for (double z = z1 - 3; z > z0 + 1; z -= 3)
    {
        // Each line keeps its random base length from frame to frame, while the cosine scales it
        // by 0.2 to 1, with z as a phase so that the lines do not move in step. The longest
        // possible line, 19, ends at s0 + 2 + 19 = 8, just inside the screen's edge at s1 = 9.
        double dLen = rnd.Range(5, 19) * (0.6 + 0.4 * std::cos(2 * M_PI * t + z));
        Project(e + 0.3, s0 + 2, z, &x, &y);
        cairo_move_to(cr, x, y);
        Project(e + 0.3, s0 + 2 + dLen, z, &x, &y);
        cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
}

// Stacks the computer from the floor up: plate, plinth, cabinet with its two visible faces, orange
// lid, then dome and mast. The beacon and the dome's halo follow the same cosine, brightest at t =
// 0 and dimmest at t = 0.5, so the loop closes without a jump.
static void DrawComputer(cairo_t* cr, double t)
{
    const double e = COMPUTER_EDGE;
    DrawFloorPlate(cr, {0.26, 0.28, 0.34}, PLATE_METAL, 20);
    DrawBox(cr, -e, -e, e, e, PLATE_H, 8, {0.25, 0.27, 0.32}, 0.2);
    DrawBox(cr, -e + 1, -e + 1, e - 1, e - 1, 8, COMPUTER_TOP, s_steel, 0.3);
    DrawScreen(cr, e - 1, t);
    // DrawLampBank adds no offset of its own, so the 0.2 that lifts the lamps off the face at e -
    // 1 is already in this argument; DrawScreen gets the bare face and adds its own.
    DrawLampBank(cr, e - 0.8, t);
    DrawBox(cr, -e + 1, -e + 1, e - 1, e - 1, COMPUTER_TOP, COMPUTER_TOP + 3, {0.9, 0.55, 0.15},
            0.3);
    DrawCylinder(cr, -4, -4, 8, COMPUTER_TOP + 3, COMPUTER_TOP + 6, {0.3, 0.32, 0.36}, 0.3);
    DrawDome(cr, -4, -4, COMPUTER_TOP + 6, 7, 9, {0.4, 0.85, 1.0}, 1.0);
    DrawTube(cr, 10, -10, COMPUTER_TOP + 3, 10, -10, COMPUTER_TOP + 14, 1.6, s_steel);
    double x, y;
    Project(10, -10, COMPUTER_TOP + 15, &x, &y);
    DrawGlow(cr, x, y, 4, {1.0, 0.3, 0.2}, 0.5 + 0.5 * std::cos(2 * M_PI * t));
    Project(-4, -4, COMPUTER_TOP + 10, &x, &y);
    DrawGlow(cr, x, y, 12, s_cyan, 0.35 + 0.3 * std::cos(2 * M_PI * t));
}

// A still picture, so it takes no t. The stalk and the pins are painted before the body, which
// then overlaps their inner ends.
static void DrawChip(cairo_t* cr)
{
    const Rgb gold = {0.95, 0.75, 0.3}, body = {0.12, 0.14, 0.16};
    DrawPedestal(cr, gold);
    DrawBox(cr, -4, -4, 4, 4, 3, 9, {0.3, 0.3, 0.34}, 0.3);
    // Nine pins a side at a pitch of 2.6 have their centres from -10.4 to 10.4, within the body's
    // half width of 12. Only the two sides toward the viewer get pins, as the body hides the far
    // ones.
    for (int i = -4; i <= 4; i++)
    {
        DrawBox(cr, 12, 2.6 * i - 0.7, 14, 2.6 * i + 0.7, 9, 10.5, gold, 0.8);
        DrawBox(cr, 2.6 * i - 0.7, 12, 2.6 * i + 0.7, 14, 9, 10.5, gold, 0.8);
    }
    DrawBox(cr, -12, -12, 12, 12, 9, 14, body, 0.5);
    cairo_set_line_width(cr, 0.9);
    SetColour(cr, gold);
    // Each row is one straight trace as u0, v0, u1, v1 on the chip's top at z = 14. The first two
    // share the point (-9, 2) and so form a bent trace.
    const double aTrace[5][4] = {
        {-9, -9, -9, 2}, {-9, 2, 0, 2}, {4, -9, 4, 7}, {-5, 8, 9, 8}, {9, -4, 9, 3}};
    for (const auto& k : aTrace)
    {
        double x, y;
        Project(k[0], k[1], 14, &x, &y);
        cairo_move_to(cr, x, y);
        Project(k[2], k[3], 14, &x, &y);
        cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
    double x, y;
    Project(0, 0, 14, &x, &y);
    DrawGlow(cr, x, y, 7, s_green, 1.0, 0.6);
    Project(0, 0, 20, &x, &y);
    DrawGlow(cr, x, y, 16, gold, 0.2);
}

// One side of a forcefield's curtain: bright flickering bands between posts
// at (u0, v0) and (u1, v1), seeded by the frame so that every frame differs.
static void DrawCurtain(cairo_t* cr, double u0, double v0, double u1, double v1, int nFrame,
                        double dDim)
{
    const Rgb field = {1.0, 0.3, 0.8};
    // The start post enters the seed so that the two near curtains differ: in frame 0 the one from
    // (17, -17) gets 100 + 6 = 106 and the one from (-17, 17) gets 100 + 74 = 174. The two far
    // curtains start at the same post and therefore flicker alike.
    CArtRandom rnd(100 + nFrame * 7 + (int)(u0 + 3 * v0 + 40));
    // Thirteen bands run from z = 6 to 44.4. With the jitter of 0.8 at their ends they stay
    // between the floor plate and the post tops at 46.
    for (double z = PLATE_H + 3; z < FIELD_TOP - 1; z += 3.2)
    {
        double dGlow = dDim * rnd.Range(0.25, 1.0);
        double x0, y0, x1, y1;
        Project(u0, v0, z + rnd.Range(-0.8, 0.8), &x0, &y0);
        Project(u1, v1, z + rnd.Range(-0.8, 0.8), &x1, &y1);
        cairo_move_to(cr, x0, y0);
        cairo_curve_to(cr, x0 + (x1 - x0) / 3, y0 + rnd.Range(-2, 2), x0 + 2 * (x1 - x0) / 3,
                       y1 + rnd.Range(-2, 2), x1, y1);
        // Each band is stroked twice along one path, wide and dim and then thin and bright, which
        // gives it a soft edge; the preserving stroke keeps the path for the second pass.
        SetColour(cr, Scale(field, 0.5 * dGlow));
        cairo_set_line_width(cr, 2.6);
        cairo_stroke_preserve(cr);
        // White grows with the square of the glow, so only strong bands get a hot core: a glow of
        // 1 is half white, one of 0.25 about 3 percent.
        SetColour(cr, Mix(Scale(field, dGlow), {1, 1, 1}, dGlow * dGlow * 0.5));
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
    }
}

// Encloses the cell with four posts and four curtains. The far post and the dimmed far curtains
// come first, then the side posts, the near curtains and the near post, so that each layer covers
// what stands behind it.
static void DrawForcefield(cairo_t* cr, double t)
{
    const double e = FIELD_EDGE;
    // Turns the phase back into a whole frame number, for instance 5/13 into 5. Rounding matters,
    // since the product may land just below the whole number and a plain cast would then repeat
    // the previous frame.
    int nFrame = (int)std::lround(t * FIELD_FRAMES);
    DrawFloorPlate(cr, {0.22, 0.18, 0.24}, PLATE_METAL, 22);
    double x, y;
    Project(0, 0, FIELD_TOP / 2, &x, &y);
    DrawGlow(cr, x, y, 34, {1.0, 0.3, 0.8}, 0.3 + 0.1 * (nFrame % 3), 1.1);
    const double aPost[4][2] = {{-e, -e}, {e, -e}, {-e, e}, {e, e}};
    DrawCylinder(cr, aPost[0][0], aPost[0][1], 2.5, PLATE_H, FIELD_TOP, {0.4, 0.38, 0.45}, 0.6);
    DrawCurtain(cr, -e, -e, e, -e, nFrame, 0.6);
    DrawCurtain(cr, -e, -e, -e, e, nFrame, 0.6);
    DrawCylinder(cr, aPost[1][0], aPost[1][1], 2.5, PLATE_H, FIELD_TOP, {0.4, 0.38, 0.45}, 0.6);
    DrawCylinder(cr, aPost[2][0], aPost[2][1], 2.5, PLATE_H, FIELD_TOP, {0.4, 0.38, 0.45}, 0.6);
    DrawCurtain(cr, e, -e, e, e, nFrame, 1.0);
    DrawCurtain(cr, -e, e, e, e, nFrame, 1.0);
    DrawCylinder(cr, aPost[3][0], aPost[3][1], 2.5, PLATE_H, FIELD_TOP, {0.4, 0.38, 0.45}, 0.6);
    for (const auto& k : aPost)
    {
        Project(k[0], k[1], FIELD_TOP + 1, &x, &y);
        DrawGlow(cr, x, y, 4, {1.0, 0.5, 0.9}, 1.0);
    }
}

static void DrawFuelCell(cairo_t* cr, double t)
{
    const Rgb cap = {0.6, 0.62, 0.66};
    double dPulse = 0.5 - 0.5 * std::cos(2 * M_PI * t);
    DrawPedestal(cr, s_green);
    DrawCylinder(cr, 0, 0, 8, 3, 8, cap, 0.6);
    DrawCylinder(cr, 0, 0, 7, 8, 30, Mix({0.05, 0.35, 0.1}, {0.7, 1.0, 0.6}, 0.1 + 0.8 * dPulse),
                 0.9);
    DrawBand(cr, 0, 0, 7.3, 17, 20, {0.9, 0.9, 0.85}, 0.4);
    DrawCylinder(cr, 0, 0, 8, 30, 34, cap, 0.6);
    DrawCylinder(cr, 0, 0, 3, 34, 37, cap, 0.6);
    double x, y;
    // Height 18.5 is the middle of the label band from 17 to 20; the bolt is then laid out in
    // screen pixels around that point, so it is not skewed by the projection.
    Project(0, 0, 18.5, &x, &y);
    SetColour(cr, {0.9, 0.6, 0.05});
    cairo_move_to(cr, x + 1, y - 3);
    cairo_line_to(cr, x - 2, y + 0.5);
    cairo_line_to(cr, x + 0.5, y + 0.5);
    cairo_line_to(cr, x - 1, y + 3.5);
    cairo_line_to(cr, x + 2.5, y - 0.5);
    cairo_line_to(cr, x, y - 0.5);
    cairo_close_path(cr);
    cairo_fill(cr);
    Project(0, 0, 20, &x, &y);
    DrawGlow(cr, x, y, 20, s_green, 0.15 + 0.5 * dPulse, 1.2);
}

// The teleport key: a key of light hovering and bobbing over its deck.
static void DrawKey(cairo_t* cr, double t)
{
    double dBob = 3 * std::sin(2 * M_PI * t);
    DrawPedestal(cr, s_cyan);
    double x, y;
    Project(0, 0, 3, &x, &y);
    // The light on the deck shrinks as the key rises: its radius is 11 at the top of the bob and
    // 17 at the bottom.
    DrawGlow(cr, x, y, 14 - dBob, s_cyan, 0.5, 0.5);
    Project(0, 0, 22 + dBob, &x, &y);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -0.6);
    cairo_new_path(cr);
    cairo_arc(cr, -9, 0, 6.5, 0, 2 * M_PI);
    // Without a new sub-path cairo would join the outer circle to the inner one with a line. The
    // inner circle becomes the hole in the key's bow through the even-odd rule set below.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, -9, 0, 3, 2 * M_PI, 0);
    cairo_rectangle(cr, -3, -2, 17, 4);
    // The teeth begin at y = 2, exactly where the shaft ends; an overlap would be cut out by the
    // even-odd rule.
    cairo_rectangle(cr, 8, 2, 2.5, 4.5);
    cairo_rectangle(cr, 12, 2, 2.5, 3);
    cairo_pattern_t* pMetal = cairo_pattern_create_linear(0, -7, 0, 7);
    cairo_pattern_add_color_stop_rgb(pMetal, 0, 0.95, 1.0, 1.0);
    cairo_pattern_add_color_stop_rgb(pMetal, 0.5, 0.3, 0.8, 0.95);
    cairo_pattern_add_color_stop_rgb(pMetal, 1, 0.1, 0.4, 0.6);
    cairo_set_source(cr, pMetal);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so ours can be dropped here.
    cairo_pattern_destroy(pMetal);
    // A glint slides along the key from -22, left of the bow, to 14, the end of the shaft. It must
    // be drawn before the restore, while the axes are still turned with the key.
    DrawGlow(cr, -22 + 36 * t, -1, 4, {1, 1, 1}, 0.9);
    cairo_restore(cr);
    // The restore brings back the unrotated axes in which x and y were computed, so the halo lands
    // on the key again.
    DrawGlow(cr, x, y, 20, s_cyan, 0.25);
}

// The teleport pad: a ring platform whose rings light outward in turn, with
// motes rising through its beam.
static void DrawPad(cairo_t* cr, double t)
{
    DrawCylinder(cr, 0, 0, 19, 0, 5, {0.35, 0.38, 0.45}, 0.4);
    DrawCylinder(cr, 0, 0, 15, 5, 6, {0.15, 0.17, 0.22}, 0.2);
    for (int k = 0; k < PAD_RINGS; k++)
    {
        // Ring k peaks at t = k / 4, which sends the light outward. The cube sharpens the peak: at
        // t = 0.25 ring 1 is at 1 while its neighbours, at 0.5 before cubing, drop to 0.125.
        double dOn = std::pow(0.5 + 0.5 * std::cos(2 * M_PI * (t - (double)k / PAD_RINGS)), 3);
        PathGroundCircle(cr, 0, 0, 6, 3 + 3.2 * k);
        SetColour(cr, Mix(Scale(s_cyan, 0.3), {0.9, 1, 1}, dOn));
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
    }
    // Restarting from one seed gives every mote the same angle and radius in each frame, so it
    // rises straight up instead of jumping about.
    CArtRandom rnd(31);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < PAD_MOTES; i++)
    {
        double a = rnd.Range(0, 2 * M_PI), r = rnd.Range(2, 12);
        // The motes are spread evenly over the height and wrap from 56 back to 8. The fade reaches
        // 0 at the top, so the jump back down is not seen.
        double z = 8 + PAD_BEAM_H * std::fmod(t + (double)i / PAD_MOTES, 1.0);
        double dFade = 1.0 - (z - 8) / PAD_BEAM_H;
        double x, y0, y1;
        Project(r * std::cos(a), r * std::sin(a), z, &x, &y0);
        Project(r * std::cos(a), r * std::sin(a), z - 6, &x, &y1);
        SetColour(cr, s_cyan, 0.6 * dFade);
        cairo_set_line_width(cr, 1.2);
        cairo_move_to(cr, x, y0);
        cairo_line_to(cr, x, y1);
        cairo_stroke(cr);
        DrawGlow(cr, x, y0, 3, Mix(s_cyan, {1, 1, 1}, 0.5), dFade);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    double x, y;
    Project(0, 0, 6, &x, &y);
    DrawGlow(cr, x, y, 24, s_cyan, 0.35, 0.5);
}

// One arrow curving along the ground circle of radius r at height z, from
// angle a0 over dSweep, its head at the far end.
static void DrawCurvedArrow(cairo_t* cr, double r, double z, double a0, double dSweep, Rgb c)
{
    cairo_new_path(cr);
    double x = 0, y = 0, xPrev = 0, yPrev = 0;
    for (int i = 0; i <= 12; i++)
    {
        double a = a0 + dSweep * i / 12;
        // The previous point is kept because the last segment gives the arrowhead its direction.
        // That segment must have a length, so r and dSweep may not be zero.
        xPrev = x;
        yPrev = y;
        Project(r * std::cos(a), r * std::sin(a), z, &x, &y);
        cairo_line_to(cr, x, y);
    }
    SetColour(cr, Scale(c, 0.5));
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    SetColour(cr, c);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    double dx = x - xPrev, dy = y - yPrev, d = std::hypot(dx, dy);
    dx /= d;
    dy /= d;
    // The head's tip lies 5 pixels beyond the end of the arc, and its base corners 4.5 pixels to
    // either side, along the perpendicular (-dy, dx).
    cairo_move_to(cr, x + dx * 5, y + dy * 5);
    cairo_line_to(cr, x - dy * 4.5, y + dx * 4.5);
    cairo_line_to(cr, x + dy * 4.5, y - dx * 4.5);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// Refuel at base: a golden fuel orb circled by three green arrows that turn
// a third of a circle over t.
static void DrawRefuel(cairo_t* cr, double t)
{
    const Rgb gold = {1.0, 0.75, 0.2};
    const double r = 15, z = 16, dSweep = 1.3;
    DrawPedestal(cr, gold);
    // Two passes sort the arrows around the orb: the first draws those behind it, the second the
    // orb and then those in front.
    for (int nPass = 0; nPass < 2; nPass++)
    {
        if (nPass == 1)
        {
            DrawBall(cr, 0, 0, z + 6, 10, gold, 1.0);
            double x, y;
            Project(0, 0, z + 6, &x, &y);
            SetColour(cr, {0.5, 0.3, 0.05});
            cairo_set_line_width(cr, 2);
            cairo_move_to(cr, x - 4, y);
            cairo_line_to(cr, x + 4, y);
            cairo_move_to(cr, x, y - 4);
            cairo_line_to(cr, x, y + 4);
            cairo_stroke(cr);
        }
        for (int k = 0; k < REFUEL_ARROWS; k++)
        {
            // At t = 1 each arrow stands where the next one stood at t = 0, so a third of a turn
            // makes a seamless loop.
            double a = 2 * M_PI * (t + k) / REFUEL_ARROWS, am = a + dSweep / 2;
            // An arrow belongs to the near half when u + v at its middle is positive, so it is
            // drawn in exactly one pass. At t = 0 arrow 0 has its middle at 0.65 radians, sum 1.4,
            // and goes in front; arrows 1 and 2 have negative sums and go behind.
            if ((std::cos(am) + std::sin(am) > 0) == (nPass == 1))
                DrawCurvedArrow(cr, r, z, a, dSweep, s_green);
        }
    }
}

// Return to base: a homing beacon sending out rings.
static void DrawReturn(cairo_t* cr, double t)
{
    const Rgb blue = {0.3, 0.55, 1.0}, yellow = {1.0, 0.9, 0.3};
    DrawPedestal(cr, yellow);
    DrawCylinder(cr, 0, 0, 9, 3, 16, blue, 0.6, 5);
    DrawCylinder(cr, 0, 0, 1.2, 16, 34, {0.7, 0.7, 0.75}, 0.5);
    DrawBall(cr, 0, 0, 35, 3.5, yellow, 1.0);
    double x, y;
    Project(0, 0, 10, &x, &y);
    SetColour(cr, yellow);
    cairo_move_to(cr, x, y - 4);
    cairo_line_to(cr, x + 4.5, y);
    cairo_line_to(cr, x + 3, y);
    cairo_line_to(cr, x + 3, y + 4);
    cairo_line_to(cr, x - 3, y + 4);
    cairo_line_to(cr, x - 3, y);
    cairo_line_to(cr, x - 4.5, y);
    cairo_close_path(cr);
    cairo_fill(cr);
    Project(0, 0, 35, &x, &y);
    for (int k = 0; k < 2; k++)
    {
        // The rings run half a loop apart; the divisor must stay a floating-point number, or both
        // would coincide. At t = 0 their radii are 5 and 13 and their opacities 1 and 0.5. A ring
        // has faded out by the time it wraps back to the mast's ball.
        double s = std::fmod(t + k / 2.0, 1.0);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, 5 + 16 * s, 0, 2 * M_PI);
        SetColour(cr, yellow, 1.0 - s);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
    DrawGlow(cr, x, y, 9, yellow, 0.7);
}

// Draws nothing for an nParam outside ItemKind. The moved origin and the scale stay in force on
// return, so a caller that goes on drawing must save and restore the context.
void DrawItem(cairo_t* cr, int nParam, double t)
{
    MoveToCell(cr, 0, 0);
    // The origin is already at the cell's centre, so the items grow around it. The three
    // exceptions fill their cell at kit size: the pad's radius of 19 would become 22.8 and pass
    // the cell's half width of 20.
    if (nParam != ITEM_COMPUTER && nParam != ITEM_FORCEFIELD && nParam != ITEM_PAD)
        cairo_scale(cr, ITEM_SCALE, ITEM_SCALE);
    switch (nParam)
    {
    case ITEM_COMPUTER:
        DrawComputer(cr, t);
        break;
    case ITEM_CHIP:
        DrawChip(cr);
        break;
    case ITEM_FORCEFIELD:
        DrawForcefield(cr, t);
        break;
    case ITEM_FUEL:
        DrawFuelCell(cr, t);
        break;
    case ITEM_KEY:
        DrawKey(cr, t);
        break;
    case ITEM_PAD:
        DrawPad(cr, t);
        break;
    case ITEM_REFUEL:
        DrawRefuel(cr, t);
        break;
    case ITEM_RETURN:
        DrawReturn(cr, t);
        break;
    }
}
