// title_test.cpp -- the title picture with its logo and texts by state, the
// menu's frozen background built once per opening, its entries by state and
// its cursors, and the intro's slide and zoom, step by step.
#include "bouncy.h"
#include "bouncyline.h"
#include "common.h"
#include "datafile.h"
#include "game.h"
#include "headless.h"
#include "menu.h"
#include "panel.h"
#include "screencheck.h"
#include "state.h"
#include "title.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

namespace
{

// The fixture logo is 80 wide, so it spans x 280 to 359 and y 30 to 129.
const int s_nLogoLeft = 280, s_nLogoRight = 359, s_nLogoTop = 30, s_nLogoBottom = 129;

bool HasLogo(BITMAP* pBmp)
{
    int nLogo = FixtureColour(DAT_LOGO);
    return getpixel(pBmp, s_nLogoLeft, s_nLogoTop) == nLogo &&
           getpixel(pBmp, s_nLogoRight, s_nLogoBottom) == nLogo &&
           getpixel(pBmp, s_nLogoLeft - 1, s_nLogoTop) != nLogo &&
           getpixel(pBmp, s_nLogoRight + 1, s_nLogoBottom) != nLogo &&
           getpixel(pBmp, s_nLogoLeft, s_nLogoTop - 1) != nLogo;
}

struct TitleCase
{
    int nState;
    int bMenu;
    bool bLogo;
    bool bTexts;
};

class TitleTest : public ScreenTest
{
};

TEST_F(TitleTest, LogoAndTextsFollowTheState)
{
    const TitleCase cases[] = {{GAME_TITLE, 0, true, true},
                               {GAME_TITLE, -1, true, false},
                               {GAME_CREDITS, 0, true, false},
                               {GAME_INSTRUCTIONS, 0, false, false},
                               {GAME_INSTRUCTIONS, -1, false, false}};
    int nYellow = makecol(255, 255, 0);
    for (const TitleCase& tc : cases)
    {
        SCOPED_TRACE(testing::Message() << "state " << tc.nState << ", menu " << tc.bMenu);
        g_enuGameState = tc.nState;
        g_bMenu = tc.bMenu;
        clear_to_color(g_pBackBuffer, makecol(0, 0, 0));
        EXPECT_EQ(0, ShowTitle(NULL));
        EXPECT_EQ(FixtureColour(DAT_TITLE), getpixel(g_pBackBuffer, 0, 0));
        EXPECT_EQ(FixtureColour(DAT_TITLE), getpixel(g_pBackBuffer, 639, 479));
        EXPECT_EQ(tc.bLogo, HasLogo(g_pBackBuffer));
        if (tc.bTexts)
        {
            EXPECT_TRUE(HasText(g_pBackBuffer, g_szCredit, 320, 130, nYellow, true));
            EXPECT_TRUE(HasText(g_pBackBuffer, "Press <ESC> for menu", 320, 445, nYellow, true));
        }
        else
            EXPECT_FALSE(AnyPixel(g_pBackBuffer, 0, 0, 639, 479, nYellow));
        EXPECT_EQ(0, g_nTextMode) << "text stays opaque for the rest of the frame";
    }
}

TEST_F(TitleTest, DrawsIntoTheTargetGiven)
{
    BITMAP* pTarget = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    ShowTitle(pTarget);
    EXPECT_TRUE(HasLogo(pTarget));
    EXPECT_EQ(makecol(0, 0, 0), getpixel(g_pBackBuffer, 0, 0));
    destroy_bitmap(pTarget);
}

class MenuTest : public ScreenTest
{
  protected:
    // One pass of the main loop with the menu open.
    void Pass()
    {
        clear_to_color(g_pBackBuffer, makecol(0, 0, 0));
        ShowMenu();
    }
};

TEST_F(MenuTest, FrozenTitleIsBuiltOncePerOpening)
{
    int nTitle = FixtureColour(DAT_TITLE), nMarker = makecol(1, 2, 3);
    const int nStates[] = {GAME_TITLE, GAME_CREDITS, GAME_INSTRUCTIONS};
    for (int nState : nStates)
    {
        SCOPED_TRACE(nState);
        g_enuGameState = nState;
        g_bMenu = -1;
        g_bMenuShown = 0;
        Pass();
        EXPECT_EQ(-1, g_bMenuShown);
        ASSERT_TRUE(g_pCopy);
        EXPECT_EQ(nTitle, getpixel(g_pBackBuffer, 5, 5)) << "the border is not faded";
        EXPECT_TRUE(IsFadedOver(getpixel(g_pBackBuffer, 20, 20), nTitle));
        EXPECT_TRUE(HasLogo(g_pBackBuffer)) << "the logo stands unfaded over the title";
        EXPECT_FALSE(AnyPixel(g_pBackBuffer, 0, 0, 639, 479, makecol(255, 255, 0)));

        // Later passes of the same opening copy the frozen picture back.
        putpixel(g_pCopy, 1, 1, nMarker);
        Pass();
        EXPECT_EQ(nMarker, getpixel(g_pBackBuffer, 1, 1));
        EXPECT_TRUE(HasLogo(g_pBackBuffer));

        // The loop clears the flag once the menu closes: the next opening rebuilds.
        g_bMenuShown = 0;
        Pass();
        EXPECT_EQ(nTitle, getpixel(g_pBackBuffer, 1, 1));
    }
}

TEST_F(MenuTest, GameMenuFreezesTheFadedPanel)
{
    g_enuGameState = GAME_PLAYING;
    g_bMenu = -1;
    g_nStatPos = 0;
    g_nPocket = 0;
    Pass();
    // Pocket 1's box outline, red, under the fade.
    EXPECT_TRUE(IsFadedOver(getpixel(g_pBackBuffer, 95, 420), makecol(255, 0, 0)));
    EXPECT_TRUE(HasLogo(g_pBackBuffer));
}

TEST_F(MenuTest, OtherStatesLeaveTheBackgroundBlack)
{
    g_enuGameState = GAME_OVER;
    g_bMenu = -1;
    Pass();
    EXPECT_EQ(makecol(0, 0, 0), getpixel(g_pBackBuffer, 20, 20));
    EXPECT_TRUE(HasLogo(g_pBackBuffer));
}

TEST_F(MenuTest, WithoutAFrozenBitmapEveryPassDrawsTheBackground)
{
    int nTitle = FixtureColour(DAT_TITLE), nLogo = FixtureColour(DAT_LOGO);
    g_bMenu = -1;
    NoNewBitmaps noBitmaps;
    for (int nPass = 0; nPass < 3; nPass++)
    {
        SCOPED_TRACE(nPass);
        clear_to_color(g_pBackBuffer, 0);
        ShowMenu();
        EXPECT_FALSE(g_pCopy);
        EXPECT_EQ(nTitle, getpixel(g_pBackBuffer, 5, 5));
        EXPECT_EQ(nLogo, getpixel(g_pBackBuffer, s_nLogoLeft, s_nLogoTop));
    }
}

// Reopened after its cursor was moved, the menu gathers the cursors around
// the selected entry, not around the first.
TEST_F(MenuTest, OpenedOnALaterEntryTheCursorsSwarmAroundIt)
{
    const int nEntry = 2; // "CREDITS", at y 300
    const int nSettlingPasses = 400;
    g_bMenu = -1;
    g_nMenuPos = nEntry;
    for (int i = 0; i < nSettlingPasses; i++)
        Pass();
    EXPECT_EQ(nEntry, g_nCursorLine);
    std::set<std::pair<int, int>> glyphs;
    for (const GlyphCell& cell : BouncyLineCells("CREDITS", 300))
        glyphs.insert({cell.nX, cell.nY});
    for (int k = 0; k < CURSOR_COUNT; k++)
        EXPECT_TRUE(glyphs.count({g_nCursorGotoX[k], g_nCursorGotoY[k]})) << "cursor " << k;
    g_nMenuPos = 0;
}

// In the first pass the glyphs have flown one step out of the centre while
// the cursors still stand on it: where both lie, the cursors show.
TEST_F(MenuTest, CursorsAreDrawnOverTheGlyphs)
{
    g_bRotate = 0; // the fixture's square pictures, unturned
    g_bMenu = -1;
    Pass();
    EXPECT_EQ(FixtureColour(DAT_CURSOR), getpixel(g_pBackBuffer, 350, 260));
    g_bRotate = -1;
}

struct MenuCase
{
    int nState;
    const char* szEntries[4];
};

TEST_F(MenuTest, EntriesSettleAsTheMenuOfTheState)
{
    const MenuCase cases[] = {{GAME_TITLE, {"NEW GAME", "HOW TO PLAY", "CREDITS", "QUIT"}},
                              {GAME_PLAYING, {"CONTINUE", "SAVE GAME", "LOAD GAME", "ABANDON"}}};
    const int nEntryY[] = {130, 215, 300, 385};
    const int nSettlingPasses = 400;
    for (const MenuCase& mc : cases)
    {
        SCOPED_TRACE(mc.nState);
        g_enuGameState = mc.nState;
        g_bMenu = -1;
        g_bMenuShown = 0;
        for (int i = 0; i < nSettlingPasses; i++)
            Pass();
        // The glyphs alone, without the cursors over them.
        clear_to_color(g_pBackBuffer, makecol(0, 0, 0));
        DoBouncyText();
        for (int nLine = 0; nLine < 4; nLine++)
            EXPECT_TRUE(HasSettledLine(g_pBackBuffer, mc.szEntries[nLine], nEntryY[nLine]));
    }
}

// Stands in for the display driver so that the intro's waits for the retrace
// can be counted, and what each step left on the screen looked at.
struct RetraceSpy
{
    static std::vector<int> s_nCentre; // screen centre at each wait
    static void Wait()
    {
        s_nCentre.push_back(getpixel(screen, 320, 240));
    }
};
std::vector<int> RetraceSpy::s_nCentre;

class IntroTest : public ScreenTest
{
  protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        m_Driver = GFX_DRIVER();
        m_Driver.vsync = RetraceSpy::Wait;
        m_pOldDriver = gfx_driver;
        gfx_driver = &m_Driver;
        RetraceSpy::s_nCentre.clear();
        clear_to_color(screen, m_nBootLog);
    }
    void TearDown() override
    {
        gfx_driver = m_pOldDriver;
        ScreenTest::TearDown();
    }
    // A seed whose first two draws of 1 to 100 compare as asked.
    static unsigned SeedWhere(bool (*pfnCompare)(int, int))
    {
        for (unsigned nSeed = 1;; nSeed++)
        {
            srand(nSeed);
            int a = rand() % 100 + 1;
            int b = rand() % 100 + 1;
            if (pfnCompare(a, b))
                return nSeed;
        }
    }
    int Pixel(int x, int y) const
    {
        return getpixel(screen, x, y);
    }

