// bouncyline.cpp -- the resting places of a centred line of bouncy text.
#include "bouncyline.h"

#include "datafile.h"

// Takes two passes over the text, one to sum the advances and one to place the glyphs, since the
// starting pen needs the full width.
#define LINE_CENTRE 320

static int Advance(char ch)
{
    switch (ch)
    {
    case ' ':
        return 40;
    case 'I':
        return 50;
    case 'M':
    case 'W':
        return 65;
    }
    return 60;
}

std::vector<GlyphCell> BouncyLineCells(const char* szText, int nY)
{
    int nWidth = 0;
    for (const char* p = szText; *p; p++)
        nWidth += Advance(*p);
    std::vector<GlyphCell> cells;
    int nPen = LINE_CENTRE - nWidth / 2;
    for (const char* p = szText; *p; nPen += Advance(*p++))
        if (*p != ' ')
            cells.push_back(
                {nPen, nY, *p <= '9' ? DAT_GLYPH_DIGIT + *p - '0' : DAT_GLYPH_LETTER + *p - 'A'});
    return cells;
}
