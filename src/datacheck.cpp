// datacheck.cpp -- the data file read through once, object by object, with
// every count checked, so that load_datafile only ever sees a whole file;
// then the loaded objects checked against the positions the game uses.
#include "datacheck.h"

#include <allegro.h>
#include <cstdlib>
#include <vector>

#include "datafile.h"

#define MAX_OBJECTS 65536            // far more than any data file of the game holds
#define MAX_CHUNK_BYTES (64 << 20)   // far more than any object of the game needs
#define READ_STEP_BYTES (64L << 10)  // a chunk is read this much at a time
#define MAX_SPRITE_PIXELS (1L << 22) // far more than any sprite of the game
#define PICTURE_HEADER_BYTES 6       // bits, width, height
#define RLE_HEADER_BYTES 10          // bits, width, height, size
#define RLE_END_OF_ROW MASK_COLOR_16

typedef std::vector<unsigned char> Bytes;

static int BigWord(const Bytes& body, size_t nAt)
{
    return body[nAt] << 8 | body[nAt + 1];
}

static int LittleWord(const Bytes& body, size_t nAt)
{
    return (short)(body[nAt] | body[nAt + 1] << 8);
}

static int IsHighColour(int nBits)
{
    return nBits == 15 || nBits == 16;
}

static int CheckBitmap(const Bytes& body)
{
    if (body.size() < PICTURE_HEADER_BYTES || !IsHighColour((short)BigWord(body, 0)))
        return 0;
    long nPixels = (long)BigWord(body, 2) * BigWord(body, 4);
    return nPixels >= 0 && body.size() >= PICTURE_HEADER_BYTES + 2 * (size_t)nPixels;
}

// The loader copies each row's runs and its end word into a block of the
// declared size, reading until the end word: both must stay in bounds. A row
// must also fit the sprite's width, or drawing it writes past the picture's
// row; and a sprite of another depth is converted through two bitmaps of its
// full size, so that size is bounded too.
static int CheckRleSprite(const Bytes& body)
{
    // A negative depth marks a sprite with an alpha channel.
    if (body.size() < RLE_HEADER_BYTES || !IsHighColour(abs((short)BigWord(body, 0))))
        return 0;
    int nWidth = BigWord(body, 2), nHeight = BigWord(body, 4);
    if ((long)nWidth * nHeight > MAX_SPRITE_PIXELS)
        return 0;
    // The loader allocates the declared size: no more than the chunk holds.
    int nDeclared = (int)((unsigned)BigWord(body, 6) << 16 | BigWord(body, 8));
    if (nDeclared < 0 || (size_t)nDeclared > body.size() - RLE_HEADER_BYTES)
        return 0;
    size_t nAt = RLE_HEADER_BYTES, nWords = 0;
    for (int nRow = 0; nRow < nHeight; nRow++)
        for (long nPixels = 0;;)
        {
            if (nAt + 2 > body.size())
                return 0;
            int nWord = LittleWord(body, nAt); // negative: a skip; positive: a run of pixels
            nAt += 2;
            nWords++;
            if ((unsigned short)nWord == RLE_END_OF_ROW)
                break;
            nPixels += abs(nWord);
            if (nPixels > nWidth)
                return 0;
            if (nWord > 0)
            {
                nAt += 2 * (size_t)nWord;
                nWords += nWord;
            }
        }
    return nAt <= body.size() && 2 * nWords <= (size_t)nDeclared;
}

// Reads nBytes of the file into body. Returns 1 when they were all there.
// The body grows only as the bytes arrive: a damaged file that declares a
// huge chunk and then ends costs no more memory than it holds.
static int ReadBytes(PACKFILE* pFile, long nBytes, Bytes& body)
{
    if (nBytes < 0 || nBytes > MAX_CHUNK_BYTES)
        return 0;
    body.clear();
    while ((long)body.size() < nBytes)
    {
        size_t nAt = body.size();
        long nStep = MIN(nBytes - (long)nAt, READ_STEP_BYTES);
        body.resize(nAt + nStep);
        if (pack_fread(body.data() + nAt, nStep, pFile) != nStep)
            return 0;
    }
    return 1;
}

// The object's body as the loader gets it: through the library's chunk
// reader, which unpacks a chunk compressed on its own and hands over as
// many bytes as the chunk declares. Returns 1 when they were all there.
static int ReadChunk(PACKFILE* pFile, Bytes& body)
{
    PACKFILE* pChunk = pack_fopen_chunk(pFile, FALSE);
    if (!pChunk)
        return 0;
    int nOk = ReadBytes(pChunk, pChunk->normal.todo, body) && !pack_ferror(pChunk);
    pack_fclose_chunk(pChunk);
    return nOk;
}

// Types the library loads with readers of its own, other than the three the
// game uses: their bodies are not checked here, so they are refused.
static int IsOtherLibraryType(long nType)
{
    static const long s_nTypes[] = {DAT_FILE, DAT_FONT,     DAT_SAMPLE,    DAT_MIDI,   DAT_PATCH,
                                    DAT_FLI,  DAT_C_SPRITE, DAT_XC_SPRITE, DAT_PALETTE};
    for (long nLibraryType : s_nTypes)
        if (nType == nLibraryType)
            return 1;
    return 0;
}

// One object: its properties, then its type and its chunk.
static int CheckObject(PACKFILE* pFile)
{
    Bytes body;
    long nType = pack_mgetl(pFile);
    while (nType == DAT_PROPERTY)
    {
        // The loader ends its property list at a DAT_END type: a property of
        // that type would be lost from the list and its text never freed.
        if ((int)pack_mgetl(pFile) == DAT_END || !ReadBytes(pFile, pack_mgetl(pFile), body))
            return 0;
        nType = pack_mgetl(pFile);
    }
    // An object of type DAT_END would end the loaded array early, and the
    // objects behind it would never be freed.
    if ((int)nType == DAT_END || IsOtherLibraryType(nType) || !ReadChunk(pFile, body))
        return 0;
    if (nType == DAT_BITMAP)
        return CheckBitmap(body);
    if (nType == DAT_RLE_SPRITE)
        return CheckRleSprite(body);
    return 1; // raw bytes, such as the settings the library's tools append
}

int CheckDataFile(const char* szFile)
{
    PACKFILE* pFile = pack_fopen(szFile, F_READ_PACKED);
    if (!pFile)
        return 0;
    int nOk = pack_mgetl(pFile) == DAT_MAGIC;
    long nObjects = pack_mgetl(pFile);
    nOk = nOk && nObjects >= 0 && nObjects <= MAX_OBJECTS;
    for (long n = 0; nOk && n < nObjects; n++)
        nOk = CheckObject(pFile) && !pack_ferror(pFile);
    pack_fclose(pFile);
    return nOk;
}

static int IsOfKind(int nType, DataKind enuKind)
{
    switch (enuKind)
    {
    case KIND_RLE:
        return nType == DAT_RLE_SPRITE;
    case KIND_BITMAP:
        return nType == DAT_BITMAP;
    case KIND_DATA:
        return nType == DAT_DATA;
    default:
        return 1; // a position the game never reads
    }
}

int CheckGameObjects(const DATAFILE* pData)
{
    for (int n = 0; n < DAT_OBJECT_COUNT; n++)
        if (pData[n].type == DAT_END || !IsOfKind(pData[n].type, GetDataKind(n)))
            return 0;
    return 1;
}
