// presses_test.cpp -- the screens that Enter leaves take only a fresh press:
// a key, a pad button or a tap already down when the screen appeared, and
// any press in its first second, leave it on screen. Played through the main
// loop's input stage and the rules, on the library's clock.
#include "common.h"
#include "controls.h"
#include "game.h"
#include "headless.h"
#include "keyfeed.h"
#include "menu.h"
#include "pad.h"
#include "padseam.h"
#include "presses.h"
#include "ruleharness.h"
#include "rules.h"
#include "screens.h"
#include "state.h"
#include "taps.h"
#include "touch.h"

#include <allegro.h>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace
{

#define RELEASED 0x80        // a key going up, as the keyboard tells it
#define PAD_LOOK_TICKS 140   // the pad's look for a pad plugged in or pulled out
#define HELD_TICKS 140       // a player holding on for two seconds
#define XBOX_A 0             // the stand-in pad's A, which stands for Enter
#define PICTURE_MIDDLE_Y 240 // a tap in the middle of the picture

enum Input
{
    INPUT_KEY, // Enter on the keyboard, repeating while held
    INPUT_PAD, // A on the pad
    INPUT_TAP  // USE held on the touch screen, then taps on the picture
};

const char* const INPUT_NAMES[] = {"key", "pad", "tap"};

class FreshPressTest : public RulesTest, public testing::WithParamInterface<int>
{
  protected:
    void SetUp() override
    {
        m_pFeed.reset(new KeyFeed);
        NoteKeyChange(KEY_ENTER | RELEASED);
        m_bPadOff = g_bPadOff;
        g_bPadOff = GetParam() == INPUT_PAD ? 0 : -1;
        g_bMenu = 0;
    }
    void TearDown() override
    {
        if (m_pPad)
        {
            m_pPad.reset();
            RunInputFrame(PAD_LOOK_TICKS); // the game notices the pad gone
            TakePadLost();
        }
        g_bPadOff = m_bPadOff;
        g_bPadInput = 0;
        g_bTouchInput = 0;
        m_pFeed.reset();
        RulesTest::TearDown();
    }

    // A game on the one-object level, with the pad plugged in for the pad's case.
    bool Start()
    {
        if (!StartGame(ONE_OBJECT_LEVEL))
            return false;
        if (GetParam() == INPUT_PAD)
        {
            m_pPad.reset(new StandInPad);
            for (int i = 0; i < 3 && !IsPadInUse(); i++)
                RunInputFrame(PAD_LOOK_TICKS);
        }
        g_nFuel = FUEL_FULL;
        return GetParam() != INPUT_PAD || IsPadInUse();
    }

    // The player puts the key, button or finger down: in play the touch
    // screen's USE, on a screen a tap on the picture, whose key the page presses.
    void Down()
    {
        if (GetParam() == INPUT_PAD)
        {
            m_pPad->SetButton(XBOX_A, true);
            return;
        }
        int nKey = KEY_ENTER;
        if (GetParam() == INPUT_TAP && g_enuGameState != GAME_PLAYING)
            nKey = TapPicture(SCREEN_WIDTH / 2, PICTURE_MIDDLE_Y);
        ASSERT_EQ(KEY_ENTER, nKey);
        NoteKeyChange(nKey);
        g_TestKeys.push_back(BufferedPress(nKey));
    }

    void Up()
    {
        if (GetParam() == INPUT_PAD)
            m_pPad->SetButton(XBOX_A, false);
        else
            NoteKeyChange(KEY_ENTER | RELEASED);
    }

    // One pass with the input held: a held key repeats into the buffer.
    void HeldPass()
    {
        if (GetParam() == INPUT_KEY)
        {
            NoteKeyChange(KEY_ENTER);
            g_TestKeys.push_back(BufferedPress(KEY_ENTER));
        }
        RunInputFrame();
    }

    // A press nTicks after the previous pass, let go again.
    void PressAfter(int nTicks)
    {
        RunInputFrame(nTicks);
        Down();
        RunInputFrame();
        Up();
        RunInputFrame();
    }

    // Runs one-tick passes until the fuel has run out.
    void RunOutOfFuel(bool bHeld)
    {
        g_nFuel = 1;
        for (int i = 0; i < FUEL_TICKS + 1 && g_enuGameState == GAME_PLAYING; i++)
            bHeld ? HeldPass() : (void)RunInputFrame();
    }

    std::unique_ptr<KeyFeed> m_pFeed;
    std::unique_ptr<StandInPad> m_pPad;
    int m_bPadOff = 0;
};

// The player taps USE, or holds Enter or A, as the fuel runs out: the held
// press keeps GAME OVER on screen however long it stays down; a new press
// then leaves it.
TEST_P(FreshPressTest, APressHeldAsTheGameEndsLeavesGameOverOnScreen)
{
    SCOPED_TRACE(INPUT_NAMES[GetParam()]);
    ASSERT_TRUE(Start());
    Down();
    RunInputFrame();
    RunOutOfFuel(true);
    ASSERT_EQ(GAME_OVER, g_enuGameState);
    for (int i = 0; i < HELD_TICKS; i++)
        HeldPass();
    EXPECT_EQ(GAME_OVER, g_enuGameState);
    Up();
    RunInputFrame();
    EXPECT_EQ(GAME_OVER, g_enuGameState);
    PressAfter(1);
    EXPECT_EQ(GAME_TITLE, g_enuGameState);
    EXPECT_TRUE(g_bMenu);
}

// A press in the screen's first second is lost; one a second after the
// screen appeared leaves it.
TEST_P(FreshPressTest, GameOverIgnoresAPressInItsFirstSecond)
{
    SCOPED_TRACE(INPUT_NAMES[GetParam()]);
    ASSERT_TRUE(Start());
    RunOutOfFuel(false);
    ASSERT_EQ(GAME_OVER, g_enuGameState);
    int nShown = g_nTimer;
    PressAfter(FRESH_PRESS_TICKS / 2);
    EXPECT_EQ(GAME_OVER, g_enuGameState);
    PressAfter(nShown + FRESH_PRESS_TICKS - g_nTimer);
    EXPECT_EQ(GAME_TITLE, g_enuGameState);
}

INSTANTIATE_TEST_SUITE_P(Inputs, FreshPressTest, testing::Values(INPUT_KEY, INPUT_PAD, INPUT_TAP));

// Every screen that Enter leaves, reached through the rules: Enter in its
// first second does nothing, Enter a second after it appeared leaves it.
struct ScreenCase
{
    const char* szName;
    void (*pReach)(); // from play with the menu closed
    int nState;       // the screen reached
    int nPage;        // its page
    int nLeftFor;     // the state Enter leads to
    int nPageAfter;
};

void PrintTo(const ScreenCase& c, std::ostream* pOut)
{
    *pOut << c.szName;
}

void ChooseFromTitleMenu(int nEntry)
{
    g_enuGameState = GAME_TITLE;
    g_bMenu = -1;
    g_nMenuPos = nEntry;
    RunFrame(CMD_ENTER);
}

const ScreenCase s_Screens[] = {
    {"credits", [] { ChooseFromTitleMenu(2); }, GAME_CREDITS, 0, GAME_TITLE, 0},
    {"first instructions page", [] { ChooseFromTitleMenu(1); }, GAME_INSTRUCTIONS, 0,
     GAME_INSTRUCTIONS, 1},
    {"a turned page",
     []
     {
         ChooseFromTitleMenu(1);
         RunFrame(CMD_ENTER, FRESH_PRESS_TICKS);
     },
     GAME_INSTRUCTIONS, 1, GAME_INSTRUCTIONS, 2},
    {"win",
     []
     {
         SetPocket(CELL_OBJECT, 0, 0);
         g_nPocket = 0;
         g_nDroidDir = DIR_LEFT; // the computer
         RunFrame(CMD_ENTER);
     },
     GAME_WON, 0, GAME_TITLE, 0},
    {"game over",
     []
     {
         g_nFuel = 1;
         RunFrame(CMD_NONE, FUEL_TICKS);
     },
     GAME_OVER, 0, GAME_TITLE, 0}};

class ScreenPressTest : public RulesTest, public testing::WithParamInterface<ScreenCase>
{
};

TEST_P(ScreenPressTest, EnterLeavesOnlyOnceTheScreenHasBeenSeen)
{
    const ScreenCase& c = GetParam();
    SCOPED_TRACE(c.szName);
    ASSERT_TRUE(StartGame(ONE_OBJECT_LEVEL));
    g_nCurPage = 0;
    c.pReach();
    ASSERT_EQ(c.nState, g_enuGameState);
    ASSERT_EQ(c.nPage, g_nCurPage);
    RunFrame(CMD_ENTER, 1);
    RunFrame(CMD_ENTER, FRESH_PRESS_TICKS - 2);
    EXPECT_EQ(c.nState, g_enuGameState);
    EXPECT_EQ(c.nPage, g_nCurPage);
    RunFrame(CMD_ENTER, 1);
    EXPECT_EQ(c.nLeftFor, g_enuGameState);
    EXPECT_EQ(c.nPageAfter, g_nCurPage);
    g_nCurPage = 0;
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenPressTest, testing::ValuesIn(s_Screens));

} // namespace
