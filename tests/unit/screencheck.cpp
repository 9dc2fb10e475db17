// screencheck.cpp -- the back buffer and fixture data shared by the drawing
// tests, and their pixel checks.
#include "bootlog.h"
#include "common.h"
#include "game.h"
#include "screencheck.h"

#include "anim.h"
#include "bouncyline.h"
#include "datafile.h"
#include "headless.h"
#include "rules.h"
#include "state.h"

#include <cstdlib>
#include <cstring>

#define FADE_SLACK 10 // rounding of the 16-bit blend, per component

static DATAFILE* FixtureData()
{
    // Loaded on the first call and shared by all later tests. A failed load is remembered as well,
    // so each of them then stops at the check in SetUp.
    static DATAFILE* s_pData = LoadFixtureData(ONE_OBJECT_LEVEL);
    return s_pData;
}

void ScreenTest::SetUp()
{
    static BITMAP* s_pScreen = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    g_pDataFile = FixtureData();
    ASSERT_TRUE(g_pDataFile);
    // Allegro's screen points at a memory bitmap, so code that draws to it works without a
    // graphics mode.
    screen = s_pScreen;
    g_bInitialised = -1;
    if (!g_pAnim)
    {
        ASSERT_EQ(0, LoadSprites());
    }
    // The sprites and the back buffer outlive a test, and TearDown leaves them in place. That is
    // why the buffer is cleared below: it still holds the last test's picture.
    if (!g_pBackBuffer)
        g_pBackBuffer = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    clear_to_color(g_pBackBuffer, makecol(0, 0, 0));
    ASSERT_EQ(0, BeginNewGame());
    g_enuGameState = GAME_TITLE;
    g_bMenu = 0;
    g_bMenuShown = 0;
    g_nTimer = 0;
    g_nExamineTimer = 0;
    SetTextMode(0);
}

void ScreenTest::TearDown()
{
    if (g_pCopy)
        destroy_bitmap(g_pCopy);
    g_pCopy = NULL;
}

// Swaps the picture for one of the same size made wholly of the mask colour, which an RLE sprite
// does not draw, so code using its width and height behaves as before. The object must be an RLE
// sprite, and g_pDataFile must stay the same until the destructor puts the original back.
HiddenPicture::HiddenPicture(int nObject) : m_nObject(nObject)
{
    m_pOriginal = g_pDataFile[nObject].dat;
    RLE_SPRITE* pOriginal = (RLE_SPRITE*)m_pOriginal;
    BITMAP* pClear = create_bitmap(pOriginal->w, pOriginal->h);
    clear_to_color(pClear, bitmap_mask_color(pClear));
    g_pDataFile[nObject].dat = get_rle_sprite(pClear);
    destroy_bitmap(pClear);
}

HiddenPicture::~HiddenPicture()
{
    destroy_rle_sprite((RLE_SPRITE*)g_pDataFile[m_nObject].dat);
    g_pDataFile[m_nObject].dat = m_pOriginal;
}

testing::AssertionResult HasText(BITMAP* pBmp, const char* szText, int nX, int nY, int nColour,
                                 bool bCentre)
{
    int nW = text_length(font, szText), nH = text_height(font);
    int nLeft = bCentre ? nX - nW / 2 : nX;
    BITMAP* pRef = create_bitmap(nW, nH);
    clear_to_color(pRef, makecol(0, 0, 0));
    int nInk = makecol(255, 255, 255);
    // A background of -1 leaves the black of the reference alone, so its white pixels are exactly
    // the letters to look for in pBmp.
    textout_ex(pRef, font, szText, 0, 0, nInk, -1);
    int nInkPixels = 0, nInkMissing = 0, nSpacesInked = 0;
    for (int y = 0; y < nH; y++)
        for (int x = 0; x < nW; x++)
        {
            int bInk = getpixel(pRef, x, y) == nInk;
            int bColour = getpixel(pBmp, nLeft + x, nY + y) == nColour;
            nInkPixels += bInk;
            nInkMissing += bInk && !bColour;
            nSpacesInked += !bInk && bColour;
        }
    destroy_bitmap(pRef);
    // Every letter pixel must have the colour, and at least one other pixel must not, or a solid
    // block would pass as text. With 20 letter pixels in an 8 x 8 box, 43 of the other 44 may be
    // coloured, but not all. A text without ink fails.
    if (nInkPixels > 0 && nInkMissing == 0 && nSpacesInked < (nW * nH - nInkPixels))
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "\"" << szText << "\" at (" << nLeft << ", " << nY << "): " << nInkMissing << " of "
           << nInkPixels << " letter pixels missing, " << nSpacesInked << " others coloured";
}

bool AnyPixel(BITMAP* pBmp, int nX1, int nY1, int nX2, int nY2, int nColour)
{
    // Both corners belong to the rectangle.
    for (int y = nY1; y <= nY2; y++)
        for (int x = nX1; x <= nX2; x++)
            if (getpixel(pBmp, x, y) == nColour)
                return true;
    return false;
}

bool IsFadedOver(int nColour, int nUnder)
{
    // Each component is the mean of what lies under and this blue: white comes out near (127, 159,
    // 191).
    int nBlue = makecol(0, 63, 127);
    return abs(getr(nColour) - (getr(nUnder) + getr(nBlue)) / 2) <= FADE_SLACK &&
           abs(getg(nColour) - (getg(nUnder) + getg(nBlue)) / 2) <= FADE_SLACK &&
           abs(getb(nColour) - (getb(nUnder) + getb(nBlue)) / 2) <= FADE_SLACK;
}

testing::AssertionResult HasSettledLine(BITMAP* pBmp, const char* szText, int nY)
{
    for (const GlyphCell& cell : BouncyLineCells(szText, nY))
        // The glyph's middle: no neighbour reaches it.
        if (getpixel(pBmp, cell.nX + 30, cell.nY + 32) != FixtureColour(cell.nObject))
            return testing::AssertionFailure() << "\"" << szText << "\": glyph " << cell.nObject
                                               << " not at (" << cell.nX << ", " << nY << ")";
    return testing::AssertionSuccess();
}

NoNewBitmaps::NoNewBitmaps()
{
    // Allegro has no bitmap type of depth 0, so create_bitmap returns NULL while this object
    // lives.
    set_color_depth(0);
}

NoNewBitmaps::~NoNewBitmaps()
{
    // Sets 16 bits whatever the depth was before, so it fits only tests that run at that depth.
    set_color_depth(16);
}
