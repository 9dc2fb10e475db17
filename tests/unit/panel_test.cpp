// panel_test.cpp -- the fade's bounds and tint, and the status panel: its
// frame, pockets, fuel gauge, pictures and counters at two offsets, and the
// run and expiry of an in-game message.
#include "anim.h"
#include "bouncy.h"
#include "common.h"
#include "datafile.h"
#include "filter.h"
#include "game.h"
#include "headless.h"
#include "panel.h"
#include "screencheck.h"
#include "state.h"

#include <gtest/gtest.h>

namespace
{

// Draws the fade and the status panel into g_pBackBuffer and checks single pixels of the result
// against computed colours. A test sets the game's globals (g_nStatPos, g_nPocket, g_nFuel, the
// counters or the timers), calls CompileStats and then reads the buffer back. Those globals and
// the buffer are shared state, so a test that draws more than once clears the buffer before the
// next draw. Tests that draw without clearing rely on the fixture handing them a black buffer.
class PanelTest : public ScreenTest
{
  protected:
    int Pixel(int x, int y) const
    {
        return getpixel(g_pBackBuffer, x, y);
    }
};

// The panel is drawn relative to g_nStatPos: every check runs at rest and
// one slide step down, where the whole panel still shows.
const int s_nOffsets[] = {0, 5};

TEST_F(PanelTest, FadeTintsItsRectangleCornersIncluded)
{
    int nUnder = makecol(200, 100, 50);
    clear_to_color(g_pBackBuffer, nUnder);
    // With both last arguments 0 exactly one pixel is tinted, so the far edge counts as part of
    // the rectangle. The eight neighbours checked below must keep nUnder.
    EXPECT_EQ(0, Fade(g_pBackBuffer, 100, 50, 0, 0));
    EXPECT_TRUE(IsFadedOver(Pixel(100, 50), nUnder));
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++)
        {
            if (dx || dy)
            {
                EXPECT_EQ(nUnder, Pixel(100 + dx, 50 + dy)) << dx << ", " << dy;
            }
        }

    // Drawing is solid again afterwards.
    int nSolid = makecol(10, 220, 30);
    // Pixel (0, 0) still holds nUnder here. If Fade left a translucent drawing mode set, this fill
    // would blend the two colours and the comparison would fail.
    rectfill(g_pBackBuffer, 0, 0, 0, 0, nSolid);
    EXPECT_EQ(nSolid, Pixel(0, 0));
}

TEST_F(PanelTest, ShowFadeLeavesTheBorderUnfaded)
{
    struct Probe
    {
        int x, y;
        bool bFaded;
    };
    // The faded area runs from (10, 10) to (630, 470), both ends included. The unfaded probes next
    // to it each step one pixel over a different side: left, top, right, bottom.
    const Probe probes[] = {{10, 10, true},  {630, 470, true},  {320, 240, true},
                            {630, 10, true}, {10, 470, true},   {9, 10, false},
                            {10, 9, false},  {631, 470, false}, {630, 471, false},
                            {0, 0, false},   {639, 479, false}};
    int nUnder = makecol(90, 200, 160);
    clear_to_color(g_pBackBuffer, nUnder);
    EXPECT_EQ(0, ShowFade());
    for (const Probe& probe : probes)
    {
        if (probe.bFaded)
            EXPECT_TRUE(IsFadedOver(Pixel(probe.x, probe.y), nUnder)) << probe.x << ", " << probe.y;
        else
            EXPECT_EQ(nUnder, Pixel(probe.x, probe.y)) << probe.x << ", " << probe.y;
    }
}

