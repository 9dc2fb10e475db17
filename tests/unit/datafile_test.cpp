// datafile_test.cpp -- checks the built ruvo.dat against what the game draws
// from it: every position of its kind and colour depth, pictures of the sizes
// their layouts leave them, see-through where the panel needs it, and
// animations whose frames actually move.
#include "headless.h"

#include "anim.h"
#include "datafile.h"

#include <gtest/gtest.h>
#include <set>

// Tests one loaded data file, reached by position through s_pData, without changing it. Glyphs and
// the cursor are read straight from their bitmaps; RLE pictures first go through Sprite and
// Unpack, because the pixel helpers use getpixel, which needs a plain bitmap. The cell pictures
// come from g_pSpriteList, so an object added to an animation there is tested without a change
// here. The casts of dat rest on the kinds that EveryPositionIsOfItsKindAndSixteenBit checks.
#define CELL_W 80
#define CELL_H 100

class DataFileTest : public GameDataSuite<testing::Test>
{
  protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test indexes a null
        // s_pData.
        ASSERT_NE(s_pData, nullptr) << "build/run/ruvo.dat is missing or unreadable";
    }
    static RLE_SPRITE* Sprite(int n)
    {
        return (RLE_SPRITE*)s_pData[n].dat;
    }
};

// Copies an RLE sprite onto a bitmap of see-through colour.
static BITMAP* Unpack(RLE_SPRITE* pSprite)
{
    BITMAP* pBmp = create_bitmap_ex(16, pSprite->w, pSprite->h);
    // draw_rle_sprite leaves see-through pixels untouched, so the background must already hold the
    // mask colour for CountOpaque to tell them apart. The caller destroys the bitmap.
    clear_to_color(pBmp, bitmap_mask_color(pBmp));
    draw_rle_sprite(pBmp, pSprite, 0, 0);
    return pBmp;
}

// Both corners are inclusive. A far corner beyond the bitmap is cut to its edge, since getpixel
// gives -1 outside, which would count as opaque.
static int CountOpaque(BITMAP* pBmp, int x0, int y0, int x1, int y1)
{
    int nOpaque = 0;
    for (int y = y0; y <= y1 && y < pBmp->h; y++)
        for (int x = x0; x <= x1 && x < pBmp->w; x++)
            nOpaque += getpixel(pBmp, x, y) != bitmap_mask_color(pBmp);
    return nOpaque;
}

static bool SamePixels(BITMAP* a, BITMAP* b)
{
    // Checked first, so that the loops below stay inside both bitmaps.
    if (a->w != b->w || a->h != b->h)
        return false;
    for (int y = 0; y < a->h; y++)
        for (int x = 0; x < a->w; x++)
            if (getpixel(a, x, y) != getpixel(b, x, y))
                return false;
    return true;
}

// Every object an animation shows, once.
static std::set<int> AnimationFrames()
{
    std::set<int> frames;
    // An entry is a frame count, that many object numbers and one further value passed over here;
    // -1 in place of a count ends the list. With a count of 3 at i = 0 the objects are at 1 to 3
    // and the next entry starts at 5.
    for (int i = 0; g_pSpriteList[i] != -1; i += g_pSpriteList[i] + 2)
        for (int k = 0; k < g_pSpriteList[i]; k++)
            frames.insert(g_pSpriteList[i + 1 + k]);
    return frames;
}

TEST_F(DataFileTest, HoldsEveryPositionTheGameReads)
{
    int nCount = 0;
    while (s_pData[nCount].type != DAT_END)
        nCount++;
    EXPECT_GE(nCount, DAT_OBJECT_COUNT);
}

// What the game reads at each position: glyphs and the cursor are bitmaps,
// the level raw data, every other picture an RLE sprite; two positions are
// read by nothing.
struct KindRange
{
    int nFirst, nLast;
    DataKind nKind;
};

