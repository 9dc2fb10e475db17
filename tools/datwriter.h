// datwriter.h -- writes an Allegro 4 datafile of RLE sprites, bitmaps and raw
// data behind a packfile password, the way the game's loader expects it.
#ifndef RUVO_DATWRITER_H
#define RUVO_DATWRITER_H

#include "datafile.h"

#include <allegro.h>
#include <vector>

struct DatObject
{
    DataKind nKind;                  // KIND_RLE, KIND_BITMAP or KIND_DATA
    BITMAP* pBitmap;                 // 16-bit picture for KIND_RLE / KIND_BITMAP
    std::vector<unsigned char> data; // bytes for KIND_DATA
};

// Prepares the library for writing pictures without a display: 16-bit
// memory bitmaps whose pixels are stored R-high 565, as the file wants them.
// Returns 0, or non-zero when the library cannot start.
int InitDataWriter();
// Writes the objects in order. Returns 0, or non-zero when the file cannot be
// written. The bitmaps stay owned by the caller.
int WriteDataFile(const char* szPath, const char* szPassword,
                  const std::vector<DatObject>& objects);

#endif