TEST_F(PanelTest, FrameBackingAndPicturesStandAtTheOffset)
{
    int nPurple = makecol(127, 0, 255), nBlack = makecol(0, 0, 0);
    for (int p : s_nOffsets)
    {
        SCOPED_TRACE(p);
        g_nStatPos = p;
        clear_to_color(g_pBackBuffer, nBlack);
        EXPECT_EQ(0, CompileStats());
        // Three-pixel frame from x 450 to 630 and divider at 488..490.
        for (int k = 0; k < 3; k++)
        {
            // k counts inwards from each outer edge: the left side covers x 450 to 452, the right
            // side 630 down to 628.
            EXPECT_EQ(nPurple, Pixel(450 + k, p + 420));
            EXPECT_EQ(nPurple, Pixel(630 - k, p + 420));
            EXPECT_EQ(nPurple, Pixel(600, p + 370 + k));
            EXPECT_EQ(nPurple, Pixel(600, p + 470 - k));
            EXPECT_EQ(nPurple, Pixel(488 + k, p + 375));
        }
        // The first pixels past the lines: inside the left side, right of the divider and above
        // the top. They fail if a line grows thicker.
        EXPECT_NE(nPurple, Pixel(453, p + 420));
        EXPECT_NE(nPurple, Pixel(491, p + 375));
        EXPECT_NE(nPurple, Pixel(600, p + 369));
        // The translucent backing covers only x 470 to 630.
        EXPECT_TRUE(IsFadedOver(Pixel(600, p + 375), nBlack));
        EXPECT_TRUE(IsFadedOver(Pixel(470, p + 375), nBlack));
        EXPECT_EQ(nBlack, Pixel(469, p + 375));
        // Pictures, each by its top-left corner.
        int nFuel = FixtureColour(DAT_PANEL_FUEL), nObjects = FixtureColour(DAT_PANEL_OBJECTS),
            nPaces = FixtureColour(DAT_PANEL_PACES);
        // A match at the corner with mismatches one pixel left and one above fixes both
        // coordinates, so a shift of a single pixel fails.
        EXPECT_EQ(nFuel, Pixel(458, p + 380));
        EXPECT_NE(nFuel, Pixel(457, p + 380));
        EXPECT_NE(nFuel, Pixel(458, p + 379));
        EXPECT_EQ(nObjects, Pixel(497, p + 380));
        EXPECT_NE(nObjects, Pixel(496, p + 380));
        EXPECT_NE(nObjects, Pixel(497, p + 379));
        EXPECT_EQ(nPaces, Pixel(518, p + 422));
        EXPECT_NE(nPaces, Pixel(517, p + 422));
        EXPECT_NE(nPaces, Pixel(518, p + 421));
    }
}

TEST_F(PanelTest, SelectedPocketIsPaleYellowWithAnOuterOutline)
{
    int nRed = makecol(255, 0, 0), nPale = makecol(255, 255, 127), nBlack = makecol(0, 0, 0);
    g_nPocket = 2;
    for (int p : s_nOffsets)
    {
        SCOPED_TRACE(p);
        g_nStatPos = p;
        clear_to_color(g_pBackBuffer, nBlack);
        CompileStats();
        for (int k = 0; k < POCKET_COUNT; k++)
        {
            SCOPED_TRACE(k);
            // Boxes stand 90 pixels apart and reach 80 to the right: pocket 0 spans x 5 to 85, the
            // selected pocket 2 spans 185 to 265.
            int nLeft = 90 * k + 5, nColour = k == 2 ? nPale : nRed;
            EXPECT_EQ(nColour, Pixel(nLeft, p + 370));
            EXPECT_EQ(nColour, Pixel(nLeft + 80, p + 470));
            EXPECT_EQ(nColour, Pixel(nLeft + 40, p + 370));
            EXPECT_EQ(nBlack, Pixel(nLeft + 40, p + 420)) << "an empty pocket shows no item";
            // The outline lies three pixels outside the box, for pocket 2 from (182, p + 367) to
            // (268, p + 473). The black pixel one step in from its corner shows that it is a
            // single line with a gap before the box.
            EXPECT_EQ(k == 2 ? nPale : nBlack, Pixel(nLeft - 3, p + 367));
            EXPECT_EQ(k == 2 ? nPale : nBlack, Pixel(nLeft + 83, p + 473));
            EXPECT_EQ(nBlack, Pixel(nLeft - 2, p + 368));
        }
    }
}

TEST_F(PanelTest, PocketItemsShowTheirCurrentFrameUnderTheBox)
{
    g_nStatPos = 0;
    g_nPocket = 0;
    // The arguments are type, parameter and pocket, so the items land in pockets 1 and 4, whose
    // boxes start at x 95 and 365.
    SetPocket(CELL_FUEL, 0, 1);
    SetPocket(CELL_OBJECT, 3, 4);
    CompileStats();
    int nFuelFrame = g_pAnim->GetFrame(Convert(CELL_FUEL, 0));
    int nObjectFrame = g_pAnim->GetFrame(Convert(CELL_OBJECT, 3));
    // A negative frame names no picture, so the test stops before using it as an object number.
    ASSERT_GE(nFuelFrame, 0);
    ASSERT_GE(nObjectFrame, 0);
    EXPECT_EQ(FixtureColour(nFuelFrame), getpixel(g_pBackBuffer, 95 + 40, 420));
    EXPECT_EQ(FixtureColour(nObjectFrame), getpixel(g_pBackBuffer, 365 + 40, 420));
    EXPECT_EQ(makecol(255, 0, 0), getpixel(g_pBackBuffer, 95, 400)) << "the box is drawn over";
}