const KindRange s_Kinds[] = {
    {0, 3, KIND_RLE},     {4, 4, KIND_UNUSED},     {5, 49, KIND_RLE},    {50, 85, KIND_BITMAP},
    {86, 99, KIND_RLE},   {100, 100, KIND_UNUSED}, {101, 112, KIND_RLE}, {113, 113, KIND_DATA},
    {114, 150, KIND_RLE}, {151, 151, KIND_BITMAP}, {152, 187, KIND_RLE},
};

TEST_F(DataFileTest, EveryPositionIsOfItsKindAndSixteenBit)
{
    int n = 0;
    // n is not reset between ranges, so the table must run upwards without gaps. The last range
    // ends at 187, which leaves n at 188 for the check against DAT_OBJECT_COUNT.
    for (const KindRange& range : s_Kinds)
        for (; n <= range.nLast; n++)
        {
            SCOPED_TRACE(n);
            // The builder and the test fixtures write the file from this table.
            EXPECT_EQ(range.nKind, GetDataKind(n));
            switch (range.nKind)
            {
            case KIND_UNUSED:
                break;
            case KIND_DATA:
                EXPECT_EQ(s_pData[n].type, DAT_DATA);
                EXPECT_GT(s_pData[n].size, 0);
                break;
            case KIND_BITMAP:
                // A wrong type ends the test here, before dat is read as a BITMAP.
                ASSERT_EQ(s_pData[n].type, DAT_BITMAP);
                EXPECT_EQ(bitmap_color_depth((BITMAP*)s_pData[n].dat), 16);
                break;
            case KIND_RLE:
                ASSERT_EQ(s_pData[n].type, DAT_RLE_SPRITE);
                EXPECT_EQ(Sprite(n)->color_depth, 16);
            }
        }
    EXPECT_EQ(DAT_OBJECT_COUNT, n);
}

TEST_F(DataFileTest, CellPicturesStandOnTheFloorDiamond)
{
    for (int n : AnimationFrames())
    {
        SCOPED_TRACE(n);
        RLE_SPRITE* pSprite = Sprite(n);
        EXPECT_EQ(pSprite->w, CELL_W);
        EXPECT_LE(pSprite->h, CELL_H);
        BITMAP* pBmp = Unpack(pSprite);
        EXPECT_GT(CountOpaque(pBmp, 0, 0, CELL_W - 1, CELL_H - 1), 0) << "blank picture";
        destroy_bitmap(pBmp);
    }
}

struct ScreenPicture
{
    int nObject;
    // Inclusive limits; an equal pair, as for DAT_TITLE, fixes the size.
    int nMinW, nMaxW, nMinH, nMaxH; // pixels
};

TEST_F(DataFileTest, ScreenPicturesFitTheirLayouts)
{
    const ScreenPicture aPictures[] = {
        {DAT_TITLE, 640, 640, 480, 480},    {DAT_LOGO, 160, 640, 40, 90},
        {DAT_PANEL_FUEL, 21, 30, 81, 90},   // from x 458 to the divider at 488
        {DAT_PANEL_OBJECTS, 8, 130, 8, 28}, // above the counter at y +28
        {DAT_PANEL_PACES, 8, 109, 8, 28},   // above the counter at y +28
    };
    for (const ScreenPicture& pic : aPictures)
    {
        SCOPED_TRACE(pic.nObject);
        RLE_SPRITE* pSprite = Sprite(pic.nObject);
        EXPECT_GE(pSprite->w, pic.nMinW);
        EXPECT_LE(pSprite->w, pic.nMaxW);
        EXPECT_GE(pSprite->h, pic.nMinH);
        EXPECT_LE(pSprite->h, pic.nMaxH);
    }
}

