// art_common.h -- the drawing kit every picture shares: colours, the one light,
// the isometric projection of a cell, lit solids, floor plates, glows, the
// rim light that lifts silhouettes off the black floor, and frame phases.
#ifndef RUVO_ART_COMMON_H
#define RUVO_ART_COMMON_H

#include <cairo.h>
#include <initializer_list>

#define CELL_W 80      // cell sprite width
#define CELL_H 100     // cell sprite height: the floor diamond fills the bottom 40 rows
#define CELL_HALF 20.0 // a cell spans -CELL_HALF..CELL_HALF on both ground axes
#define PLATE_H 3.0    // thickness of a floor plate
#define ITEM_SCALE 1.2 // items on their decks are drawn this much larger than the kit's units

struct Rgb
{
    double r, g, b; // 0..1
};

// Linear blend from a (t = 0) to b (t = 1).
Rgb Mix(Rgb a, Rgb b, double t);
// Every component multiplied by k.
Rgb Scale(Rgb c, double k);
// Makes c the cairo source, with opacity a.
void SetColour(cairo_t* cr, Rgb c, double a = 1.0);

struct GradientStop
{
    double dOffset;
    double r, g, b, a;
};

// Makes the linear gradient from (x0, y0) to (x1, y1) through the stops the
// cairo source.
void SetLinearSource(cairo_t* cr, double x0, double y0, double x1, double y1,
                     std::initializer_list<GradientStop> stops);
// Makes the radial gradient from the circle (x0, y0, r0) to (x1, y1, r1)
// through the stops the cairo source.
void SetRadialSource(cairo_t* cr, double x0, double y0, double r0, double x1, double y1, double r1,
                     std::initializer_list<GradientStop> stops);

// Ground coordinates of a cell: u runs along the columns (screen lower
// right), v along the rows (screen lower left), z up, all in pixels; (0, 0, 0)
// is the centre of the floor diamond.
void Project(double u, double v, double z, double* pX, double* pY);
// Moves the cairo origin so that ground coordinates centre on the cell whose
// sprite has its top-left corner at (dX, dY).
void MoveToCell(cairo_t* cr, double dX, double dY);

// Colour of a surface of colour c with outward normal (nu, nv, nz) under the
// game's one light from the upper left; dShine adds a white highlight.
Rgb Light(Rgb c, double nu, double nv, double nz, double dShine = 0.0);

// A lit upright prism over the convex ground polygon (pU[i], pV[i]) from z0 to z1.
void DrawPrism(cairo_t* cr, const double* pU, const double* pV, int n, double z0, double z1, Rgb c,
               double dShine = 0.0);
// A lit box from (u0, v0, z0) to (u1, v1, z1).
void DrawBox(cairo_t* cr, double u0, double v0, double u1, double v1, double z0, double z1, Rgb c,
             double dShine = 0.0);
// A lit upright cylinder, or a cone when rTop differs from r.
void DrawCylinder(cairo_t* cr, double u, double v, double r, double z0, double z1, Rgb c,
                  double dShine = 0.0, double rTop = -1.0);
// A lit band around an upright cylinder, from z0 to z1, without a top.
void DrawBand(cairo_t* cr, double u, double v, double r, double z0, double z1, Rgb c,
              double dShine = 0.0);
// A lit half ellipsoid standing on z0, of radius r and height h.
void DrawDome(cairo_t* cr, double u, double v, double z0, double r, double h, Rgb c,
              double dShine = 0.6);
// A lit ball of radius r centred at (u, v, z).
void DrawBall(cairo_t* cr, double u, double v, double z, double r, Rgb c, double dShine = 0.8);
// Path of the ground circle of radius r around (u, v) at height z.
void PathGroundCircle(cairo_t* cr, double u, double v, double z, double r);
// A soft round light of colour c in screen coordinates, squashed by dFlat.
void DrawGlow(cairo_t* cr, double x, double y, double r, Rgb c, double a, double dFlat = 1.0);
// A straight tube from one ground point to another, lit along its length.
void DrawTube(cairo_t* cr, double u0, double v0, double z0, double u1, double v1, double z1,
              double dWidth, Rgb c);

enum PlateStyle
{
    PLATE_DUST,  // speckled ground
    PLATE_METAL, // riveted deck
    PLATE_GLASS  // smooth and glossy
};
// The full floor diamond of a scenery cell, raised by PLATE_H.
void DrawFloorPlate(cairo_t* cr, Rgb c, PlateStyle nStyle, unsigned nSeed);
// The round deck an item stands on, rimmed in its colour.
void DrawPedestal(cairo_t* cr, Rgb rim);
// A soft dark shadow on the ground under a thing of radius r.
void DrawShadow(cairo_t* cr, double u, double v, double r);

// Brightens the upper-left edges of every silhouette on the surface and gives
// the others a cool rim, so that shapes read on the black playfield.
void AddRimLight(cairo_t* cr);

// A small deterministic random source, so the build is reproducible.
class CArtRandom
{
  public:
    explicit CArtRandom(unsigned nSeed);
    // Uniform in [0, 1).
    double Next();
    // Uniform in [a, b).
    double Range(double a, double b);

  private:
    unsigned m_nState; // generator state
};

// Place of object nObject in the first animation that shows it, as a fraction
// 0..1 of that animation's frame list; 0 for a still picture.
double FramePhase(int nObject);

#endif
