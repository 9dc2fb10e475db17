// bouncyline.h -- where the glyphs of a line of bouncy text come to rest, for
// tests that read settled words back from the screen.
#ifndef RUVO_TEST_BOUNCYLINE_H
#define RUVO_TEST_BOUNCYLINE_H

#include <vector>

struct GlyphCell
{
    int nX, nY;  // resting top-left corner
    int nObject; // data-file object of the glyph
};

// The glyphs of szText centred on x 320 with their top at nY: a space
// advances 40 pixels, "I" 50, "M" and "W" 65, every other character 60.
std::vector<GlyphCell> BouncyLineCells(const char* szText, int nY);

#endif