TEST_F(DataFileTest, FuelPictureLeavesTheBarVisible)
{
    // Drawn 2 pixels left of the gauge, whose bar fills x 460..480, y 380..460.
    BITMAP* pBmp = Unpack(Sprite(DAT_PANEL_FUEL));
    // Screen columns 460..480 are 2..22 of a picture drawn at x 458. The check covers 3..21, so
    // the picture may touch the bar's outermost columns.
    EXPECT_EQ(CountOpaque(pBmp, 3, 1, 21, 79), 0);
    EXPECT_GT(CountOpaque(pBmp, 0, 0, pBmp->w - 1, pBmp->h - 1), 0);
    destroy_bitmap(pBmp);
}

TEST_F(DataFileTest, GlyphsFitTheirAdvance)
{
    for (int n = DAT_GLYPH_DIGIT; n < DAT_GLYPH_LETTER + 26; n++)
    {
        char ch = n < DAT_GLYPH_LETTER ? '0' + n - DAT_GLYPH_DIGIT : 'A' + n - DAT_GLYPH_LETTER;
        int nAdvance = ch == 'I' ? 50 : (ch == 'M' || ch == 'W') ? 65 : 60;
        SCOPED_TRACE(ch);
        BITMAP* pGlyph = (BITMAP*)s_pData[n].dat;
        EXPECT_LE(pGlyph->w, nAdvance);
        EXPECT_GE(pGlyph->w, nAdvance - 12);
        EXPECT_GE(pGlyph->h, 56);
        EXPECT_LE(pGlyph->h, 72);
        // A glyph 60 wide needs more than 240 opaque pixels, and the next check wants at least one
        // see-through pixel, so neither a blank nor a solid block passes.
        EXPECT_GT(CountOpaque(pGlyph, 0, 0, pGlyph->w - 1, pGlyph->h - 1), pGlyph->w * 4);
        EXPECT_LT(CountOpaque(pGlyph, 0, 0, pGlyph->w - 1, pGlyph->h - 1), pGlyph->w * pGlyph->h);
    }
}

TEST_F(DataFileTest, CursorIsSmallAndVisible)
{
    BITMAP* pCursor = (BITMAP*)s_pData[DAT_CURSOR].dat;
    EXPECT_LE(pCursor->w, 32);
    EXPECT_LE(pCursor->h, 32);
    EXPECT_GT(CountOpaque(pCursor, 0, 0, pCursor->w - 1, pCursor->h - 1), 0);
}

TEST_F(DataFileTest, NeighbouringAnimationFramesDiffer)
{
    for (int i = 0; g_pSpriteList[i] != -1; i += g_pSpriteList[i] + 2)
    {
        int nFrames = g_pSpriteList[i];
        const int* pFrames = &g_pSpriteList[i + 1];
        for (int k = 0; k < nFrames; k++)
        {
            // The remainder pairs the last frame with the first, as the animation loops: 3 frames
            // give 0-1, 1-2 and 2-0. A single frame is paired with itself and skipped below.
            int a = pFrames[k], b = pFrames[(k + 1) % nFrames];
            if (a == b)
                continue;
            SCOPED_TRACE(testing::Message() << "frames " << a << " and " << b);
            BITMAP* pA = Unpack(Sprite(a));
            BITMAP* pB = Unpack(Sprite(b));
            EXPECT_FALSE(SamePixels(pA, pB));
            destroy_bitmap(pA);
            destroy_bitmap(pB);
        }
    }
}

TEST_F(DataFileTest, DroidFacingsDiffer)
{
    const int aStanding[4] = {23, 25, 27, 29};
    // Starting j after i compares each of the 6 pairs once.
    for (int i = 0; i < 4; i++)
        for (int j = i + 1; j < 4; j++)
        {
            BITMAP* pA = Unpack(Sprite(aStanding[i]));
            BITMAP* pB = Unpack(Sprite(aStanding[j]));
            EXPECT_FALSE(SamePixels(pA, pB)) << aStanding[i] << " and " << aStanding[j];
            destroy_bitmap(pA);
            destroy_bitmap(pB);
        }
}
