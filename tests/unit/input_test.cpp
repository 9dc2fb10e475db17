// input_test.cpp -- the main loop's input stage: held and tapped arrows and
// one buffered key turned into at most one command, by state, menu and
// movement, fed through the key array, the keyboard's word on keys going down
// and up, and a key buffer of the test's own.
#include "game.h"
#include "keyfeed.h"
#include "loop.h"
#include "pad.h"
#include "ruleharness.h"
#include "state.h"
#include "taps.h"

#include <allegro.h>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

namespace
{

std::deque<int>& s_Buffer = g_TestKeys;

// A press with its character, so that reading the character instead of the
// scancode shows.
int Press(int nScancode, char ch = 0)
{
    return BufferedPress(nScancode, ch);
}

const int UP = Press(KEY_UP), DOWN = Press(KEY_DOWN), LEFT = Press(KEY_LEFT),
          RIGHT = Press(KEY_RIGHT), ESC = Press(KEY_ESC, 27), ENTER = Press(KEY_ENTER, 13),
          SPACE = Press(KEY_SPACE, ' '), BACKSPACE = Press(KEY_BACKSPACE, 8), X = Press(KEY_X, 'x'),
          TAB = Press(KEY_TAB, 9), A = Press(KEY_A, 'a'), ONE = Press(KEY_1, '1'),
          FIVE = Press(KEY_5, '5'), SIX = Press(KEY_6, '6'), BACK_TAB = Press(KEY_PREVIOUS_POCKET);
const int RELEASED = 0x80; // a key going up, as the keyboard tells it
const int ARROWS[] = {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT};

struct InputCase
{
    const char* szName;
    int nState;
    int bMenu;
    int bMoving;
    std::vector<int> held;    // scancodes down in the key array
    std::vector<int> pressed; // the key buffer
    int nCmd;                 // command of the pass
    int bMenuAfter;
    size_t nLeft;                 // keys still buffered afterwards
    std::vector<int> tapped = {}; // arrows that went down and up again before the pass
};

void PrintTo(const InputCase& c, std::ostream* pOut)
{
    *pOut << c.szName;
}

const int P = GAME_PLAYING, T = GAME_TITLE;

const InputCase s_Cases[] = {
    // Held arrows, during play with the menu closed: later tests win.
    {"Up held", P, 0, 0, {KEY_UP}, {}, CMD_UP, 0, 0},
    {"Down held", P, 0, 0, {KEY_DOWN}, {}, CMD_DOWN, 0, 0},
    {"Left held", P, 0, 0, {KEY_LEFT}, {}, CMD_LEFT, 0, 0},
    {"Right held", P, 0, 0, {KEY_RIGHT}, {}, CMD_RIGHT, 0, 0},
    {"Left and Right: Right", P, 0, 0, {KEY_LEFT, KEY_RIGHT}, {}, CMD_RIGHT, 0, 0},
    {"Up and Left: Left", P, 0, 0, {KEY_UP, KEY_LEFT}, {}, CMD_LEFT, 0, 0},
    {"Up and Down: Down", P, 0, 0, {KEY_UP, KEY_DOWN}, {}, CMD_DOWN, 0, 0},
    {"Down and Left: Left", P, 0, 0, {KEY_DOWN, KEY_LEFT}, {}, CMD_LEFT, 0, 0},
    {"Up and Right: Right", P, 0, 0, {KEY_UP, KEY_RIGHT}, {}, CMD_RIGHT, 0, 0},
    {"all four: Right", P, 0, 0, {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT}, {}, CMD_RIGHT, 0, 0},
    {"a held arrow leaves presses buffered", P, 0, 0, {KEY_UP}, {ESC, SPACE}, CMD_UP, 0, 2},
    // Held arrows mean nothing anywhere else.
    {"arrow held on the title", T, 0, 0, {KEY_RIGHT}, {}, CMD_NONE, 0, 0},
    {"arrow held over the game menu", P, -1, 0, {KEY_DOWN}, {}, CMD_NONE, -1, 0},
    {"arrow held on the instructions", GAME_INSTRUCTIONS, 0, 0, {KEY_UP}, {}, CMD_NONE, 0, 0},
    {"arrow held on the game-over screen", GAME_OVER, 0, 0, {KEY_LEFT}, {}, CMD_NONE, 0, 0},
    // Nothing is read while the droid moves; presses wait.
    {"moving: arrow and presses", P, 0, -1, {KEY_UP}, {SPACE, TAB}, CMD_NONE, 0, 2},
    {"moving: a press alone", P, 0, -1, {}, {ESC}, CMD_NONE, 0, 1},
    // One buffered key during play with the menu closed; the rest are thrown away.
    {"Space picks up", P, 0, 0, {}, {SPACE}, CMD_PICKUP, 0, 0},
    {"Backspace drops", P, 0, 0, {}, {BACKSPACE}, CMD_DROP, 0, 0},
    {"X examines", P, 0, 0, {}, {X}, CMD_EXAMINE, 0, 0},
    {"Tab selects", P, 0, 0, {}, {TAB}, CMD_SELECT, 0, 0},
    {"Enter uses", P, 0, 0, {}, {ENTER}, CMD_ENTER, 0, 0},
    {"the first of several, the rest discarded", P, 0, 0, {}, {TAB, SPACE, X}, CMD_SELECT, 0, 0},
    {"1 chooses the first pocket", P, 0, 0, {}, {ONE}, CMD_CHOOSE_POCKET, 0, 0},
    {"5 chooses the fifth pocket", P, 0, 0, {}, {FIVE, SPACE}, CMD_CHOOSE_POCKET + 4, 0, 0},
    {"6 means nothing", P, 0, 0, {}, {SIX}, CMD_NONE, 0, 0},
    {"Shift+Tab selects the previous pocket", P, 0, 0, {}, {BACK_TAB}, CMD_SELECT_PREVIOUS, 0, 0},
    // An arrow's press has acted through the key array or as a tap: the
    // buffer's copies are passed over, for the key pressed after them.
    {"buffered arrows are passed over", P, 0, 0, {}, {UP, RIGHT, SPACE, X}, CMD_PICKUP, 0, 0},
    {"a buffered Right alone means nothing", P, 0, 0, {}, {RIGHT}, CMD_NONE, 0, 0},
    // A tap let go before the pass steers as a held arrow would.
    {"Left tapped", P, 0, 0, {}, {LEFT}, CMD_LEFT, 0, 1, {KEY_LEFT}},
    {"Up tapped and Right held: Right", P, 0, 0, {KEY_RIGHT}, {}, CMD_RIGHT, 0, 0, {KEY_UP}},
    {"Down tapped and Up held: Down", P, 0, 0, {KEY_UP}, {}, CMD_DOWN, 0, 0, {KEY_DOWN}},
    {"a tap keeps a press buffered", P, 0, 0, {}, {TAB}, CMD_UP, 0, 1, {KEY_UP}},
    {"moving: a tap waits", P, 0, -1, {}, {}, CMD_NONE, 0, 0, {KEY_LEFT}},
    {"a tap over the game menu", P, -1, 0, {}, {}, CMD_NONE, -1, 0, {KEY_DOWN}},
    {"a tap on the title", T, 0, 0, {}, {}, CMD_NONE, 0, 0, {KEY_RIGHT}},
    {"a key without meaning is consumed", P, 0, 0, {}, {A, SPACE}, CMD_NONE, 0, 0},
    // Esc opens and closes the menu on the title and during play, and does nothing else.
    {"Esc opens the game menu", P, 0, 0, {}, {ESC, UP}, CMD_NONE, -1, 0},
    {"Esc closes the game menu", P, -1, 0, {}, {ESC, SPACE}, CMD_NONE, 0, 0},
    {"Esc opens the title menu", T, 0, 0, {}, {ESC}, CMD_NONE, -1, 0},
    {"Esc closes the title menu", T, -1, 0, {}, {ESC}, CMD_NONE, 0, 0},
    // ...and is swallowed on the four screens without a menu.
    {"Esc on the credits", GAME_CREDITS, 0, 0, {}, {ESC, ENTER}, CMD_NONE, 0, 0},
    {"Esc on the instructions", GAME_INSTRUCTIONS, 0, 0, {}, {ESC}, CMD_NONE, 0, 0},
    {"Esc on the game-over screen", GAME_OVER, 0, 0, {}, {ESC}, CMD_NONE, 0, 0},
    {"Esc on the win screen", GAME_WON, 0, 0, {}, {ESC}, CMD_NONE, 0, 0},
    // With the menu open only Up, Down and Enter act, one per buffered key.
    {"menu: Up", T, -1, 0, {}, {UP, UP}, CMD_UP, -1, 0},
    {"menu: Down", P, -1, 0, {}, {DOWN}, CMD_DOWN, -1, 0},
    {"menu: Enter", P, -1, 0, {}, {ENTER}, CMD_ENTER, -1, 0},
    {"menu: Left", T, -1, 0, {}, {LEFT}, CMD_NONE, -1, 0},
    {"menu: Right", P, -1, 0, {}, {RIGHT}, CMD_NONE, -1, 0},
    {"menu: Space", P, -1, 0, {}, {SPACE}, CMD_NONE, -1, 0},
    {"menu: Backspace", P, -1, 0, {}, {BACKSPACE}, CMD_NONE, -1, 0},
    {"menu: X", T, -1, 0, {}, {X}, CMD_NONE, -1, 0},
    {"menu: Tab", P, -1, 0, {}, {TAB}, CMD_NONE, -1, 0},
    {"menu: 2", P, -1, 0, {}, {Press(KEY_2, '2')}, CMD_NONE, -1, 0},
    {"menu: Shift+Tab", P, -1, 0, {}, {BACK_TAB}, CMD_NONE, -1, 0},
    // Enter acts in every state; the menu's keys mean nothing on the screens.
    {"Enter on the title", T, 0, 0, {}, {ENTER}, CMD_ENTER, 0, 0},
    {"Enter on the credits", GAME_CREDITS, 0, 0, {}, {ENTER}, CMD_ENTER, 0, 0},
    {"Enter on the instructions", GAME_INSTRUCTIONS, 0, 0, {}, {ENTER}, CMD_ENTER, 0, 0},
    {"Enter on the win screen", GAME_WON, 0, 0, {}, {ENTER}, CMD_ENTER, 0, 0},
    {"Up pressed on the instructions", GAME_INSTRUCTIONS, 0, 0, {}, {UP}, CMD_NONE, 0, 0},
};

class InputTest : public RulesTest, public testing::WithParamInterface<InputCase>
{
  protected:
    void SetUp() override
    {
        m_pFeed.reset(new KeyFeed);
        g_bPadOff = -1; // a pad on the test machine plays no part
        Calm();
    }
    void TearDown() override
    {
        Calm();
        m_pFeed.reset();
        RulesTest::TearDown();
    }
    std::unique_ptr<KeyFeed> m_pFeed;
    // A key going down and up again, as the keyboard tells it.
    static void Tap(int nScancode)
    {
        NoteKeyChange(nScancode);
        NoteKeyChange(nScancode | RELEASED);
    }
    // No key down, tapped or waiting, no menu, no move, no command.
    static void Calm()
    {
        for (int nKey : ARROWS)
        {
            key[nKey] = 0;
            NoteKeyChange(nKey | RELEASED);
            TakeTap(nKey);
        }
        s_Buffer.clear();
        g_bMenu = 0;
        g_bMoving = 0;
        g_nCurCmd = CMD_NONE;
    }
};

TEST_P(InputTest, GivesAtMostOneCommandAPass)
{
    const InputCase& c = GetParam();
    SCOPED_TRACE(c.szName);
    g_enuGameState = c.nState;
    g_bMenu = c.bMenu;
    g_bMoving = c.bMoving;
    g_nCurCmd = CMD_NONE;
    for (int nKey : c.held)
        key[nKey] = 1;
    for (int nKey : c.tapped)
        Tap(nKey);
    s_Buffer.assign(c.pressed.begin(), c.pressed.end());
    ReadInput();
    EXPECT_EQ(c.nCmd, g_nCurCmd);
    EXPECT_EQ(c.bMenuAfter != 0, g_bMenu != 0);
    EXPECT_EQ(c.nLeft, s_Buffer.size());
}

INSTANTIATE_TEST_SUITE_P(Keys, InputTest, testing::ValuesIn(s_Cases));

// A command still pending from this pass keeps the keyboard unread.
TEST_F(InputTest, APendingCommandLeavesTheKeyboardAlone)
{
    g_enuGameState = GAME_PLAYING;
    g_nCurCmd = CMD_SELECT;
    key[KEY_LEFT] = 1;
    s_Buffer.assign({ESC});
    ReadInput();
    EXPECT_EQ(CMD_SELECT, g_nCurCmd);
    EXPECT_EQ(0, g_bMenu);
    EXPECT_EQ(1u, s_Buffer.size());
}

// Another window taking the keyboard opens the game menu during play, and
// only there; each loss is acted on once.
TEST_F(InputTest, LosingTheKeyboardMidGameOpensTheGameMenu)
{
    const struct
    {
        int nState;
        int bMenuAfter;
    } cases[] = {{GAME_PLAYING, 1}, {GAME_TITLE, 0}, {GAME_OVER, 0}, {GAME_INSTRUCTIONS, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nState);
        g_enuGameState = c.nState;
        g_bMenu = 0;
        NoteFocusLost();
        ReadInput();
        EXPECT_EQ(c.bMenuAfter, g_bMenu);
        g_enuGameState = GAME_PLAYING;
        g_bMenu = 0;
        ReadInput();
        EXPECT_EQ(0, g_bMenu) << "a loss already acted on";
    }
}

// During a move the loss waits, like a key, for the droid to stand still.
TEST_F(InputTest, LosingTheKeyboardMidMoveOpensTheMenuWhenTheMoveEnds)
{
    g_enuGameState = GAME_PLAYING;
    g_bMoving = 1;
    NoteFocusLost();
    ReadInput();
    EXPECT_EQ(0, g_bMenu);
    g_bMoving = 0;
    ReadInput();
    EXPECT_EQ(1, g_bMenu);
}

// A pass of the main loop as far as the rules: the keyboard read by the
// input stage, then Process and Actions one tick later.
void RunInputPass()
{
    ReadInput();
    RunFrame(g_nCurCmd, 1);
}

// Presses made while the droid walks wait for the move to end; then the
// first is taken and the rest thrown away.
TEST_F(InputTest, PressesWaitForTheMoveThenTheFirstIsTaken)
{
    const char* const szLevel = "legend\n. EMPTY\n# WALL 1\n@ DROID 1\n"
                                "map\n#####\n#@..#\n#####\nend\n";
    ASSERT_TRUE(StartGame(szLevel));
    key[KEY_RIGHT] = 1;
    RunInputPass();
    ASSERT_TRUE(g_bMoving);
    key[KEY_RIGHT] = 0;
    key[KEY_UP] = 1; // held during the move: not read
    s_Buffer.assign({TAB, SPACE, X});
    int nPasses = 0;
    while (g_bMoving && nPasses++ < 100)
    {
        RunInputPass();
        EXPECT_EQ(3u, s_Buffer.size());
    }
    EXPECT_EQ(2, g_nDroidX);
    EXPECT_EQ(DIR_RIGHT, g_nDroidDir);
    key[KEY_UP] = 0;
    ReadInput();
    EXPECT_EQ(CMD_SELECT, g_nCurCmd);
    EXPECT_TRUE(s_Buffer.empty());
}

// A tap let go while the droid walks steers it once it has arrived, once.
TEST_F(InputTest, ATapDuringAMoveActsOnceWhenTheMoveEnds)
{
    const char* const szLevel = "legend\n. EMPTY\n# WALL 1\n@ DROID 1\n"
                                "map\n#####\n#@..#\n#####\nend\n";
    ASSERT_TRUE(StartGame(szLevel));
    NoteKeyChange(KEY_RIGHT);
    key[KEY_RIGHT] = 1;
    s_Buffer.assign({RIGHT});
    RunInputPass();
    ASSERT_TRUE(g_bMoving);
    key[KEY_RIGHT] = 0;
    NoteKeyChange(KEY_RIGHT | RELEASED);
    Tap(KEY_RIGHT);
    s_Buffer.push_back(RIGHT);
    int nPasses = 0;
    while (g_bMoving && nPasses++ < 100)
        RunInputPass();
    EXPECT_EQ(2, g_nDroidX);
    RunInputPass();
    ASSERT_TRUE(g_bMoving);
    while (g_bMoving && nPasses++ < 200)
        RunInputPass();
    EXPECT_EQ(3, g_nDroidX);
    EXPECT_EQ(2, g_nPaces);
    ReadInput();
    EXPECT_EQ(CMD_NONE, g_nCurCmd);
    EXPECT_TRUE(s_Buffer.empty());
}

// An arrow held down repeats, but it went down once: the pass that finds it
// held takes that, and the repeats that follow and letting it go leave
// nothing to act on.
TEST_F(InputTest, AHeldArrowIsNotTakenAgainAsATap)
{
    g_enuGameState = GAME_PLAYING;
    key[KEY_UP] = 1;
    NoteKeyChange(KEY_UP);
    ReadInput();
    EXPECT_EQ(CMD_UP, g_nCurCmd);
    g_nCurCmd = CMD_NONE;
    for (int i = 0; i < 3; i++)
        NoteKeyChange(KEY_UP); // the keyboard repeating it
    key[KEY_UP] = 0;
    NoteKeyChange(KEY_UP | RELEASED);
    ReadInput();
    EXPECT_EQ(CMD_NONE, g_nCurCmd);
    Tap(KEY_UP); // pressed anew
    ReadInput();
    EXPECT_EQ(CMD_UP, g_nCurCmd);
}

// A tap made over the menu is dropped there, not kept for when it closes.
TEST_F(InputTest, ATapOverTheMenuDoesNotSteerAfterwards)
{
    g_enuGameState = GAME_PLAYING;
    g_bMenu = -1;
    Tap(KEY_LEFT);
    ReadInput();
    EXPECT_EQ(CMD_NONE, g_nCurCmd);
    g_bMenu = 0;
    ReadInput();
    EXPECT_EQ(CMD_NONE, g_nCurCmd);
}

// Shift+Tab is told from Tab as the key goes into the buffer.
TEST_F(InputTest, ShiftTabIsMarkedAsItIsPressed)
{
    const struct
    {
        int nKey, nShifts, nMarked;
    } cases[] = {{TAB, KB_SHIFT_FLAG, BACK_TAB},
                 {TAB, KB_SHIFT_FLAG | KB_CTRL_FLAG, BACK_TAB},
                 {TAB, 0, TAB},
                 {TAB, KB_CTRL_FLAG, TAB},
                 {ONE, KB_SHIFT_FLAG, ONE},
                 {SPACE, 0, SPACE}};
    int nShifts = key_shifts;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nKey);
        key_shifts = c.nShifts;
        EXPECT_EQ(c.nMarked, MarkPocketKey(c.nKey));
    }
    key_shifts = nShifts;
}

} // namespace
