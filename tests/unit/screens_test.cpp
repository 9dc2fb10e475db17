// screens_test.cpp -- the how-to-play pages (background built once per
// choice, page numbers, texts, picture boxes and their running animations),
// the credits, and the game-over and win screens over the frozen last game.
#include "anim.h"
#include "bouncy.h"
#include "common.h"
#include "controls.h"
#include "datafile.h"
#include "filter.h"
#include "game.h"
#include "headless.h"
#include "loop.h"
#include "menu.h"
#include "pad.h"
#include "panel.h"
#include "playfield.h"
#include "presses.h"
#include "ruleharness.h"
#include "rules.h"
#include "screencheck.h"
#include "screens.h"
#include "state.h"
#include "title.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace
{

// Frames a test draws before it expects a flying heading to be at rest. With too few, glyphs would
// still be on their way and the checks for a settled line would fail.
const int s_nSettlingPasses = 400;

// Marks the picture boxes: tests look for it on a box's edge, and its absence from the whole
// screen means that no box was drawn. It is a function because makecol depends on the colour depth
// in force when it is called, so a constant set at start-up could be wrong.
int Grey()
{
    return makecol(63, 63, 63);
}

// One expected line of the keys page. No x is kept because ExpectKeysPage looks for each line at x
// 70.
struct KeysPageLine
{
    int nY;
    // Nonzero for green, zero for yellow.
    int bGreen;
    const char* szText;
};

// Starts each test on page 0 with the background still to be built, so the first Pass() builds it
// and later ones reuse it until g_bInstructionsShown is set back to 0.
class InstructionsTest : public ScreenTest
{
  protected:
    void SetUp() override
    {
        // Must come first: the base class puts the game in the title state, which would overwrite
        // the state set below.
        ScreenTest::SetUp();
        g_enuGameState = GAME_INSTRUCTIONS;
        g_bInstructionsShown = 0;
        g_nCurPage = 0;
    }
    // One pass of the main loop on this screen.
    void Pass()
    {
        // Wiped before each pass, so that pixels left by an earlier page cannot satisfy a check on
        // this one.
        clear_to_color(g_pBackBuffer, makecol(0, 0, 0));
        EXPECT_EQ(0, ShowInstructions());
    }
    int Pixel(int x, int y) const
    {
        return getpixel(g_pBackBuffer, x, y);
    }
    // Draws the keys page and checks its lines, and that the keyboard's line
    // about the arrow keys does not show through the shorter line in its place.
    void ExpectKeysPage(const std::vector<KeysPageLine>& lines)
    {
        int nYellow = makecol(255, 255, 0), nGreen = makecol(0, 255, 0);
        // Pages count from 0, so 4 is the one headed "Page 5/5".
        g_nCurPage = 4;
        Pass();
        for (const KeysPageLine& line : lines)
            EXPECT_TRUE(HasText(g_pBackBuffer, line.szText, 70, line.nY,
                                line.bGreen ? nGreen : nYellow, false));
        // The built-in font is 8 pixels wide and high. The descriptions start 21 characters in, at
        // 70 + 168 = 238, and "Navigate the planet" has 19 characters, so it ends before x 390.
        // The keyboard's wording has 37 and would reach x 533, so yellow from 390 on in rows 170
        // to 177 can only be its tail.
        EXPECT_FALSE(AnyPixel(g_pBackBuffer, 70 + 8 * 21 + 8 * 19, 170, 639, 177, nYellow))
            << "the keyboard's line about the arrow keys shows through";
    }
};

// Tells a reused background from a rebuilt one by a marker pixel planted in g_pCopy: it shows up
// in the back buffer while the copy is reused and is gone once the background has been built
// again.
TEST_F(InstructionsTest, BackgroundIsBuiltOncePerChoiceNotPerPage)
{
    int nTitle = FixtureColour(DAT_TITLE), nMarker = makecol(1, 2, 3);
    Pass();
    EXPECT_EQ(-1, g_bInstructionsShown);
    ASSERT_TRUE(g_pCopy);
    // The title is untouched at (5, 5), near the edge, and darkened at (200, 20). Both are read
    // because either alone would miss a fade that is absent or covers too much.
    EXPECT_EQ(nTitle, Pixel(5, 5));
    EXPECT_TRUE(IsFadedOver(Pixel(200, 20), nTitle));
    EXPECT_FALSE(AnyPixel(g_pBackBuffer, 0, 0, 639, 479, FixtureColour(DAT_LOGO)));

    // Written into the frozen copy and not into the back buffer, which Pass() clears. It can reach
    // the screen only by being copied from there.
    putpixel(g_pCopy, 1, 1, nMarker);
    g_nCurPage = 1;
    Pass();
    EXPECT_EQ(nMarker, Pixel(1, 1)) << "turning a page keeps the background";

    g_bInstructionsShown = 0; // "HOW TO PLAY" chosen again
    Pass();
    EXPECT_EQ(nTitle, Pixel(1, 1));
}

// What one page must show. nPage counts from 0 while the number in szNumber counts from 1.
struct PageCase
{
    int nPage;
    const char* szNumber;
    const char* szFirst; // first and last line of the page, and where they stand
    // An x of -1 stands for a line centred on x 320; other values are the left end. The same holds
    // for nLastX.
    int nFirstX, nFirstY, nFirstColour;
    const char* szLast;
    int nLastX, nLastY, nLastColour;
};

// g_bInstructionsShown is not reset between the cases, so page 0 builds the background and the
// other four are drawn over the copy it left.
TEST_F(InstructionsTest, EveryPageShowsItsNumberAndTexts)
{
    int nYellow = makecol(255, 255, 0), nGreen = makecol(0, 255, 0), nBlue = makecol(0, 0, 255);
    // No line can start at x -1, so the value is free to mean "centred". The checks below turn it
    // into x 320 and set the last argument of HasText.
    const int nCentre = -1;
    const PageCase cases[] = {
        {0, "Page 1/5", "Ruvo the Ulmar, the chosen one, enters the land of Kesh to", 120, 130,
         nYellow, "and deposit into the central computer", nCentre, 255, nGreen},
        {1, "Page 2/5", "Forcefields prohibit access to areas of the planet", 120, 170, nYellow,
         "Collect and use fuel cells to maintain life support systems", 120, 380, nYellow},
        {2, "Page 3/5", "Teleporters allow you access to areas of the planet via", 120, 170,
         nYellow, "to the key's designated teleport pad", 120, 290, nYellow},
        {3, "Page 4/5", "Special object.  Refuel at base allows you to replenish your", 120, 160,
         nYellow, "objects for deposit", 120, 290, nYellow},
        {4, "Page 5/5", "Keys to use during the game", nCentre, 140, nBlue,
         "a previously saved game.", 70, 320, nYellow}};
    for (const PageCase& pc : cases)
    {
        SCOPED_TRACE(pc.nPage);
        g_nCurPage = pc.nPage;
        Pass();
        EXPECT_TRUE(HasText(g_pBackBuffer, g_szCredit, 320, 95, nYellow, true));
        EXPECT_TRUE(HasText(g_pBackBuffer, pc.szNumber, 320, 115, nGreen, true));
        EXPECT_TRUE(HasText(g_pBackBuffer, pc.szFirst, pc.nFirstX == nCentre ? 320 : pc.nFirstX,
                            pc.nFirstY, pc.nFirstColour, pc.nFirstX == nCentre));
        EXPECT_TRUE(HasText(g_pBackBuffer, pc.szLast, pc.nLastX == nCentre ? 320 : pc.nLastX,
                            pc.nLastY, pc.nLastColour, pc.nLastX == nCentre));
        EXPECT_TRUE(HasText(g_pBackBuffer, "Press <ENTER> to continue", 320, 450,
                            makecol(0, 255, 255), true));
        // The text mode is a global shared with other drawing code, so a page has to leave it at 0
        // when it is done.
        EXPECT_EQ(0, g_nTextMode);
    }
}

// The column is made with spaces: "<ARROW KEYS>" is 12 characters plus 9 spaces, "<X>" is 3 plus
// 18, and the continuation lines begin with 21. Each description therefore starts at 70 + 21 * 8 =
// 238, and one space too many or too few moves the letters off the pixels HasText reads.
TEST_F(InstructionsTest, KeyDescriptionsStartInOneColumn)
{
    int nYellow = makecol(255, 255, 0);
    g_nCurPage = 4;
    Pass();
    EXPECT_TRUE(HasText(g_pBackBuffer, "<ARROW KEYS>         Use arrow keys to navigate the planet",
                        70, 170, nYellow, false));
    EXPECT_TRUE(HasText(g_pBackBuffer, "<X>                  Examine the item you're carrying", 70,
                        270, nYellow, false));
    EXPECT_TRUE(HasText(g_pBackBuffer,
                        "                     Or examine the forcefield you're facing", 70, 280,
                        makecol(0, 255, 0), false));
    EXPECT_TRUE(HasText(g_pBackBuffer,
                        "                     <SHIFT+TAB> goes back, <1> to <5> pick one", 70, 240,
                        makecol(0, 255, 0), false));
}

// Once the pad is in use the keys page names its buttons, the map's among
// them, and B closing the menu and the map; it tells of no arrow keys.
TEST_F(InstructionsTest, KeysPageNamesThePadsButtonsToAPadPlayer)
{
    // The layout supplies the button names expected below, such as <LB> and <VIEW>, so it has to
    // be chosen before the page is drawn.
    g_PadLayout = ChoosePadLayout("Microsoft X-Box 360 pad 0", 11);
    g_bPadInput = -1;
    ExpectKeysPage({{170, 0, "<D-PAD/STICK>        Navigate the planet"},
                    {190, 0, "<B>                  Pick up objects you are facing"},
                    {200, 1, "                     Or close the menu and the map"},
                    {230, 0, "<LB>/<RB>            Select one of your five pockets"},
                    {240, 1, "                     Back and forward through them"},
                    {280, 1, "                     Or examine the forcefield you're facing"},
                    {340, 0, "<VIEW>               Show the map of what the droid has seen"},
                    {360, 0, "<RS>                 Show or hide the floor grid"},
                    {300, 0, "During the game, pressing <MENU> will bring up the menu."}});
    // Clears the flag for later tests. The page is not drawn again, so the next check still reads
    // the prompt written while the pad was in use.
    g_bPadInput = 0;
    EXPECT_TRUE(
        HasText(g_pBackBuffer, "Press <A> to continue", 320, 450, makecol(0, 255, 255), true));
}

// After a touch the keys page names the on-screen buttons, the grid's among
// them, says which way the turned d-pad's arrows lead, and tells of no arrow
// keys nor of the keyboard's ways through the pockets.
TEST_F(InstructionsTest, KeysPageNamesTheOnScreenButtonsToATouchPlayer)
{
    // Has to precede the drawing, as the page picks its wording from the kind of input noted last.
    // It is taken back below so that later tests see the keyboard's texts.
    NoteTouchInput(1);
    ExpectKeysPage({{170, 0, "<D-PAD>              Navigate the planet"},
                    {180, 1, "                     Each arrow points where the droid goes"},
                    {230, 0, "<POCKET>             Select one of your five pockets"},
                    {240, 1, "                     Tap <POCKET> again for the next one"},
                    {340, 0, "<MAP>                Show the map of what the droid has seen"},
                    {360, 0, "<GRID>               Show or hide the floor grid"}});
    NoteTouchInput(0);
    // Works like the check in ExpectKeysPage, on the green line at y 240. "Tap <POCKET> again for
    // the next one" has 35 characters and ends before 238 + 280 = 518, while the keyboard's 42
    // characters would run on to x 573.
    EXPECT_FALSE(AnyPixel(g_pBackBuffer, 70 + 8 * 21 + 8 * 35, 240, 639, 247, makecol(0, 255, 0)))
        << "the keyboard's line about the pockets shows through";
}

// A picture box by its page and top left corner, with the cell type and parameter whose animation
// it shows.
struct BoxCase
{
    int nPage;
    int nX, nY;
    int nType, nParam;
};

TEST_F(InstructionsTest, PictureBoxesShowTheCurrentFrames)
{
    const BoxCase cases[] = {{0, 30, 280, CELL_OBJECT, 0},       {0, 150, 280, CELL_OBJECT, 1},
                             {0, 270, 280, CELL_OBJECT, 2},      {0, 390, 280, CELL_OBJECT, 3},
                             {0, 510, 280, CELL_OBJECT, 4},      {1, 20, 120, CELL_FORCEFIELD, 0},
                             {1, 20, 230, CELL_CHIP, 0},         {1, 20, 340, CELL_FUEL, 0},
                             {2, 20, 120, CELL_TELEPORT_PAD, 0}, {2, 20, 230, CELL_TELEPORT_KEY, 0},
                             {3, 20, 120, CELL_REFUEL, 0},       {3, 20, 230, CELL_RETURN, 0}};
    for (const BoxCase& bc : cases)
    {
        SCOPED_TRACE(testing::Message() << "page " << bc.nPage << " box at " << bc.nY);
        g_nCurPage = bc.nPage;
        // The expected frame is asked of the animation because it changes with the timer; a fixed
        // number would hold at some moments only.
        int nFrame = g_pAnim->GetFrame(Convert(bc.nType, bc.nParam));
        // A negative frame names no entry of the data file, so there would be no colour to compare
        // with.
        ASSERT_GE(nFrame, 0);
        Pass();
        // The fixture frame covers 80 x 100 of the 81 x 101 box.
        EXPECT_EQ(FixtureColour(nFrame), Pixel(bc.nX, bc.nY));
        EXPECT_EQ(FixtureColour(nFrame), Pixel(bc.nX + 79, bc.nY + 99));
        // Grey shows where the picture leaves the box uncovered. For the box at (30, 280) the
        // picture ends at (109, 379), the box's last pixel is (110, 380), and (111, 380) and (110,
        // 381) already lie outside it.
        EXPECT_EQ(Grey(), Pixel(bc.nX + 80, bc.nY + 100));
        EXPECT_NE(Grey(), Pixel(bc.nX + 81, bc.nY + 100));
        EXPECT_NE(Grey(), Pixel(bc.nX + 80, bc.nY + 101));
    }
}

// The droid's box has its corner at (20, 120) and the same size as the others: picture up to (99,
// 219), grey at (100, 220). It is compared with one fixed picture and not with an animation frame.
TEST_F(InstructionsTest, FirstPageShowsTheStandingDroid)
{
    Pass();
    EXPECT_EQ(FixtureColour(DAT_DROID_RIGHT), Pixel(20, 120));
    EXPECT_EQ(FixtureColour(DAT_DROID_RIGHT), Pixel(99, 219));
    EXPECT_EQ(Grey(), Pixel(100, 220));
    EXPECT_NE(Grey(), Pixel(19, 120));
}

TEST_F(InstructionsTest, LastPageAndPagesBeyondHaveNoPictures)
{
    // Index 4 is the last page and 5 lies past it. A page number out of range must still draw and
    // return 0, which Pass() checks.
    const int nPages[] = {4, 5};
    for (int nPage : nPages)
    {
        g_nCurPage = nPage;
        Pass();
        EXPECT_FALSE(AnyPixel(g_pBackBuffer, 0, 0, 639, 479, Grey())) << nPage;
    }
}

// Steps g_nTimer itself from 1000 to 1095, 20 passes in all, and reads (60, 170), a point inside
// the forcefield's box, which spans x 20 to 100 and y 120 to 220.
TEST_F(InstructionsTest, PicturesAnimateWhileThePageShows)
{
    g_nCurPage = 1;
    std::set<int> seen;
    for (g_nTimer = 1000; g_nTimer < 1100; g_nTimer += 5)
    {
        int nFrame = g_pAnim->GetFrame(Convert(CELL_FORCEFIELD, 0));
        Pass();
        EXPECT_EQ(FixtureColour(nFrame), Pixel(60, 170));
        seen.insert(Pixel(60, 170));
    }
    // Needed besides the comparison in the loop: an animation stuck on one frame would match its
    // own expected frame each time, but would leave just one colour in the set.
    EXPECT_GT(seen.size(), 1u);
}

TEST_F(InstructionsTest, HeadingSettlesAtTheTop)
{
    for (int i = 0; i < s_nSettlingPasses; i++)
        Pass();
    // The heading is drawn once more on plain black, so that neither the title picture nor the
    // page's text can mix with its glyphs.
    clear_to_color(g_pBackBuffer, makecol(0, 0, 0));
    DoBouncyText();
    EXPECT_TRUE(HasSettledLine(g_pBackBuffer, "HOW TO PLAY", 20));
}

// Through the rules and the main loop's drawing: choosing "HOW TO PLAY"
// again sends the heading flying in anew from the centre; turning a page
// leaves it at rest.
TEST_F(InstructionsTest, ChoosingHowToPlayAgainRestartsTheHeadingsFlight)
{
    // Enter is pressed once each page has been read.
    auto frame = [](int nCmd)
    {
        g_nCurCmd = nCmd;
        // Worked out anew on each call, so that the press stays fresh whatever g_nScreenTick has
        // become after a change of screen or page.
        g_nPressTick = g_nScreenTick + FRESH_PRESS_TICKS;
        // The command is handled before the drawing, so frame(CMD_ENTER) already draws the screen
        // that Enter leads to. The check of the flight's first frame relies on this order.
        Process();
        clear_to_color(g_pBackBuffer, makecol(0, 0, 0));
        DrawFrame();
    };
    // At rest means that each glyph is at its goal and not rotated.
    auto atRest = []
    {
        for (int i = 0; i < g_nEndHere; i++)
            if (g_nCurX[i] != g_nGotoX[i] || g_nCurY[i] != g_nGotoY[i] || g_nCurRotate[i] != 0)
                return false;
        // "HOW TO PLAY" has 3 + 2 + 4 = 9 letters, its spaces not counted. Without this test an
        // empty line would pass as settled, since the loop above would find nothing to reject.
        return g_nEndHere == 9;
    };
    g_enuGameState = GAME_TITLE;
    g_bMenu = -1;
    // Puts the menu on its first entry, so that one step down reaches "HOW TO PLAY".
    g_nMenuPos = 0;
    frame(CMD_DOWN);
    frame(CMD_ENTER);
    ASSERT_EQ(GAME_INSTRUCTIONS, g_enuGameState);
    for (int i = 0; i < s_nSettlingPasses; i++)
        frame(CMD_NONE);
    EXPECT_TRUE(atRest());
    frame(CMD_ENTER);
    EXPECT_EQ(1, g_nCurPage);
    EXPECT_TRUE(atRest()) << "turning a page";
    // Four presses from page 1: three turn to pages 2, 3 and 4, and the last leaves the
    // instructions for the title.
    for (int nPage = 1; nPage < 5; nPage++)
        frame(CMD_ENTER);
    ASSERT_EQ(GAME_TITLE, g_enuGameState);
    ASSERT_TRUE(g_bMenu);
    frame(CMD_DOWN);
    frame(CMD_ENTER);
    ASSERT_EQ(GAME_INSTRUCTIONS, g_enuGameState);
    // One frame into the flight from the centre, still more than a turn out of true.
    ASSERT_EQ(9, g_nEndHere);
    // A heading left at rest would fail all three checks, as its glyphs stand near y 20 with
    // rotation 0. The tolerance of 15 pixels allows for the one step already flown.
    for (int i = 0; i < g_nEndHere; i++)
    {
        EXPECT_NEAR(320, g_nCurX[i], 15) << "glyph " << i;
        EXPECT_NEAR(240, g_nCurY[i], 15) << "glyph " << i;
        EXPECT_GT(g_nCurRotate[i], 300) << "glyph " << i;
    }
}

TEST_F(InstructionsTest, WithoutAFrozenBitmapEveryPassDrawsTheBackground)
{
    // Fetched before noBitmaps exists, because colours made while it lives read as 0.
    int nTitle = FixtureColour(DAT_TITLE);
    NoNewBitmaps noBitmaps;
    for (int nPass = 0; nPass < 3; nPass++)
    {
        Pass();
        // With no copy to reuse, the title has to be drawn directly on each pass. Three passes
        // show that this does not work for the first one alone.
        EXPECT_FALSE(g_pCopy);
        EXPECT_EQ(nTitle, Pixel(5, 5)) << nPass;
    }
}

// The pages come first and without gaps because Show() gets the page index by subtracting PAGE_0:
// PAGE_3 gives 3. A new screen belongs after them.
enum TextScreen
{
    PAGE_0,
    PAGE_1,
    PAGE_2,
    PAGE_3,
    PAGE_4,
    GAME_OVER_SCREEN,
    WIN_SCREEN
};

// The values index the rows of the colour table in ScreenTextTest::Colour, so both must keep the
// same order.
enum TextColour
{
    YELLOW,
    GREEN,
    BLUE
};

// One line of text with the screen, place and colour it must have. Colours are kept as names
// because makecol can be called only once the colour depth is set.
struct ScreenText
{
    TextScreen nScreen;
    int nX; // left end, or CENTRED on x 320
    int nY;
    TextColour nColour;
    const char* szText;
};

// Not a possible left end, so it cannot be mistaken for a real x.
const int CENTRED = -1;

// Every line the five instruction pages and the two end screens write.
const ScreenText s_ScreenTexts[] = {
    {PAGE_0, 120, 130, YELLOW, "Ruvo the Ulmar, the chosen one, enters the land of Kesh to"},
    {PAGE_0, 120, 140, YELLOW, "participate in the final challenge.  The aim is simple,"},
    {PAGE_0, 120, 150, YELLOW, "the quest is long"},
    {PAGE_0, 120, 160, YELLOW, "The Ulmar require a new leader, so a test has been devised"},
    {PAGE_0, 120, 170, YELLOW, "which is presented here.  You will require wits, speed,"},
    {PAGE_0, 120, 180, YELLOW, "cunning and logic to be worthy of the Ulmar leader."},
    {PAGE_0, 120, 190, YELLOW, "To complete the test, deposit all 24 objects into the"},
    {PAGE_0, 120, 200, YELLOW, "central computer.  This will require a knowledge of the"},
    {PAGE_0, 120, 210, YELLOW, "planet and certain areas are only accessible via the"},
    {PAGE_0, 120, 220, YELLOW, "teleportation network"},
    {PAGE_0, CENTRED, 245, GREEN, "These are a selection of objects you must collect"},
    {PAGE_0, CENTRED, 255, GREEN, "and deposit into the central computer"},
    {PAGE_1, 120, 170, YELLOW, "Forcefields prohibit access to areas of the planet"},
    {PAGE_1, 120, 280, YELLOW, "By depositing chips into the central computer, each"},
    {PAGE_1, 120, 290, YELLOW, "chip will disable designated forcefields around the planet"},
    {PAGE_1, 120, 380, YELLOW, "Collect and use fuel cells to maintain life support systems"},
    {PAGE_2, 120, 170, YELLOW, "Teleporters allow you access to areas of the planet via"},
    {PAGE_2, 120, 180, YELLOW, "the teleportation network"},
    {PAGE_2, 120, 190, YELLOW, "HINT: Ensure your way home!"},
    {PAGE_2, 120, 260, YELLOW, "Teleportation keys are assigned to designated pads of"},
    {PAGE_2, 120, 270, YELLOW, "the teleportation network.  To use, face a teleport pad"},
    {PAGE_2, 120, 280, YELLOW, "while holding a key and use it.  You will then be teleported"},
    {PAGE_2, 120, 290, YELLOW, "to the key's designated teleport pad"},
    {PAGE_3, 120, 160, YELLOW, "Special object.  Refuel at base allows you to replenish your"},
    {PAGE_3, 120, 170, YELLOW, "life support systems while facing the central computer."},
    {PAGE_3, 120, 180, YELLOW, "Collect this object and keep hold of it incase you cannot"},
    {PAGE_3, 120, 190, YELLOW, "find fuel near by"},
    {PAGE_3, 120, 260, YELLOW, "Special object.  Return to base will ensure your safe return"},
    {PAGE_3, 120, 270, YELLOW, "to the central computer.  Keep hold of this during later"},
    {PAGE_3, 120, 280, YELLOW, "exploration of the planet to allow you to bring back"},
    {PAGE_3, 120, 290, YELLOW, "objects for deposit"},
    {PAGE_4, CENTRED, 140, BLUE, "Keys to use during the game"},
    {PAGE_4, 70, 170, YELLOW, "<ARROW KEYS>         Use arrow keys to navigate the planet"},
    {PAGE_4, 70, 190, YELLOW, "<SPACE>              Pick up objects you are facing"},
    {PAGE_4, 70, 210, YELLOW, "<BACKSPACE>          Drop the currently selected object"},
    {PAGE_4, 70, 230, YELLOW, "<TAB>                Select one of your five pockets"},
    {PAGE_4, 70, 250, YELLOW, "<ENTER>              Use the object currently selected"},
    {PAGE_4, 70, 270, YELLOW, "<X>                  Examine the item you're carrying"},
    {PAGE_4, 70, 280, GREEN, "                     Or examine the forcefield you're facing"},
    {PAGE_4, 70, 340, YELLOW, "<M>                  Show the map of what the droid has seen"},
    {PAGE_4, 70, 360, YELLOW, "<G>                  Show or hide the floor grid"},
    {PAGE_4, 70, 300, YELLOW, "During the game, pressing <ESC> will bring up the menu."},
    {PAGE_4, 70, 310, YELLOW, "Here you have the choice of saving your game, or loading"},
    {PAGE_4, 70, 320, YELLOW, "a previously saved game."},
    {GAME_OVER_SCREEN, CENTRED, 300, YELLOW, "Your life support systems have failed"},
    {GAME_OVER_SCREEN, CENTRED, 310, YELLOW, "Better luck next time"},
    {GAME_OVER_SCREEN, CENTRED, 440, YELLOW, "Press <ENTER> to continue"},
    {WIN_SCREEN, CENTRED, 300, YELLOW, "*** Congratulations!!! ***"},
    {WIN_SCREEN, CENTRED, 320, YELLOW, "You've successfully completed the test"},
    {WIN_SCREEN, CENTRED, 330, YELLOW, "The Ulmar are very pleased and have rewarded you"},
    {WIN_SCREEN, CENTRED, 340, YELLOW, "Now you will take your place as leader"},
    {WIN_SCREEN, CENTRED, 360, YELLOW, "Enjoy the fruits of leadership for now, but you will"},
    {WIN_SCREEN, CENTRED, 370, YELLOW, "soon be faced with new and more challenging tasks..."},
    {WIN_SCREEN, CENTRED, 440, YELLOW, "Press <ENTER> to continue"},
};

class ScreenTextTest : public ScreenTest
{
  protected:
    // The first frame of a screen, drawn into a black back buffer.
    static void Show(TextScreen nScreen)
    {
        clear_to_color(g_pBackBuffer, makecol(0, 0, 0));
        if (nScreen == GAME_OVER_SCREEN || nScreen == WIN_SCREEN)
        {
            g_enuGameState = nScreen == GAME_OVER_SCREEN ? GAME_OVER : GAME_WON;
            // Zero makes the end screen build its frozen background anew. Otherwise the one kept
            // from the previous screen would be shown.
            g_bEndGame = 0;
            EXPECT_EQ(0, nScreen == GAME_OVER_SCREEN ? ShowEndGame() : ShowWin());
            return;
        }
        g_enuGameState = GAME_INSTRUCTIONS;
        g_bInstructionsShown = 0;
        g_nCurPage = nScreen - PAGE_0;
        EXPECT_EQ(0, ShowInstructions());
    }
    static int Colour(TextColour nColour)
    {
        // Rows in the order of TextColour; GREEN is 1 and picks {0, 255, 0}.
        const int nRgb[][3] = {{255, 255, 0}, {0, 255, 0}, {0, 0, 255}};
        return makecol(nRgb[nColour][0], nRgb[nColour][1], nRgb[nColour][2]);
    }
};

// Draws the whole screen again for each line of the table, so a line is found on a first frame and
// never among the remains of another screen.
TEST_F(ScreenTextTest, EveryLineStandsAtItsPlaceInItsColour)
{
    for (const ScreenText& st : s_ScreenTexts)
    {
        Show(st.nScreen);
        bool bCentred = st.nX == CENTRED;
        EXPECT_TRUE(HasText(g_pBackBuffer, st.szText, bCentred ? 320 : st.nX, st.nY,
                            Colour(st.nColour), bCentred))
            << "screen " << st.nScreen << ": \"" << st.szText << "\"";
    }
    // The last instruction page in the table leaves 4 here, which would otherwise carry over to
    // later tests.
    g_nCurPage = 0;
}

class CreditsTest : public ScreenTest
{
};

TEST_F(CreditsTest, LinesStandOverTheFadedTitleUnderAFullLogo)
{
    int nYellow = makecol(255, 255, 0), nMagenta = makecol(255, 0, 255);
    int nLogo = FixtureColour(DAT_LOGO);
    g_enuGameState = GAME_CREDITS;
    // ShowCredits() is called on top of a title and fade drawn by the test, in this order. The
    // logo it adds is not darkened because it comes after the fade.
    ShowTitle(NULL);
    ShowFade();
    EXPECT_EQ(0, ShowCredits());
    EXPECT_EQ(nLogo, getpixel(g_pBackBuffer, 280, 30));
    // The fixture logo spans x 280 to 359 and y 30 to 129, centred on x 320. One pixel further
    // left, at 279, the faded title must show.
    EXPECT_EQ(nLogo, getpixel(g_pBackBuffer, 359, 129));
    EXPECT_TRUE(IsFadedOver(getpixel(g_pBackBuffer, 279, 30), FixtureColour(DAT_TITLE)));
    EXPECT_TRUE(HasText(g_pBackBuffer, g_szCredit, 320, 140, makecol(255, 0, 0), true));
    EXPECT_TRUE(HasText(g_pBackBuffer, "Thanks goes to the following people", 320, 230,
                        makecol(0, 255, 255), true));
    // allegro_id holds the name and version of the library in use, so the expected line is put
    // together at run time.
    std::string szLibrary = std::string("The Allegro developers for ") + allegro_id;
    EXPECT_TRUE(HasText(g_pBackBuffer, szLibrary.c_str(), 320, 260, nYellow, true));
    EXPECT_TRUE(HasText(g_pBackBuffer, "And lastly but not least...", 320, 320, nMagenta, true));
    // Looks for any magenta pixel in the 8 rows of that line, without tying the test to its
    // wording.
    EXPECT_TRUE(AnyPixel(g_pBackBuffer, 0, 330, 639, 337, nMagenta)) << "the dedication";
    EXPECT_TRUE(HasText(g_pBackBuffer, "Press <ENTER> to continue", 320, 420, nYellow, true));
    EXPECT_EQ(0, g_nTextMode);
}

// What differs between the two end screens, so that each test can run the same checks on both.
struct EndCase
{
    int nState;
    // The drawing function of this screen, which returns 0 while the screen stays up.
    int (*pfnShow)();
    const char* szHeading;
    const char* szFirst; // first line, at y 300
    const char* szLast;  // last line but the prompt, and its y
    int nLastY;
};

const EndCase s_EndCases[] = {{GAME_OVER, ShowEndGame, "GAME OVER",
                               "Your life support systems have failed", "Better luck next time",
                               310},
                              {GAME_WON, ShowWin, "WELL DONE", "*** Congratulations!!! ***",
                               "soon be faced with new and more challenging tasks...", 370}};

class EndScreenTest : public ScreenTest
{
  protected:
    // Sets neither g_enuGameState nor g_bEndGame: a test sets them once, then repeats passes over
    // the same frozen background.
    void Pass(const EndCase& ec)
    {
        clear_to_color(g_pBackBuffer, makecol(0, 0, 0));
        EXPECT_EQ(0, ec.pfnShow());
    }
};

TEST_F(EndScreenTest, FrozenFadedPlayfieldIsBuiltOncePerGame)
{
    for (const EndCase& ec : s_EndCases)
    {
        SCOPED_TRACE(ec.szHeading);
        g_enuGameState = ec.nState;
        // What the lost game looked like, faded.
        clear_to_color(g_pBackBuffer, makecol(0, 0, 0));
        // The expected picture is made by hand from the same steps, playfield first and fade over
        // it, for the end screen's own background to be compared with.
        Compile();
        ShowFade();
        // Kept in a separate bitmap, since Pass() clears the back buffer.
        BITMAP* pExpected = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
        blit(g_pBackBuffer, pExpected, 0, 0, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);

        g_bEndGame = 0;
        Pass(ec);
        EXPECT_EQ(-1, g_bEndGame);
        ASSERT_TRUE(g_pCopy);
        // Points clear of the logo, the texts and the prompt, which would hide the background. (5,
        // 5) lies outside the fade and the others inside it.
        const int nProbes[][2] = {{5, 5}, {20, 20}, {600, 460}, {100, 200}, {320, 470}};
        for (const auto& probe : nProbes)
            EXPECT_EQ(getpixel(pExpected, probe[0], probe[1]),
                      getpixel(g_pBackBuffer, probe[0], probe[1]))
                << probe[0] << ", " << probe[1];
        destroy_bitmap(pExpected);

        int nMarker = makecol(1, 2, 3);
        // As on the instructions, the marker survives the second pass only if the copy is reused
        // and not rebuilt.
        putpixel(g_pCopy, 1, 1, nMarker);
        Pass(ec);
        EXPECT_EQ(nMarker, getpixel(g_pBackBuffer, 1, 1));
    }
}

TEST_F(EndScreenTest, LogoHeadingAndTextsShow)
{
    int nYellow = makecol(255, 255, 0);
    for (const EndCase& ec : s_EndCases)
    {
        SCOPED_TRACE(ec.szHeading);
        g_enuGameState = ec.nState;
        g_bEndGame = 0;
        // The first pass builds the background; the rest move the heading on until it stands still
        // at y 180.
        for (int i = 0; i < s_nSettlingPasses; i++)
            Pass(ec);
        EXPECT_EQ(FixtureColour(DAT_LOGO), getpixel(g_pBackBuffer, 280, 30));
        EXPECT_TRUE(HasText(g_pBackBuffer, ec.szFirst, 320, 300, nYellow, true));
        EXPECT_TRUE(HasText(g_pBackBuffer, ec.szLast, 320, ec.nLastY, nYellow, true));
        EXPECT_TRUE(HasText(g_pBackBuffer, "Press <ENTER> to continue", 320, 440, nYellow, true));
        EXPECT_TRUE(HasSettledLine(g_pBackBuffer, ec.szHeading, 180));
    }
}

// Examine asked for in the frame that took the last fuel unit: the end
// screen keeps its heading, and no message starts over it.
TEST_F(EndScreenTest, APocketActionOfTheLastFrameLeavesTheHeading)
{
    const int END_HEADING_Y = 180;
    ASSERT_TRUE(StartGame(ONE_OBJECT_LEVEL));
    // Gives the examine command an object to act on; with empty pockets the test could pass
    // without trying anything.
    SetPocket(CELL_FUEL, 0, 0);
    g_nFuel = 1;
    // One unit of fuel is left and FUEL_TICKS pass, so the fuel runs out in the very frame that
    // carries the examine command.
    RunFrame(CMD_EXAMINE, FUEL_TICKS);
    ASSERT_EQ(GAME_OVER, g_enuGameState);
    for (int i = 0; i < s_nSettlingPasses; i++)
    {
        DrawFrame();
        RunFrame();
    }
    // One more drawing after the last RunFrame(), so that the lines and pixels checked below
    // belong to the same state.
    DrawFrame();
    // Compares the whole list of lines, so an extra line beside the heading fails as well as a
    // missing heading.
    EXPECT_EQ(Message({{"GAME OVER", END_HEADING_Y}}), ShownLines());
    EXPECT_EQ(0, g_nExamineTimer);
    EXPECT_TRUE(HasSettledLine(g_pBackBuffer, "GAME OVER", END_HEADING_Y));
}

TEST_F(EndScreenTest, WithoutAFrozenBitmapEveryPassDrawsTheBackground)
{
    // Both colours are made before noBitmaps, as they would read as 0 during its life.
    int nMarker = makecol(200, 200, 200), nLogo = FixtureColour(DAT_LOGO);
    g_enuGameState = GAME_OVER;
    NoNewBitmaps noBitmaps;
    for (int nPass = 0; nPass < 3; nPass++)
    {
        SCOPED_TRACE(nPass);
        // Filled with a colour other than black, so that a pixel the screen leaves alone can be
        // told from one it draws.
        clear_to_color(g_pBackBuffer, nMarker);
        ShowEndGame();
        EXPECT_FALSE(g_pCopy);
        EXPECT_NE(nMarker, getpixel(g_pBackBuffer, 20, 20)) << "the fade is drawn";
        // The fade stops short of the edge, so (5, 5) keeps the marker while (20, 20) loses it.
        EXPECT_EQ(nMarker, getpixel(g_pBackBuffer, 5, 5));
        EXPECT_EQ(nLogo, getpixel(g_pBackBuffer, 280, 30));
    }
}

} // namespace
