// datwriter.cpp -- datafile writer over the library's packfile API.
// Header words are big-endian; 16-bit pixels are little-endian R-high 565.
#include "datwriter.h"

#include <cerrno>

// Turns a list of objects into one packed file: a magic number, the object count, then for each
// object its type and a chunk with its contents. WriteObject picks the body writer by kind, and
// errors travel back as non-zero results. InitDataWriter has to run before the bitmaps are made,
// since their pixel words are copied out as they stand.
#define DAT_BITS 16

int InitDataWriter()
{
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return -1;
    set_color_depth(DAT_BITS);
    // Without a display the library puts red in the low bits; the file wants
    // red high, so make memory bitmaps use that layout directly.
    _rgb_r_shift_16 = 11;
    _rgb_g_shift_16 = 5;
    _rgb_b_shift_16 = 0;
    return 0;
}

static void WriteBitmap(PACKFILE* f, BITMAP* pBmp)
{
    // The pixels are read as 16-bit words straight from the lines, so pBmp must be a 16-bit memory
    // bitmap.
    pack_mputw(DAT_BITS, f);
    pack_mputw(pBmp->w, f);
    pack_mputw(pBmp->h, f);
    for (int y = 0; y < pBmp->h; y++)
        for (int x = 0; x < pBmp->w; x++)
            pack_iputw(((unsigned short*)pBmp->line[y])[x], f);
}

static int WriteRle(PACKFILE* f, BITMAP* pBmp)
{
    RLE_SPRITE* pRle = get_rle_sprite(pBmp);
    if (!pRle)
        return -1;
    pack_mputw(DAT_BITS, f);
    pack_mputw(pRle->w, f);
    pack_mputw(pRle->h, f);
    pack_mputl(pRle->size, f);
    // The size counts bytes while the data is 16-bit words, runs and pixels mixed, hence half as
    // many words.
    const signed short* pWords = (const signed short*)pRle->dat;
    for (int i = 0; i < pRle->size / 2; i++)
        pack_iputw(pWords[i], f);
    destroy_rle_sprite(pRle);
    return 0;
}

static int WriteObject(PACKFILE* f, const DatObject& obj)
{
    // Indexed by nKind, so the order must match DataKind; the first two kinds are both stored as
    // RLE sprites.
    static const int s_nTypes[] = {DAT_RLE_SPRITE, DAT_RLE_SPRITE, DAT_BITMAP, DAT_DATA};
    pack_mputl(s_nTypes[obj.nKind], f);
    PACKFILE* pChunk = pack_fopen_chunk(f, FALSE);
    if (!pChunk)
        return -1;
    int nResult = 0;
    if (obj.nKind == KIND_DATA)
        pack_fwrite(obj.data.data(), obj.data.size(), pChunk);
    else if (obj.nKind == KIND_BITMAP)
        WriteBitmap(pChunk, obj.pBitmap);
    else
        nResult = WriteRle(pChunk, obj.pBitmap);
    // Closed even after a failure, as closing is what completes the chunk in the parent file.
    pack_fclose_chunk(pChunk);
    return nResult;
}

int WriteDataFile(const char* szPath, const char* szPassword, const std::vector<DatObject>& objects)
{
    packfile_password(szPassword);
    PACKFILE* f = pack_fopen(szPath, F_WRITE_PACKED);
    if (!f)
    {
        packfile_password(NULL);
        return -1;
    }
    pack_mputl(DAT_MAGIC, f);
    pack_mputl((long)objects.size(), f);
    int nResult = 0;
    for (const DatObject& obj : objects)
        if (nResult == 0)
            nResult = WriteObject(f, obj);
    // Closing flushes what is still buffered, so its result counts as well as the error flag.
    if (pack_ferror(f))
        nResult = -1;
    if (pack_fclose(f) != 0)
        nResult = -1;
    packfile_password(NULL);
    return nResult;
}
