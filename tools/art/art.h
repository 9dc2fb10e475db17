// art.h -- the game's pictures, drawn as vector art with cairo. Each data-file
// position that holds a picture has a size and a drawing.
#ifndef RUVO_ART_H
#define RUVO_ART_H

#include <cairo.h>

// Size in pixels of the picture at data-file position nObject.
void GetArtSize(int nObject, int* pWidth, int* pHeight);
// Draws the picture at position nObject onto a transparent surface of its
// size. Anything left transparent becomes the see-through colour.
void DrawArt(int nObject, cairo_t* cr);

#endif