    GFX_DRIVER m_Driver;
    GFX_DRIVER* m_pOldDriver;
    const int m_nBootLog = makecol(9, 9, 99);
};

TEST_F(IntroTest, SlideWhenTheFirstDrawIsLower)
{
    srand(SeedWhere([](int a, int b) { return a < b; }));
    EXPECT_EQ(0, Intro());
    ASSERT_EQ(32u, RetraceSpy::s_nCentre.size());
    EXPECT_EQ(m_nBootLog, RetraceSpy::s_nCentre[0]) << "the first step is wholly off screen";
    // Last step: even rows 20 pixels left of their place, odd rows 20 right.
    int nTitle = FixtureColour(DAT_TITLE), nLogo = FixtureColour(DAT_LOGO);
    EXPECT_EQ(nLogo, Pixel(s_nLogoLeft - 20, 40));
    EXPECT_EQ(nTitle, Pixel(s_nLogoLeft - 21, 40));
    EXPECT_EQ(nLogo, Pixel(s_nLogoRight - 20, 40));
    EXPECT_EQ(nTitle, Pixel(s_nLogoRight - 19, 40));
    EXPECT_EQ(nTitle, Pixel(639 - 20, 40));
    EXPECT_EQ(m_nBootLog, Pixel(639, 40));
    EXPECT_EQ(nLogo, Pixel(s_nLogoLeft + 20, 41));
    EXPECT_EQ(nTitle, Pixel(s_nLogoLeft + 19, 41));
    EXPECT_EQ(m_nBootLog, Pixel(19, 41));
    EXPECT_EQ(nTitle, Pixel(20, 41));
}

