// mkicon.cpp -- draws the game's icon into a hicolor icon tree: the scalable
// SVG drawing, and a PNG picture at each size asked for.
//   usage: mkicon <output directory> <size in pixels>...
#include "art/art_pieces.h"

#include <cairo-svg.h>
#include <cairo.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

#define ICON_NAME "ruvo"
#define SVG_SIZE 256  // nominal size of the scalable drawing, in pixels
#define MAX_SIZE 1024 // largest picture, in pixels

// Makes szDir and its parents; true when it exists afterwards.
static bool MakeDirs(const std::string& szDir)
{
    for (size_t n = 1; n <= szDir.size(); n++)
        if (n == szDir.size() || szDir[n] == '/')
            mkdir(szDir.substr(0, n).c_str(), 0755);
    struct stat st;
    return stat(szDir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Draws the icon onto pSurface; true when cairo reports no failure.
static bool Draw(cairo_surface_t* pSurface, int nSize)
{
    cairo_t* cr = cairo_create(pSurface);
    DrawIcon(cr, nSize);
    bool bOk = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    return bOk;
}

static bool WritePng(const std::string& szRoot, int nSize)
{
    std::string szDir =
        szRoot + "/" + std::to_string(nSize) + "x" + std::to_string(nSize) + "/apps";
    if (!MakeDirs(szDir))
        return false;
    cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, nSize, nSize);
    bool bOk = Draw(pSurface, nSize) &&
               cairo_surface_write_to_png(pSurface, (szDir + "/" ICON_NAME ".png").c_str()) ==
                   CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(pSurface);
    return bOk;
}

static bool WriteSvg(const std::string& szRoot)
{
    std::string szDir = szRoot + "/scalable/apps";
    if (!MakeDirs(szDir))
        return false;
    cairo_surface_t* pSurface =
        cairo_svg_surface_create((szDir + "/" ICON_NAME ".svg").c_str(), SVG_SIZE, SVG_SIZE);
    bool bOk = Draw(pSurface, SVG_SIZE);
    // The file is complete only once the surface is finished.
    cairo_surface_finish(pSurface);
    bOk = bOk && cairo_surface_status(pSurface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(pSurface);
    return bOk;
}

int main(int argc, char* argv[])
{
    if (argc < 2)
    {
        fprintf(stderr, "usage: mkicon <output directory> <size in pixels>...\n");
        return 2;
    }
    bool bOk = WriteSvg(argv[1]);
    for (int i = 2; i < argc && bOk; i++)
    {
        char* pEnd;
        long nSize = strtol(argv[i], &pEnd, 10);
        if (*pEnd || nSize < 1 || nSize > MAX_SIZE)
        {
            fprintf(stderr, "mkicon: %s is not a size from 1 to %d\n", argv[i], MAX_SIZE);
            return 2;
        }
        bOk = WritePng(argv[1], (int)nSize);
    }
    if (!bOk)
    {
        fprintf(stderr, "mkicon: cannot write the icons under %s\n", argv[1]);
        return 1;
    }
    return 0;
}
