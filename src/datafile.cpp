// datafile.cpp -- the kind of object expected at each position of ruvo.dat.
#include "datafile.h"

DataKind GetDataKind(int nObject)
{
    if (nObject == 4 || nObject == 100)
        return KIND_UNUSED;
    if (nObject == DAT_LEVEL)
        return KIND_DATA;
    if ((nObject >= DAT_GLYPH_DIGIT && nObject < DAT_GLYPH_LETTER + 26) || nObject == DAT_CURSOR)
        return KIND_BITMAP;
    if (nObject < 0 || nObject >= DAT_OBJECT_COUNT)
        return KIND_UNUSED;
    return KIND_RLE;
}
