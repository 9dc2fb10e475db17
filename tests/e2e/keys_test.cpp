// keys_test.cpp -- the keyboard during play with real key presses: the number
// keys and Shift+Tab choosing pockets, and short taps of an arrow, made while
// the droid stands and while it is still moving, each turning or moving it.
#include "harness.h"
#include "slot.h"

#include "state.h"

#include <gtest/gtest.h>

namespace
{

const int POCKET_SPACING = 90, POCKET_LEFT = 5, POCKET_MIDDLE_Y = 420; // the panel's boxes
const int PANEL_MILLIS = 10000;  // for the panel to slide in, or a pocket to show selected
const int MID_MOVE_MILLIS = 150; // after the tap that starts a move: well inside it
const int TAP_MILLIS[] = {50, 80, 120};
const int TAPS_EACH = 4;    // half of them made while the game is frozen
const int THAW_MILLIS = 50; // the game stays frozen this long after the key is let go

// The pocket whose box has the selected colour, or -1 when not exactly one has.
int SelectedPocket(const Shot& shot)
{
    int nSelected = -1;
    for (int k = 0; k < POCKET_COUNT; k++)
        if (shot.At(POCKET_SPACING * k + POCKET_LEFT, POCKET_MIDDLE_Y) == Rgb565(255, 255, 127))
        {
            if (nSelected >= 0)
                return -1;
            nSelected = k;
        }
    return nSelected;
}

bool WaitForPocket(int nPocket, const char* szName)
{
    return WaitForScreen([&](const Shot& s) { return SelectedPocket(s) == nPocket; }, PANEL_MILLIS,
                         szName);
}

// A game started from the title menu; the game ends with the test.
class KeysTest : public testing::Test
{
  protected:
    void StartPlay()
    {
        m_pGame = new Game(m_Dir, {"-nosound"});
        ASSERT_TRUE(WaitForKeyPrompt(*m_pGame, "keys-boot"));
        PassIntro();
        PressKey("Escape");
        PressKey("Return"); // "NEW GAME"
        SleepMillis(TURN_MILLIS);
    }
    void TearDown() override
    {
        delete m_pGame;
    }
    // Starts play and reads the slot at the start into m_Start, where the
    // droid stands at (m_nCol, m_nRow) with a free way towards m_nDir.
    void StartBesideAFreeWay()
    {
        ASSERT_NO_FATAL_FAILURE(StartPlay());
        ASSERT_TRUE(SaveAndRead(m_Dir, m_Start));
        m_nCol = m_Start.block[WORD_DROID_X], m_nRow = m_Start.block[WORD_DROID_Y];
        m_nDir = FreeDirection(m_Start, m_nCol, m_nRow);
        ASSERT_GE(m_nDir, 0);
    }
    // A direction in which the droid at (nCol, nRow) can walk, preferring one
    // whose opposite way is free too, so that a tap acted on twice shows.
    static int FreeDirection(const Slot& slot, int nCol, int nRow)
    {
        int nFound = -1;
        for (int nDir = 0; nDir < 4; nDir++)
        {
            bool bAhead = slot.Type(nCol + STEPS[nDir][0], nRow + STEPS[nDir][1]) == CELL_EMPTY;
            bool bBehind = slot.Type(nCol - STEPS[nDir][0], nRow - STEPS[nDir][1]) == CELL_EMPTY;
            if (bAhead && (bBehind || nFound < 0))
                nFound = nDir;
        }
        return nFound;
    }

    RunDir m_Dir;
    Game* m_pGame = nullptr;
    Slot m_Start;
    int m_nCol = 0, m_nRow = 0, m_nDir = -1;
};

TEST_F(KeysTest, NumberKeysChooseTheirPocketAndShiftTabGoesBack)
{
    StartPlay();
    ASSERT_TRUE(WaitForPocket(0, "keys-pocket-start"));
    const struct
    {
        const char* szKey;
        int nPocket;
    } steps[] = {{"3", 2},   {"5", 4}, {"1", 0},         {"shift+Tab", 4}, {"shift+Tab", 3},
                 {"Tab", 4}, {"2", 1}, {"shift+Tab", 0}, {"4", 3},         {"4", 3}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.szKey);
        PressKey(step.szKey);
        EXPECT_TRUE(WaitForPocket(step.nPocket, "keys-pocket"));
    }
}

// A key pressed while the droid walks waits for it to arrive, behind the
// arrow that started the walk.
TEST_F(KeysTest, APocketKeyPressedDuringAMoveActsWhenTheMoveEnds)
{
    ASSERT_NO_FATAL_FAILURE(StartBesideAFreeWay());
    int nDir = m_nDir;
    HoldKey(ARROWS[nDir], TAP_MILLIS[1]);
    SleepMillis(MID_MOVE_MILLIS);
    PressKey("3");
    EXPECT_TRUE(WaitForPocket(2, "keys-pocket-after-move"));
}

// Every tap moves the droid one cell, back and forth along a free way; also
// a tap made while the game is frozen, which it first hears of when the key
// is already up again.
TEST_F(KeysTest, ArrowTapsWhileTheDroidStandsAlwaysAct)
{
    ASSERT_NO_FATAL_FAILURE(StartBesideAFreeWay());
    int nCol = m_nCol, nRow = m_nRow, nDir = m_nDir;
    int nTaps = 0;
    for (int nMillis : TAP_MILLIS)
        for (int i = 0; i < TAPS_EACH; i++)
        {
            bool bFrozen = i % 2;
            m_pGame->Freeze(bFrozen);
            HoldKey(ARROWS[(nDir + 2 * (nTaps++ % 2)) % 4], nMillis);
            SleepMillis(bFrozen ? THAW_MILLIS : 0);
            m_pGame->Freeze(false);
            SleepMillis(MOVE_MILLIS);
        }
    Slot after;
    ASSERT_TRUE(SaveAndRead(m_Dir, after));
    EXPECT_EQ(nTaps, after.block[WORD_PACES]);
    EXPECT_EQ(nCol, after.block[WORD_DROID_X]);
    EXPECT_EQ(nRow, after.block[WORD_DROID_Y]);
}

// A tap released while the droid still walks is acted on when it arrives,
// once: the droid comes back.
TEST_F(KeysTest, AnArrowTappedDuringAMoveActsOnceWhenTheMoveEnds)
{
    ASSERT_NO_FATAL_FAILURE(StartBesideAFreeWay());
    int nCol = m_nCol, nRow = m_nRow, nDir = m_nDir;
    for (int nMillis : TAP_MILLIS)
    {
        HoldKey(ARROWS[nDir], nMillis);
        SleepMillis(MID_MOVE_MILLIS);
        HoldKey(ARROWS[(nDir + 2) % 4], nMillis);
        SleepMillis(2 * MOVE_MILLIS);
    }
    Slot after;
    ASSERT_TRUE(SaveAndRead(m_Dir, after));
    EXPECT_EQ(2 * (int)(sizeof TAP_MILLIS / sizeof *TAP_MILLIS), after.block[WORD_PACES]);
    EXPECT_EQ(nCol, after.block[WORD_DROID_X]);
    EXPECT_EQ(nRow, after.block[WORD_DROID_Y]);
    EXPECT_EQ((nDir + 2) % 4, after.block[WORD_DIR]);
}

} // namespace
