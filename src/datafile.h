// datafile.h -- positions of the objects in ruvo.dat and the kind each one holds.
// The game addresses the data file only by these positions; the data builder
// writes the file to the same table.
#ifndef RUVO_DATAFILE_H
#define RUVO_DATAFILE_H

enum DataObject
{
    DAT_COMPUTER = 0,        // 0..2: central computer frames
    DAT_CHIP = 3,            // chip
    DAT_DROID_RIGHT = 23,    // droid standing, facing right
    DAT_GLYPH_DIGIT = 50,    // 50..59: bouncy-text glyphs "0".."9"
    DAT_GLYPH_LETTER = 60,   // 60..85: bouncy-text glyphs "A".."Z"
    DAT_PANEL_FUEL = 96,     // picture over the fuel gauge
    DAT_LEVEL = 113,         // the level, a maze descriptor
    DAT_LOGO = 114,          // the game's logo
    DAT_PANEL_OBJECTS = 126, // picture beside the object counter
    DAT_PANEL_PACES = 127,   // picture beside the pace counter
    DAT_CURSOR = 151,        // menu cursor
    DAT_TITLE = 156,         // full-screen title picture
    DAT_OBJECT_COUNT = 188   // objects the game references
};

enum DataKind
{
    KIND_UNUSED, // referenced by nothing (still written, as a tiny RLE sprite)
    KIND_RLE,    // RLE_SPRITE
    KIND_BITMAP, // BITMAP
    KIND_DATA    // raw bytes
};

// Returns the kind of object the game expects at position nObject.
DataKind GetDataKind(int nObject);

#endif
