// screens_test.cpp -- the title, the menus, the instruction pages, the
// credits, the status panel and both end screens, reached with real key
// presses in a level of one object beside the computer, drawn with solid
// fixture pictures so that settled words and pictures can be read back.
#include "bouncyline.h"
#include "harness.h"
#include "headless.h"
#include "levelsrc.h"

#include <allegro.h>
#include <cstring>
#include <gtest/gtest.h>

namespace
{

// Drives the game from screen to screen with key presses and reads the result back from
// screenshots. Before each test the fixture compiles a small level, writes it as the game's data
// file, starts a game on it and gets past the intro. A test then presses a key, waits until the
// expected words or pixels show, and only then goes on, since a key sent too early would reach the
// wrong screen. Pictures are solid colours, so a single pixel tells which one lies at a spot.
const int YELLOW = Rgb565(255, 255, 0);
const int GREEN = Rgb565(0, 255, 0);
const int CYAN = Rgb565(0, 255, 255);
const int RED = Rgb565(255, 0, 0);
const int PALE_YELLOW = Rgb565(255, 255, 127);
const int BLACK = Rgb565(0, 0, 0);
const int SETTLE_MILLIS = 10000; // bouncy words come to rest well within this

const char* const TITLE_MENU[] = {"NEW GAME", "HOW TO PLAY", "CREDITS", "QUIT"};
const char* const GAME_MENU[] = {"CONTINUE", "SAVE GAME", "LOAD GAME", "ABANDON"};
// Top of each entry, 85 pixels apart: entry 3 lies at 130 + 3 * 85 = 385. Both menus share these
// rows.
const int MENU_Y[] = {130, 215, 300, 385};

bool HasSettledLine(const Shot& shot, const char* szText, int y)
{
    // Probes one pixel inside each glyph's resting cell: a cell at (100, 130) is read at (130,
    // 162). The colour belongs to that glyph's own picture, so a letter still on its way or a
    // different letter fails the test. A text that yields no cells would pass.
    for (const GlyphCell& cell : BouncyLineCells(szText, y))
        if (shot.At(cell.nX + 30, cell.nY + 32) != FixtureColour(cell.nObject))
            return false;
    return true;
}

// The entries other than the selected first one, around which the cursors swarm.
bool HasSettledMenu(const Shot& shot, const char* const szEntries[])
{
    // Entries 1 to 3 differ between the two menus, so they are enough to tell which menu is open.
    for (int i = 1; i < 4; i++)
        if (!HasSettledLine(shot, szEntries[i], MENU_Y[i]))
            return false;
    return true;
}

// Owns one running game per test. GoogleTest skips the test body when an ASSERT in SetUp fails but
// still calls TearDown, where deleting a null m_pGame does nothing. The game is deleted there,
// before m_Dir is destroyed along with the fixture.
class ScreensScenario : public testing::Test
{
  protected:
    void SetUp() override
    {
        std::vector<unsigned char> level;
        std::string error;
        ASSERT_TRUE(CompileLevel(ONE_OBJECT_LEVEL, level, error)) << error;
        // The data file has to be in the run directory before the Game is constructed on it.
        ASSERT_EQ(0, WriteFixtureData(m_Dir.Path("ruvo.dat"), level, RUVO_DATA_PASSWORD));
        m_pGame = new Game(m_Dir, {"-nosound"});
        ASSERT_TRUE(WaitForKeyPrompt(*m_pGame, "screens-boot"));
        PassIntro();
    }
    void TearDown() override
    {
        delete m_pGame;
    }
    void OpenTitleMenu(const char* szShot)
    {
        PressKey("Escape");
        ASSERT_TRUE(WaitForScreen([](const Shot& s) { return HasSettledMenu(s, TITLE_MENU); },
                                  SETTLE_MILLIS, szShot));
    }
    // Expects the title screen with no menu open. The game counts as started once two pixels of
    // the panel have their full colours and both counters read as for an untouched level: "0/1"
    // for its single object, and "0".
    void StartGame()
    {
        OpenTitleMenu("screens-menu-before-game");
        PressKey("Return");
        ASSERT_TRUE(WaitForScreen(
            [](const Shot& s)
            {
                return s.At(5, 370) == PALE_YELLOW && s.At(95, 370) == RED &&
                       HasText(s, "0/1", 545, 408, GREEN) && HasText(s, "0", 555, 450, GREEN);
            },
            SETTLE_MILLIS, "screens-new-game"));
    }
    RunDir m_Dir{false, false};
    Game* m_pGame = nullptr;
};

TEST_F(ScreensScenario, TitleMenuInstructionsAndCredits)
{
    Shot title = Grab("screens-title");
    EXPECT_TRUE(HasCentredText(title, "Designed and written by the Ruvo team", 130, YELLOW));
    EXPECT_TRUE(HasCentredText(title, "Press <ESC> for menu", 445, YELLOW));
    EXPECT_EQ(FixtureColour(DAT_LOGO), title.At(280, 30));

    OpenTitleMenu("screens-title-menu");
    Shot menu = Grab("screens-title-menu");
    EXPECT_EQ(FixtureColour(DAT_TITLE), menu.At(5, 5)) << "the border stays unfaded";
    EXPECT_NE(FixtureColour(DAT_TITLE), menu.At(20, 470)) << "the title is faded";
    // These eight rows are where the line "Press <ESC> for menu" stood, at y 445, in the title
    // shot above.
    EXPECT_EQ(0, menu.Count(0, 445, 639, 452, YELLOW)) << "no hint under the menu";

    // One step down from "NEW GAME" selects "HOW TO PLAY".
    PressKey("Down");
    PressKey("Return");
    ASSERT_TRUE(WaitForScreen([](const Shot& s) { return HasSettledLine(s, "HOW TO PLAY", 20); },
                              SETTLE_MILLIS, "screens-instructions-1"));
    Shot page; // the last page seen
    for (int nPage = 1; nPage <= 5; nPage++)
    {
        std::string szNumber = "Page " + std::to_string(nPage) + "/5";
        std::string szShot = "screens-instructions-" + std::to_string(nPage);
        EXPECT_TRUE(WaitForScreen(
            [&](const Shot& s)
            {
                // Every shot examined is copied out, so after the loop the variable holds the last
                // shot looked at for page 5, and the checks below need no further grab.
                page = s;
                return HasCentredText(s, szNumber.c_str(), 115, GREEN) &&
                       HasCentredText(s, "Press <ENTER> to continue", 450, CYAN);
            },
            3000, szShot.c_str()))
            << szNumber;
        // Each page is left with the same key, so the pause keeps this Return apart from the one
        // before it. The fifth Return leaves the instructions.
        SleepMillis(FRESH_PRESS_MILLIS);
        PressKey("Return");
    }
    // The keys page spoke of the keys alone: nothing of a pad's lines, and
    // the map by its key.
    const Shot& keys = page;
    EXPECT_TRUE(HasText(keys, "<ARROW KEYS>         Use arrow keys to navigate the planet", 70, 170,
                        YELLOW));
    EXPECT_EQ(0, keys.Count(0, 200, 639, 207, GREEN));
    EXPECT_TRUE(HasText(keys, "<M>                  Show the map of what the droid has seen", 70,
                        340, YELLOW));
    // After the last page the title comes back with the menu open on its first entry.
    ASSERT_TRUE(WaitForScreen([](const Shot& s) { return HasSettledMenu(s, TITLE_MENU); },
                              SETTLE_MILLIS, "screens-after-instructions"));

    // Two steps from the first entry reach "CREDITS"; this count holds only because the menu
    // reopened with its first entry selected.
    PressKey("Down");
    PressKey("Down");
    PressKey("Return");
    // Allegro's own identification string completes the line, so the expected text follows the
    // library in use instead of a version written down here.
    std::string szLibrary = std::string("The Allegro developers for ") + allegro_id;
    EXPECT_TRUE(WaitForScreen(
        [&](const Shot& s)
        {
            return HasCentredText(s, "Designed and written by the Ruvo team", 140, RED) &&
                   HasCentredText(s, "Thanks goes to the following people", 230, CYAN) &&
                   HasCentredText(s, szLibrary.c_str(), 260, YELLOW) &&
                   HasCentredText(s, "Press <ENTER> to continue", 420, YELLOW);
        },
        3000, "screens-credits"));
    SleepMillis(FRESH_PRESS_MILLIS);
    PressKey("Return");
    ASSERT_TRUE(WaitForScreen([](const Shot& s) { return HasSettledMenu(s, TITLE_MENU); },
                              SETTLE_MILLIS, "screens-after-credits"));
    QuitFromTitleMenu(*m_pGame);
}

// The pixel at (95, 370) tracks the panel: pure red in play, neither red nor black under the
// menu's fade. After abandoning, no red may be left in the whole panel area.
TEST_F(ScreensScenario, GameMenuOverThePlayfieldThenGameOver)
{
    StartGame();
    PressKey("Escape");
    ASSERT_TRUE(WaitForScreen([](const Shot& s) { return HasSettledMenu(s, GAME_MENU); },
                              SETTLE_MILLIS, "screens-game-menu"));
    Shot menu = Grab("screens-game-menu");
    // The same spot showed the logo on the title screen; the game menu draws it there too.
    EXPECT_EQ(FixtureColour(DAT_LOGO), menu.At(280, 30));
    EXPECT_NE(RED, menu.At(95, 370)) << "the panel lies under the fade";
    EXPECT_NE(BLACK, menu.At(95, 370));

    PressKey("Up"); // from the first entry to the last, "ABANDON"
    PressKey("Return");
    ASSERT_TRUE(WaitForScreen(
        [](const Shot& s)
        {
            return HasSettledLine(s, "GAME OVER", 180) &&
                   HasCentredText(s, "Your life support systems have failed", 300, YELLOW) &&
                   HasCentredText(s, "Press <ENTER> to continue", 440, YELLOW);
        },
        SETTLE_MILLIS, "screens-game-over"));
    // The panel has slid away below the screen.
    EXPECT_TRUE(WaitForScreen([](const Shot& s) { return s.Count(0, 360, 450, 479, RED) == 0; },
                              3000, "screens-game-over-panel-gone"));
    SleepMillis(FRESH_PRESS_MILLIS);
    PressKey("Return");
    ASSERT_TRUE(WaitForScreen([](const Shot& s) { return HasSettledMenu(s, TITLE_MENU); },
                              SETTLE_MILLIS, "screens-after-game-over"));
    QuitFromTitleMenu(*m_pGame);
}

// A player who switches to another window mid-game finds the game waiting
// in its menu, and carries on with Escape.
TEST_F(ScreensScenario, SwitchingAwayMidGameOpensTheGameMenu)
{
    StartGame();
    FocusAwayFromGame();
    ASSERT_TRUE(WaitForScreen([](const Shot& s) { return HasSettledMenu(s, GAME_MENU); },
                              SETTLE_MILLIS, "screens-switched-away"));
    FocusGame();
    PressKey("Escape");
    // Exact red means the fade is gone, so this proves the menu has closed and not merely that the
    // panel is visible.
    EXPECT_TRUE(WaitForScreen([](const Shot& s) { return s.At(95, 370) == RED; }, SETTLE_MILLIS,
                              "screens-back-in-the-game"))
        << "the panel shows unfaded again";
}

// The level has one object, so a single deposit is also the last. The droid starts between the
// object on its right and the computer on its left, and both block the way: an arrow key only
// turns it, and no walking is needed.
TEST_F(ScreensScenario, DepositingTheLastObjectWins)
{
    StartGame();
    HoldKey("Right", 100); // a new game faces up: turn to the object, which blocks the way
    SleepMillis(200);
    PressKey("space");
    // Waiting for the pocket to fill proves the pick-up worked before the droid turns away;
    // otherwise a missed pick-up would only surface later as a win screen that never comes.
    ASSERT_TRUE(WaitForScreen([](const Shot& s) { return s.At(45, 420) != BLACK; }, 3000,
                              "screens-carrying"))
        << "the object shows in the first pocket";
    HoldKey("Left", 100); // and to the computer
    SleepMillis(200);
    PressKey("Return");
    ASSERT_TRUE(WaitForScreen(
        [](const Shot& s)
        {
            return HasSettledLine(s, "WELL DONE", 180) &&
                   HasCentredText(s, "*** Congratulations!!! ***", 300, YELLOW) &&
                   HasCentredText(s, "Press <ENTER> to continue", 440, YELLOW);
        },
        SETTLE_MILLIS, "screens-won"));
    // The same area that must lose its red on the game-over screen is checked at once here,
    // without waiting for a slide.
    EXPECT_EQ(0, Grab("screens-won").Count(0, 360, 450, 479, RED)) << "no panel on the win screen";
    SleepMillis(FRESH_PRESS_MILLIS);
    PressKey("Return");
    ASSERT_TRUE(WaitForScreen([](const Shot& s) { return HasSettledMenu(s, TITLE_MENU); },
                              SETTLE_MILLIS, "screens-after-win"));
    QuitFromTitleMenu(*m_pGame);
}

} // namespace
