// touch_test.cpp -- the touch screen's part in the game: the prompts naming
// the on-screen buttons after a touch, and the key a tap on the picture
// presses on each screen, a tap on a menu entry choosing it.
#include "bootlog.h"
#include "bouncy.h"
#include "common.h"
#include "controls.h"
#include "game.h"
#include "headless.h"
#include "keyfeed.h"
#include "map.h"
#include "menu.h"
#include "pad.h"
#include "ruleharness.h"
#include "rules.h"
#include "state.h"
#include "touch.h"

#include <allegro.h>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace
{

class TouchWordsTest : public testing::Test
{
  protected:
    void TearDown() override
    {
        g_bPadInput = 0;
        g_bTouchInput = 0;
    }
};

TEST_F(TouchWordsTest, AfterATouchThePromptsNameTheOnScreenButtons)
{
    const std::vector<std::pair<const char*, const char*>> texts = {
        {"Press <ESC> for menu", "Tap <MENU> for menu"},
        {"Press <ENTER> to continue", "Tap <USE> to continue"},
        {"PRESS <M> FOR THE MAP, <G> FOR THE FLOOR GRID",
         "TAP <MAP> FOR THE MAP, <GRID> FOR THE FLOOR GRID"},
        {"During the game, pressing <ESC> will bring up the menu.",
         "During the game, tapping <MENU> will bring up the menu."},
        {"<ARROW KEYS>", "<D-PAD>"},
        {"<SPACE>", "<PICK UP>"},
        {"<BACKSPACE>", "<DROP>"},
        {"<X>", "<EXAMINE>"},
        {"<TAB>", "<POCKET>"},
        {"<G>", "<GRID>"},
        {"<S>", "<MUSIC>"},
        // Only a verb before a key changes, and a key's brackets must close.
        {"Press any key to proceed", "Press any key to proceed"},
        {"Pressure <ESC", "Pressure <ESC"},
        {"text without keys", "text without keys"}};
    NoteTouchInput(1);
    for (const auto& text : texts)
        EXPECT_STREQ(text.second, ShownKeys(text.first)) << text.first;
}

// The last kind of input names the keys: a touch after the pad, the pad
// after a touch, the keyboard after either.
TEST_F(TouchWordsTest, TheLastInputNamesTheKeys)
{
    g_PadLayout = ChoosePadLayout("Microsoft X-Box 360 pad", 11);
    const char* szText = "Press <ESC> for menu";
    g_bPadInput = -1;
    NoteTouchInput(1);
    EXPECT_STREQ("Tap <MENU> for menu", ShownKeys(szText));
    g_bPadInput = -1; // a button pressed
    EXPECT_STREQ("Press <START> for menu", ShownKeys(szText));
    g_bPadInput = 0; // a key pressed on the page
    NoteTouchInput(0);
    EXPECT_STREQ(szText, ShownKeys(szText));
}

// The keys page's column is 21 characters wide, padding included.
TEST_F(TouchWordsTest, ButtonWordsFitTheKeysColumn)
{
    NoteTouchInput(1);
    for (const char* szKey :
         {"<ARROW KEYS>", "<SPACE>", "<BACKSPACE>", "<TAB>", "<ENTER>", "<X>", "<M>", "<G>", "<S>"})
        EXPECT_LT(strlen(ShownKeys(szKey)), 21u) << szKey;
}

struct TapCase
{
    const char* szName;
    int bInitialised;
    int nState;
    int bMenu;
    int bMap;
    int nY;
    int nKey;
    int nMenuPos; // the entry selected afterwards
};

void PrintTo(const TapCase& c, std::ostream* pOut)
{
    *pOut << c.szName;
}

class TapTest : public testing::TestWithParam<TapCase>
{
  protected:
    // Past the boot log, with the four lines of a menu placed.
    void SetUp() override
    {
        g_bInitialised = -1;
        ResetBouncyText();
        for (int nY : {130, 215, 300, 385})
            PlaceBouncyText("ENTRY", SCREEN_WIDTH / 2, nY, ALIGN_CENTRE);
    }
    void TearDown() override
    {
        ResetBouncyText();
        g_bInitialised = 0;
        g_enuGameState = GAME_TITLE;
        g_bMenu = 0;
        g_bMap = 0;
        g_nMenuPos = 0;
    }
};

// Menu rows, 85 pixels each, from 10 above each entry's letters: 120, 205, 290, 375, 460.
const TapCase s_TapCases[] = {{"boot log", 0, GAME_TITLE, 0, 0, 240, KEY_ENTER, 0},
                              {"title", -1, GAME_TITLE, 0, 0, 240, KEY_ESC, 0},
                              {"credits", -1, GAME_CREDITS, 0, 0, 10, KEY_ENTER, 0},
                              {"instructions", -1, GAME_INSTRUCTIONS, 0, 0, 470, KEY_ENTER, 0},
                              {"game over", -1, GAME_OVER, 0, 0, 240, KEY_ENTER, 0},
                              {"won", -1, GAME_WON, 0, 0, 240, KEY_ENTER, 0},
                              {"play", -1, GAME_PLAYING, 0, 0, 240, 0, 0},
                              {"open map", -1, GAME_PLAYING, 0, -1, 240, KEY_M, 0},
                              {"logo above the menu", -1, GAME_TITLE, -1, 0, 119, 0, 1},
                              {"first entry's row", -1, GAME_TITLE, -1, 0, 120, KEY_ENTER, 0},
                              {"first entry's last row", -1, GAME_TITLE, -1, 0, 204, KEY_ENTER, 0},
                              {"second entry", -1, GAME_PLAYING, -1, 0, 205, KEY_ENTER, 1},
                              {"third entry", -1, GAME_TITLE, -1, 0, 330, KEY_ENTER, 2},
                              {"last entry's last row", -1, GAME_PLAYING, -1, 0, 459, KEY_ENTER, 3},
                              {"below the menu", -1, GAME_PLAYING, -1, 0, 460, 0, 1}};

TEST_P(TapTest, PressesTheKeyOfTheScreen)
{
    const TapCase& c = GetParam();
    g_bInitialised = c.bInitialised;
    g_enuGameState = c.nState;
    g_bMenu = c.bMenu;
    g_bMap = c.bMap;
    g_nMenuPos = 1;
    PlaceCursors(1);
    EXPECT_EQ(c.nKey, TapPicture(SCREEN_WIDTH / 2, c.nY));
    if (c.bMenu)
    {
        EXPECT_EQ(c.nMenuPos, g_nMenuPos);
        EXPECT_EQ(c.nMenuPos, g_nCursorLine);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TapTest, testing::ValuesIn(s_TapCases));

// The Enter a tap on an entry returns chooses that entry, not the one the
// cursor stood on.
TEST_F(TapTest, TheEnterOfATapChoosesTheEntryTapped)
{
    g_enuGameState = GAME_TITLE;
    g_bMenu = -1;
    ASSERT_EQ(KEY_ENTER, TapPicture(SCREEN_WIDTH / 2, 300));
    g_nCurCmd = CMD_ENTER;
    Process();
    EXPECT_EQ(GAME_CREDITS, g_enuGameState);
    EXPECT_FALSE(g_bMenu);
}

// In play, a tap on a pocket's box in the panel presses that pocket's number
// key; the gaps between boxes, the playfield above, a panel slid away, and
// the open menu and map take no pocket. Boxes: x 5 + 90k to 85 + 90k, y 370
// to 470 below the panel's offset.
TEST_F(TapTest, APocketsBoxPressesItsNumberKey)
{
    const struct
    {
        const char* szName;
        int bMenu, bMap, nStatPos, nX, nY, nKey;
    } cases[] = {{"first pocket", 0, 0, 0, 45, 420, KEY_1},
                 {"first pocket's top left corner", 0, 0, 0, 5, 370, KEY_1},
                 {"third pocket", 0, 0, 0, 225, 400, KEY_3},
                 {"fifth pocket's bottom right corner", 0, 0, 0, 445, 470, KEY_5},
                 {"left of the first", 0, 0, 0, 4, 420, 0},
                 {"between the second and third", 0, 0, 0, 180, 420, 0},
                 {"the fuel gauge", 0, 0, 0, 470, 420, 0},
                 {"above the panel", 0, 0, 0, 45, 369, 0},
                 {"below the boxes", 0, 0, 0, 45, 471, 0},
                 {"panel sliding in", 0, 0, 60, 45, 440, KEY_1},
                 {"where the panel slid away from", 0, 0, 120, 45, 420, 0},
                 {"over the open menu", -1, 0, 0, 45, 470, 0},
                 {"over the open map", 0, -1, 0, 45, 420, KEY_M}};
    g_enuGameState = GAME_PLAYING;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.szName);
        g_bMenu = c.bMenu;
        g_bMap = c.bMap;
        g_nStatPos = c.nStatPos;
        EXPECT_EQ(c.nKey, TapPicture(c.nX, c.nY));
    }
    g_nStatPos = 0;
}

class PocketTapTest : public RulesTest
{
};

// The key the page presses for a tap on the third pocket selects it, as 3
// on a keyboard does.
TEST_F(PocketTapTest, ATapOnThePanelsThirdPocketSelectsIt)
{
    KeyFeed feed;
    ASSERT_TRUE(StartGame(ONE_OBJECT_LEVEL));
    ASSERT_EQ(0, g_nPocket);
    g_nStatPos = 0; // the panel slid in
    int nKey = TapPicture(225, 420);
    g_TestKeys.push_back(BufferedPress(nKey));
    RunInputFrame();
    EXPECT_EQ(2, g_nPocket);
    EXPECT_TRUE(g_TestKeys.empty());
}

} // namespace
