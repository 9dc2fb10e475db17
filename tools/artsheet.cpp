// artsheet.cpp -- the artist's preview: loads the built ruvo.dat and writes PNG
// pictures of it as the game shows them: a contact sheet of every object, a
// mock playfield with the status panel, a patchwork of the scenery looks, the
// whole level seen from above, and the title with its logo, texts and glyphs.
//   usage: artsheet <ruvo.dat> <output directory>
#include "anim.h"
#include "datafile.h"
#include "datwriter.h"
#include "filter.h"
#include "maze.h"

#include <allegro.h>
#include <cairo.h>
#include <cstdio>
#include <string>

// Loads the data file into s_pData, then runs five writers in turn, each drawing on a 16-bit
// memory bitmap that WritePng copies into a cairo surface and saves. DrawObject picks the draw
// call that fits the way an object is stored, and DrawCell and WriteLevel place cells
// isometrically. The library has to be started before the file is loaded, and the file has to stay
// loaded until the last writer is done.
#define SCREEN_W_PX 640
#define SCREEN_H_PX 480
#define SHEET_COLUMNS 12
#define SHEET_CELL_W 90
#define SHEET_CELL_H 122

static DATAFILE* s_pData; // the loaded data file

// Writes a 16-bit bitmap as a PNG file.
static bool WritePng(BITMAP* pBmp, const std::string& szPath)
{
    // RGB24 keeps one native-endian 32-bit word a pixel with red in bits 16 to 23, so each 565
    // colour is widened to 8 bits a channel and packed that way. Rows are found by cairo's stride
    // in bytes, which need not follow from the width.
    cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pBmp->w, pBmp->h);
    unsigned char* pData = cairo_image_surface_get_data(pSurface);
    int nStride = cairo_image_surface_get_stride(pSurface);
    for (int y = 0; y < pBmp->h; y++)
        for (int x = 0; x < pBmp->w; x++)
        {
            int c = getpixel(pBmp, x, y);
            *(unsigned*)(pData + y * nStride + 4 * x) =
                (getr16(c) << 16) | (getg16(c) << 8) | getb16(c);
        }
    // The pixels were written directly into cairo's memory, so it must be told before it reads the
    // surface again.
    cairo_surface_mark_dirty(pSurface);
    bool bOk = cairo_surface_write_to_png(pSurface, szPath.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(pSurface);
    if (!bOk)
        fprintf(stderr, "artsheet: cannot write %s\n", szPath.c_str());
    return bOk;
}

// Draws object n with its top-left corner at (x, y), whatever its kind.
static void DrawObject(BITMAP* pDest, int n, int x, int y)
{
    // The two picture kinds are different structures with their own draw calls, so the kind has to
    // be known before the cast. Any other kind, such as raw data, draws nothing.
    if (GetDataKind(n) == KIND_RLE)
        draw_rle_sprite(pDest, (RLE_SPRITE*)s_pData[n].dat, x, y);
    else if (GetDataKind(n) == KIND_BITMAP)
        draw_sprite(pDest, (BITMAP*)s_pData[n].dat, x, y);
}

static bool WriteContactSheet(const std::string& szDir)
{
    // Rounds up so that a part-filled last row gets its height too: 25 objects would take (25 +
    // 11) / 12 = 3 rows.
    int nRows = (DAT_OBJECT_COUNT + SHEET_COLUMNS - 1) / SHEET_COLUMNS;
    BITMAP* pSheet = create_bitmap_ex(16, SHEET_COLUMNS * SHEET_CELL_W, nRows * SHEET_CELL_H);
    clear_to_color(pSheet, makecol(0, 0, 0));
    for (int n = 0; n < DAT_OBJECT_COUNT; n++)
    {
        if (n == DAT_TITLE || n == DAT_LOGO)
            continue; // they have pictures of their own
        // The place follows from the number alone, so a skipped object leaves its cell black.
        // Object 14 lands in column 2, row 1, at (180, 122); the frame leaves 80 x 100 pixels
        // inside, starting where the object is drawn.
        int x = (n % SHEET_COLUMNS) * SHEET_CELL_W, y = (n / SHEET_COLUMNS) * SHEET_CELL_H;
        rect(pSheet, x + 4, y + 4, x + 85, y + 105, makecol(40, 40, 48));
        DrawObject(pSheet, n, x + 5, y + 5);
        textprintf_ex(pSheet, font, x + 5, y + 110, makecol(200, 200, 200), -1, "%d", n);
    }
    bool bOk = WritePng(pSheet, szDir + "/sheet.png");
    destroy_bitmap(pSheet);
    return bOk;
}

// Draws object n as a cell of the 9 x 9 view window at (c, r).
static void DrawCell(BITMAP* pDest, int n, int c, int r, int nOffX = 0, int nOffY = 0)
{
    // A step in c goes 40 right and 20 down, a step in r 40 left and 20 down. Cell (4, 4) gets x =
    // 320 + 160 - 160 - 40 = 280 and y = 160, which centres a picture 80 wide on x = 320. Callers
    // count r and c upwards, so nearer cells are painted over farther ones.
    DrawObject(pDest, n, nOffX + 320 + 40 * c - 40 * r - 40, nOffY + 20 * c + 20 * r);
}