TEST_F(IntroTest, ZoomWhenTheDrawsTieOrTheFirstIsHigher)
{
    bool (*compares[])(int, int) = {[](int a, int b) { return a == b; },
                                    [](int a, int b) { return a > b; }};
    int nTitle = FixtureColour(DAT_TITLE);
    for (auto pfnCompare : compares)
    {
        clear_to_color(screen, m_nBootLog);
        RetraceSpy::s_nCentre.clear();
        srand(SeedWhere(pfnCompare));
        EXPECT_EQ(0, Intro());
        ASSERT_EQ(64u, RetraceSpy::s_nCentre.size());
        EXPECT_EQ(m_nBootLog, RetraceSpy::s_nCentre[0]) << "the first step has no size";
        EXPECT_EQ(nTitle, RetraceSpy::s_nCentre[1]);
        // The last step draws 630 x 472 at (5, 3).
        EXPECT_EQ(m_nBootLog, Pixel(4, 240));
        EXPECT_EQ(nTitle, Pixel(5, 240));
        EXPECT_EQ(nTitle, Pixel(634, 240));
        EXPECT_EQ(m_nBootLog, Pixel(635, 240));
        EXPECT_EQ(m_nBootLog, Pixel(20, 2));
        EXPECT_EQ(nTitle, Pixel(20, 3));
        EXPECT_EQ(nTitle, Pixel(20, 474));
        EXPECT_EQ(m_nBootLog, Pixel(20, 475));
    }
}

} // namespace
