// glyph_draw_test.cpp -- a glyph or cursor at rest is drawn with the plain
// sprite draw instead of the rotated one: for every such picture of the game,
// at angle 0 the two give the same pixels, clipped at the edges too.
#include "common.h"
#include "datafile.h"
#include "headless.h"

#include <cstring>
#include <gtest/gtest.h>

namespace
{

const int STEP_X = 97, STEP_Y = 61;     // positions spread over the frame
const int FIRST_X = -30, FIRST_Y = -20; // partly off the frame
const int GLYPH_END = DAT_GLYPH_LETTER + 26;

bool SameFrames(BITMAP* pA, BITMAP* pB)
{
    for (int y = 0; y < SCREEN_HEIGHT; y++)
        if (memcmp(pA->line[y], pB->line[y], SCREEN_WIDTH * sizeof(short)))
            return false;
    return true;
}

TEST(GlyphDraw, AtAngleZeroTheRotatedDrawIsThePlainDraw)
{
    DATAFILE* pData = LoadGameData();
    ASSERT_NE(nullptr, pData);
    BITMAP* pPlain = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    BITMAP* pTurned = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    const fixed ONE = itofix(1);
    std::vector<int> objects = {DAT_CURSOR};
    for (int n = DAT_GLYPH_DIGIT; n < GLYPH_END; n++)
        objects.push_back(n);
    for (int nObject : objects)
    {
        BITMAP* pSprite = (BITMAP*)pData[nObject].dat;
        for (int x = FIRST_X; x < SCREEN_WIDTH; x += STEP_X)
            for (int y = FIRST_Y; y < SCREEN_HEIGHT; y += STEP_Y)
            {
                clear_to_color(pPlain, FixtureColour(0));
                clear_to_color(pTurned, FixtureColour(0));
                draw_sprite(pPlain, pSprite, x, y);
                pTurned->vtable->pivot_scaled_sprite_flip(
                    pTurned, pSprite, x * ONE + pSprite->w * ONE / 2,
                    y * ONE + pSprite->h * ONE / 2, pSprite->w * ONE / 2, pSprite->h * ONE / 2, 0,
                    ONE, FALSE);
                EXPECT_TRUE(SameFrames(pPlain, pTurned))
                    << "object " << nObject << " at " << x << ", " << y;
            }
    }
    destroy_bitmap(pPlain);
    destroy_bitmap(pTurned);
    unload_datafile(pData);
}

} // namespace