// A stand-in map around the droid: a wall of every look, items in the open.
static const int s_aMockMap[9][9] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0},       {0, 115, 115, 157, 157, 158, 158, 160, 0},
    {0, 115, 0, 0, 46, 0, 0, 161, 0},  {0, 159, 86, 0, 0, 0, 3, 162, 0},
    {0, 31, 0, 109, 23, 0, 0, 163, 0}, {0, 31, 152, 0, 0, 0, 97, 164, 0},
    {0, 168, 0, 0, 0, 0, 119, 165, 0}, {0, 168, 5, 128, 145, 129, 141, 166, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

static void DrawMockPanel(BITMAP* pDest)
{
    const int p = 0, aPockets[5] = {109, 86, 97, 3, 141};
    int nPurple = makecol(127, 0, 255);
    for (int k = 0; k < 3; k++)
    {
        rect(pDest, 450 + k, p + 370 + k, 630 - k, p + 470 - k, nPurple);
        vline(pDest, 488 + k, p + 370 + k, p + 470 - k, nPurple);
    }
    // The gauge is 80 pixels high and fills from the bottom, here by 53. The outline comes after
    // the fill, which would otherwise cover its lower edge.
    rectfill(pDest, 460, p + 460 - 53, 480, p + 460, makecol(0, 255, 0));
    rect(pDest, 460, p + 380, 480, p + 460, makecol(255, 255, 255));
    DrawObject(pDest, DAT_PANEL_FUEL, 458, p + 380);
    for (int k = 0; k < 5; k++)
    {
        DrawObject(pDest, aPockets[k], 90 * k + 5, p + 370);
        rect(pDest, 90 * k + 5, p + 370, 90 * k + 85, p + 470,
             k == 2 ? makecol(255, 255, 127) : makecol(255, 0, 0));
    }
    DrawObject(pDest, DAT_PANEL_OBJECTS, 497, p + 380);
    DrawObject(pDest, DAT_PANEL_PACES, 518, p + 422);
    textout_ex(pDest, font, "3/24", 545, p + 408, makecol(0, 255, 0), 0);
    textout_ex(pDest, font, "57", 555, p + 450, makecol(0, 255, 0), 0);
}

static bool WritePlayfield(const std::string& szDir)
{
    BITMAP* pScreen = create_bitmap_ex(16, SCREEN_W_PX, SCREEN_H_PX);
    clear_to_color(pScreen, makecol(0, 0, 0));
    // The outer ring of the map is not visited, and 0 stands for an empty cell, so object 0 cannot
    // be placed here.
    for (int r = 1; r < 8; r++)
        for (int c = 1; c < 8; c++)
            if (s_aMockMap[r][c])
                DrawCell(pScreen, s_aMockMap[r][c], c, r);
    DrawMockPanel(pScreen);
    bool bOk = WritePng(pScreen, szDir + "/playfield.png");
    destroy_bitmap(pScreen);
    return bOk;
}

// Every scenery look as a 3 x 3 block, sixteen blocks on a large canvas.
static bool WriteRegions(const std::string& szDir)
{
    const int aLooks[16] = {115, 157, 158, 160, 161, 162, 163, 164,
                            165, 166, 167, 159, 31,  159, 159, 168};
    BITMAP* pCanvas = create_bitmap_ex(16, 1280, 760);
    clear_to_color(pCanvas, makecol(0, 0, 0));
    // Blocks start four cells apart and are three wide, which leaves a gap of one cell. Look 13
    // starts at c = 4, r = 12. The offset of 320 moves the top corner to x = 640, the middle of
    // the canvas.
    for (int nLook = 0; nLook < 16; nLook++)
        for (int r = 0; r < 3; r++)
            for (int c = 0; c < 3; c++)
                DrawCell(pCanvas, aLooks[nLook], (nLook % 4) * 4 + c, (nLook / 4) * 4 + r, 320, 0);
    bool bOk = WritePng(pCanvas, szDir + "/regions.png");
    destroy_bitmap(pCanvas);
    return bOk;
}

// Lays glyphs out with the bouncy text's advances.
static void DrawGlyphLine(BITMAP* pDest, const char* szText, int x, int y)
{
    for (const char* p = szText; *p; p++)
    {
        // Only spaces, digits and capitals may come in: a character above '9' is taken as an
        // offset from 'A' without a check.
        if (*p != ' ')
            DrawObject(pDest, *p <= '9' ? DAT_GLYPH_DIGIT + *p - '0' : DAT_GLYPH_LETTER + *p - 'A',
                       x, y);
        x += *p == ' ' ? 40 : *p == 'I' ? 50 : (*p == 'M' || *p == 'W') ? 65 : 60;
    }
}

// The first frame of animation nAnim, or -1 when there is none.
static int FirstFrame(int nAnim)
{
    // Each record is a count followed by count + 1 values, the first of them the first frame; -1
    // in place of a count ends the list. A count of 3 at index 0 puts the next record at index 5.
    // A negative nAnim ends the loop at once.
    for (int i = 0, k = 0; nAnim >= 0 && g_pSpriteList[i] != -1; i += g_pSpriteList[i] + 2, k++)
        if (k == nAnim)
            return g_pSpriteList[i + 1];
    return -1;
}

// Every cell of the level on one isometric canvas.
static bool WriteLevel(const std::string& szDir)
{
    CMaze maze;
    int w, h;
    if (!maze.AcquireFromDataFile(s_pData, DAT_LEVEL))
        return false;
    maze.GetMazeSize(&w, &h);
    // Shifting by h * 40 puts the leftmost cell, c = 0 and r = h - 1, at x = 0. The extra 100 rows
    // leave room for the height of the pictures in the lowest cells.
    BITMAP* pCanvas = create_bitmap_ex(16, (w + h) * 40, (w + h) * 20 + 100);
    clear_to_color(pCanvas, makecol(0, 0, 0));
    for (int r = 0; r < h; r++)
        for (int c = 0; c < w; c++)
        {
            int n = FirstFrame(
                Convert(maze.GetCell(c, r, LAYER_TYPE), maze.GetCell(c, r, LAYER_PARAM)));
            if (n >= 0)
                DrawObject(pCanvas, n, h * 40 + 40 * c - 40 * r - 40, 20 * c + 20 * r);
        }
    bool bOk = WritePng(pCanvas, szDir + "/level.png");
    destroy_bitmap(pCanvas);
    return bOk;
}

static bool WriteTitle(const std::string& szDir)
{
    BITMAP* pScreen = create_bitmap_ex(16, SCREEN_W_PX, SCREEN_H_PX);
    DrawObject(pScreen, DAT_TITLE, 0, 0);
    RLE_SPRITE* pLogo = (RLE_SPRITE*)s_pData[DAT_LOGO].dat;
    draw_rle_sprite(pScreen, pLogo, 320 - pLogo->w / 2, 30);
    textout_centre_ex(pScreen, font, "A game by the Ruvo team", 320, 130, makecol(255, 255, 0), -1);
    textout_centre_ex(pScreen, font, "Press <ESC> for menu", 320, 445, makecol(255, 255, 0), -1);
    // One bitmap serves both pictures, so the title must be saved before the canvas is cleared for
    // the glyphs.
    bool bOk = WritePng(pScreen, szDir + "/title.png");
    clear_to_color(pScreen, makecol(20, 30, 60));
    DrawGlyphLine(pScreen, "NEW GAME", 80, 10);
    DrawGlyphLine(pScreen, "ABCDEFGHIJKLM", 0, 90);
    DrawGlyphLine(pScreen, "NOPQRSTUVWXYZ", 0, 170);
    DrawGlyphLine(pScreen, "0123456789", 0, 250);
    BITMAP* pGlyph = (BITMAP*)s_pData[DAT_GLYPH_LETTER + 'R' - 'A'].dat;
    for (int k = 0; k < 6; k++)
    {
        // Angles count 256 to a full circle, so a step of 22 is about 31 degrees. rotate_sprite
        // takes a BITMAP, so the glyph and the cursor must not be stored as RLE sprites.
        rotate_sprite(pScreen, pGlyph, 20 + 100 * k, 340, itofix(k * 22));
        rotate_sprite(pScreen, (BITMAP*)s_pData[DAT_CURSOR].dat, 40 + 100 * k, 430, itofix(k * 40));
    }
    // WritePng stands first so that the glyphs are written even when saving the title failed.
    bOk = WritePng(pScreen, szDir + "/glyphs.png") && bOk;
    destroy_bitmap(pScreen);
    return bOk;
}

int main(int argc, char* argv[])
{
    if (argc != 3)
    {
        fprintf(stderr, "usage: artsheet <ruvo.dat> <output directory>\n");
        return 2;
    }
    if (InitDataWriter() != 0)
    {
        fprintf(stderr, "artsheet: cannot start the library\n");
        return 1;
    }
    // The password must be set before the file is opened, and is cleared so that it does not apply
    // to later packfiles.
    packfile_password(RUVO_DATA_PASSWORD);
    s_pData = load_datafile(argv[1]);
    packfile_password(NULL);
    if (!s_pData)
    {
        fprintf(stderr, "artsheet: cannot load %s\n", argv[1]);
        return 1;
    }
    std::string szDir = argv[2];
    // The chain stops at the first writer that fails, so later pictures are then not written and
    // the exit code is 1.
    bool bOk = WriteContactSheet(szDir) && WritePlayfield(szDir) && WriteRegions(szDir) &&
               WriteLevel(szDir) && WriteTitle(szDir);
    unload_datafile(s_pData);
    return bOk ? 0 : 1;
}
END_OF_MAIN()
