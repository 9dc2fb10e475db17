// mkdata.cpp -- builds ruvo.dat: every picture drawn by the art module, the
// level compiled from its text map, packed behind the data password.
//   usage: mkdata <output.dat> <level.txt>
#include "art/art.h"
#include "datafile.h"
#include "datwriter.h"
#include "levelsrc.h"

#include <cairo.h>
#include <cstdio>

#define MASK_565 0xF81F
#define OPAQUE_ALPHA 40 // coverage below this becomes see-through

// Turns a cairo picture into a 16-bit bitmap. Cairo keeps colours
// premultiplied, so partly covered edge pixels come out blended toward black.
static BITMAP* ToBitmap(cairo_surface_t* pSurface)
{
    int w = cairo_image_surface_get_width(pSurface);
    int h = cairo_image_surface_get_height(pSurface);
    int nStride = cairo_image_surface_get_stride(pSurface);
    const unsigned char* pData = cairo_image_surface_get_data(pSurface);
    BITMAP* pBmp = create_bitmap_ex(16, w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
        {
            unsigned nArgb = *(const unsigned*)(pData + y * nStride + 4 * x);
            unsigned a = nArgb >> 24, r = (nArgb >> 16) & 0xFF, g = (nArgb >> 8) & 0xFF,
                     b = nArgb & 0xFF;
            int nPixel = MASK_565;
            if (a >= OPAQUE_ALPHA)
            {
                nPixel = ((r << 8) & 0xF800) | ((g << 3) & 0x7E0) | (b >> 3);
                if (nPixel == MASK_565)
                    nPixel ^= 1; // an opaque pixel must never turn see-through
            }
            ((unsigned short*)pBmp->line[y])[x] = nPixel;
        }
    return pBmp;
}

static BITMAP* RenderObject(int nObject)
{
    int w, h;
    GetArtSize(nObject, &w, &h);
    cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(pSurface);
    DrawArt(nObject, cr);
    cairo_destroy(cr);
    cairo_surface_flush(pSurface);
    BITMAP* pBmp = ToBitmap(pSurface);
    cairo_surface_destroy(pSurface);
    return pBmp;
}

int main(int argc, char* argv[])
{
    if (argc != 3)
    {
        fprintf(stderr, "usage: mkdata <output.dat> <level.txt>\n");
        return 2;
    }
    if (InitDataWriter() != 0)
    {
        fprintf(stderr, "mkdata: cannot start the library\n");
        return 1;
    }
    std::vector<DatObject> objects(DAT_OBJECT_COUNT);
    for (int n = 0; n < DAT_OBJECT_COUNT; n++)
    {
        objects[n].nKind = GetDataKind(n);
        objects[n].pBitmap = NULL;
        if (objects[n].nKind != KIND_DATA)
            objects[n].pBitmap = RenderObject(n);
    }
    std::string error;
    if (!CompileLevelFile(argv[2], objects[DAT_LEVEL].data, error))
    {
        fprintf(stderr, "mkdata: %s: %s\n", argv[2], error.c_str());
        return 1;
    }
    int nResult = WriteDataFile(argv[1], RUVO_DATA_PASSWORD, objects);
    for (DatObject& obj : objects)
        if (obj.pBitmap)
            destroy_bitmap(obj.pBitmap);
    if (nResult != 0)
    {
        fprintf(stderr, "mkdata: cannot write %s\n", argv[1]);
        remove(argv[1]);
        return 1;
    }
    return 0;
}
END_OF_MAIN()