TEST_F(PanelTest, ItemWithoutAnimationShowsOnlyItsBox)
{
    const int nUnknownType = 11;
    // Guards the premise: should this type ever gain an animation, the test stops here instead of
    // failing on the pixels.
    ASSERT_EQ(-1, Convert(nUnknownType, 0));
    g_nStatPos = 0;
    SetPocket(nUnknownType, 0, 1);
    CompileStats();
    EXPECT_EQ(makecol(0, 0, 0), getpixel(g_pBackBuffer, 95 + 40, 420));
    EXPECT_EQ(makecol(255, 0, 0), getpixel(g_pBackBuffer, 95, 400));
}

TEST_F(PanelTest, FuelBarRisesTwoPixelsPerFifteenUnits)
{
    // The fuel picture's corner is at (458, p + 380), so it could colour the gauge pixels read
    // below.
    HiddenPicture hidden(DAT_PANEL_FUEL);
    const int nFuels[] = {FUEL_FULL, 400, 8, 7, 0};
    int nGreen = makecol(0, 255, 0), nWhite = makecol(255, 255, 255);
    for (int p : s_nOffsets)
        for (int nFuel : nFuels)
        {
            SCOPED_TRACE(testing::Message() << "offset " << p << ", fuel " << nFuel);
            g_nStatPos = p;
            g_nFuel = nFuel;
            clear_to_color(g_pBackBuffer, makecol(0, 0, 0));
            CompileStats();
            // Multiplying before the truncating division keeps small amounts visible: 400 gives 53
            // rows, 8 gives 16 / 15 = 1 row, and 7 gives 14 / 15 = 0, an empty bar.
            int nTop = p + 460 - 2 * nFuel / 15;
            // Only the rows between the white border lines at p + 380 and p + 460 are read.
            // Comparing the two conditions checks both that the bar is green and that nothing
            // above it is.
            for (int y = p + 381; y <= p + 459; y++)
                ASSERT_EQ(y >= nTop, Pixel(470, y) == nGreen) << "row " << y;
            EXPECT_EQ(nWhite, Pixel(460, p + 380));
            EXPECT_EQ(nWhite, Pixel(480, p + 460));
            EXPECT_EQ(nWhite, Pixel(470, p + 460));
        }
}

TEST_F(PanelTest, CountersAreGreenOnBlackAtTheirPlaces)
{
    g_nObjects = 3;
    g_nMaxObjects = 24;
    g_nPaces = 57;
    int nGreen = makecol(0, 255, 0);
    for (int p : s_nOffsets)
    {
        SCOPED_TRACE(p);
        g_nStatPos = p;
        clear_to_color(g_pBackBuffer, makecol(0, 0, 0));
        CompileStats();
        EXPECT_TRUE(HasText(g_pBackBuffer, "3/24", 545, p + 408, nGreen, false));
        EXPECT_TRUE(HasText(g_pBackBuffer, "57", 555, p + 450, nGreen, false));
        // The letters stand on black, not on the picture beneath.
        EXPECT_FALSE(AnyPixel(g_pBackBuffer, 545, p + 408, 545 + 4 * 8 - 1, p + 415,
                              FixtureColour(DAT_PANEL_OBJECTS)));
    }
}

TEST_F(PanelTest, HiddenPanelDrawsNothing)
{
    g_nStatPos = STAT_HIDDEN;
    g_nPocket = 0;
    CompileStats();
    for (int y = 0; y < SCREEN_HEIGHT; y++)
        for (int x = 0; x < SCREEN_WIDTH; x++)
            ASSERT_EQ(makecol(0, 0, 0), Pixel(x, y)) << x << ", " << y;
}

TEST_F(PanelTest, MessageRunsUntilItsTimeThenEnds)
{
    g_nStatPos = STAT_HIDDEN; // the message shows even with the panel away
    ResetBouncyText();
    PlaceBouncyText("A", 320, 60, ALIGN_CENTRE);
    // The end time itself still belongs to the message: it shows at 1000 and is gone at 1001, when
    // the timer also drops back to 0.
    g_nExamineTimer = 1000;
    int nGlyph = FixtureColour(DAT_GLYPH_LETTER);

    g_nTimer = 1000;
    CompileStats();
    EXPECT_EQ(1000, g_nExamineTimer);
    EXPECT_TRUE(AnyPixel(g_pBackBuffer, 0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, nGlyph));

    g_nTimer = 1001;
    // Without this the letter from the first draw would still be in the buffer and be taken for a
    // running message.
    clear_to_color(g_pBackBuffer, makecol(0, 0, 0));
    CompileStats();
    EXPECT_EQ(0, g_nExamineTimer);
    EXPECT_FALSE(AnyPixel(g_pBackBuffer, 0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, nGlyph));
}

} // namespace
