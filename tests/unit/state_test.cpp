// state_test.cpp -- setting up a new game from a level, the pockets, the
// droid's steps, the switches and the result texts.
#include "bootlog.h"
#include "common.h"
#include "headless.h"
#include "shell.h"
#include "state.h"

#include <gtest/gtest.h>

namespace
{

// Checks how a level becomes a running game, then the small state helpers the rules rely on. The
// new-game tests write a map as text, load it through this legend and call NewGame(), then read
// the result from the globals and the maze layers. Those globals are shared by the whole program,
// so each test first sets the ones it depends on to values the call must change or must leave
// alone. The cut-level suite uses the game's real data instead, and the pocket, step, switch and
// error-text tests need no level.
const char* const LEGEND = "legend\n. EMPTY\n# WALL 1\nC COMPUTER\no OBJECT 2\n"
                           "< DROID 3\n^ DROID 0\nk KEY 4\n";

class NewGameTest : public LevelTest
{
  protected:
    // Returns NewGame()'s code, 0 on success. Globals a test wants to see reset must be spoilt
    // before this call.
    int Start(const std::string& map)
    {
        LoadLevel(LEGEND, map);
        return NewGame();
    }
};

TEST_F(NewGameTest, FindsTheDroidAndCountsObjects)
{
    // Every value from here to the pocket position differs from its new-game value, so a reset
    // that is left out shows up below.
    g_nFuel = 3;
    g_nPaces = 9;
    SetPocket(CELL_CHIP, 2, 1);
    g_nPocket = 4;
    g_nStatPos = 0;
    ASSERT_EQ(0, Start("#####\n#o.o#\n#C<k#\n#o..#\n#####\n"));
    EXPECT_EQ(2, g_nDroidX);
    EXPECT_EQ(2, g_nDroidY);
    EXPECT_EQ(2, g_nDroidXOrig);
    EXPECT_EQ(2, g_nDroidYOrig);
    // The rules start facing up; only return-to-base uses the stored facing.
    EXPECT_EQ(DIR_UP, g_nDroidDir);
    EXPECT_EQ(DIR_LEFT, g_nDroidDirOrig);
    EXPECT_EQ(DIR_LEFT, g_lpCMaze->GetCell(2, 2, LAYER_PARAM));
    // Only the three o cells count; the computer and the key do not.
    EXPECT_EQ(3, g_nMaxObjects);
    EXPECT_EQ(FUEL_FULL, g_nFuel);
    EXPECT_EQ(0, g_nPaces);
    EXPECT_EQ(0, g_nPocket);
    EXPECT_EQ(STAT_HIDDEN, g_nStatPos);
    for (int i = 0; i < POCKET_COUNT; i++)
    {
        int nType = 0, nParam = 0;
        EXPECT_EQ(0, GetPocket(nType, nParam, i));
        EXPECT_EQ(POCKET_EMPTY, nType);
        EXPECT_EQ(POCKET_EMPTY, nParam);
    }
}

// The droids stand at column 1, row 1 and column 3, row 2. The second is later whether cells are
// scanned by rows or by columns, so the scan direction is not pinned. The first stays in the maze
// as an ordinary droid cell.
TEST_F(NewGameTest, TheLaterOfTwoDroidsIsTheDroid)
{
    ASSERT_EQ(0, Start("#####\n#^..#\n#..<#\n#####\n"));
    EXPECT_EQ(3, g_nDroidX);
    EXPECT_EQ(2, g_nDroidY);
    EXPECT_EQ(CELL_DROID, g_lpCMaze->GetCell(1, 1, LAYER_TYPE));
}

TEST_F(NewGameTest, WithoutADroidTheDroidStandsAtTwoTwoUnseen)
{
    ASSERT_EQ(0, Start("####\n#..#\n#..#\n####\n"));
    EXPECT_EQ(2, g_nDroidX);
    EXPECT_EQ(2, g_nDroidY);
    // The stored start stays 0,0 although the current position falls back to 2,2, so the two pairs
    // differ here.
    EXPECT_EQ(0, g_nDroidXOrig);
    EXPECT_EQ(0, g_nDroidYOrig);
    EXPECT_EQ(DIR_UP, g_nDroidDirOrig);
    EXPECT_EQ(0, g_nMaxObjects);
}

TEST_F(NewGameTest, ALevelThatIsNoDescriptorFailsAndKeepsThePlayState)
{
    ASSERT_EQ(0, Start("###\n#<#\n###\n"));
    // 77 is a marker: it survives only if NewGame() refuses the level before it refills the fuel.
    g_nFuel = 77;
    int* pLevel = (int*)g_pDataFile[DAT_LEVEL].dat;
    pLevel[0] = 0; // no longer the descriptor's magic
    testing::internal::CaptureStdout();
    EXPECT_EQ(ERR_LEVEL, NewGame());
    EXPECT_EQ("Not a MZF descriptor\n", testing::internal::GetCapturedStdout());
    EXPECT_EQ(77, g_nFuel);
}

// The game's own level, its object cut short anywhere inside its last cell:
// the start must refuse it as it refuses a level missing more.
class CutGameLevel : public GameDataSuite<testing::TestWithParam<int>>
{
  protected:
    void TearDown() override
    {
        // The cut was made in the loaded data itself, which is not unloaded here. Left short, it
        // would be taken for the whole size by the next case using that data.
        s_pData[DAT_LEVEL].size = m_nWhole;
        g_pDataFile = NULL;
        delete g_lpCMaze;
        g_lpCMaze = NULL;
    }

    long m_nWhole = 0;
};

TEST_P(CutGameLevel, FailsWithTheLevelCodeAndKeepsThePlayState)
{
    ASSERT_TRUE(s_pData != NULL);
    g_bInitialised = -1; // no boot log without a screen
    g_pDataFile = s_pData;
    m_nWhole = s_pData[DAT_LEVEL].size;
    // The uncut level has to load first, or the refusal below could have some other cause.
    ASSERT_EQ(0, NewGame()) << "the whole level loads";
    g_nFuel = 77;
    // Only the recorded size shrinks while the bytes stay in place, so the loader must go by the
    // size to notice.
    s_pData[DAT_LEVEL].size = m_nWhole - GetParam();
    EXPECT_EQ(ERR_LEVEL, NewGame()) << GetParam() << " bytes missing";
    EXPECT_EQ(77, g_nFuel);
    EXPECT_FALSE(g_lpCMaze->ValidMaze());
}

// Every cut from the last byte to the whole last cell (nType, then nParam).
INSTANTIATE_TEST_SUITE_P(BytesMissing, CutGameLevel, testing::Range(1, MAZE_CELL_BYTES + 1));

TEST(Pockets, RefusePositionsOutsideTheFive)
{
    // A marker in the last valid pocket: a write to position 5 that was clamped to 4 would
    // overwrite it.
    SetPocket(CELL_FUEL, 0, 4);
    for (int nPocket : {-1, 5})
    {
        EXPECT_EQ(-1, SetPocket(CELL_CHIP, 1, nPocket));
        // A refused read must leave both outputs as they were.
        int nType = 123, nParam = 456;
        EXPECT_EQ(-1, GetPocket(nType, nParam, nPocket));
        EXPECT_EQ(123, nType);
        EXPECT_EQ(456, nParam);
    }
    int nType, nParam;
    GetPocket(nType, nParam, 4);
    EXPECT_EQ(CELL_FUEL, nType);
}

struct StepCase
{
    int nDir, nDX, nDY;
};

class DirectionSteps : public testing::TestWithParam<StepCase>
{
};

TEST_P(DirectionSteps, GiveTheColumnAndRowStepAndMoveOnRequest)
{
    const StepCase& tc = GetParam();
    g_nDroidDir = tc.nDir;
    g_nDroidX = 5;
    g_nDroidY = 5;
    // 9 is no possible step, so an output left unwritten is caught.
    int nDX = 9, nDY = 9;
    SetDirection(nDX, nDY, 0);
    EXPECT_EQ(tc.nDX, nDX);
    EXPECT_EQ(tc.nDY, nDY);
    EXPECT_EQ(5, g_nDroidX);
    // A nonzero last argument also moves the droid: facing left from 5,5 it ends at 4,5. The call
    // before, with 0, only reported the step.
    SetDirection(nDX, nDY, -1);
    EXPECT_EQ(5 + tc.nDX, g_nDroidX);
    EXPECT_EQ(5 + tc.nDY, g_nDroidY);
}

INSTANTIATE_TEST_SUITE_P(Directions, DirectionSteps,
                         testing::Values(StepCase{DIR_UP, 0, -1}, StepCase{DIR_RIGHT, 1, 0},
                                         StepCase{DIR_DOWN, 0, 1}, StepCase{DIR_LEFT, -1, 0}));

TEST(Directions, AnInvalidFacingChangesNothing)
{
    // The nearest values on either side of the four facings, 0 to 3.
    for (int nDir : {-1, 4})
    {
        g_nDroidDir = nDir;
        g_nDroidX = 5;
        int nDX = 9, nDY = 9;
        SetDirection(nDX, nDY, -1);
        EXPECT_EQ(9, nDX);
        EXPECT_EQ(9, nDY);
        EXPECT_EQ(5, g_nDroidX);
    }
}

struct SwitchCase
{
    std::vector<const char*> args;
    // Expected flags after parsing, -1 for on and 0 for off.
    int bSound, bRotate, bVsync, bWindow;
};

class Switches : public testing::TestWithParam<SwitchCase>
{
};

TEST_P(Switches, AreWholeArgumentsInAnyCase)
{
    const SwitchCase& tc = GetParam();
    // Each flag starts opposite to what its switch sets: three are turned off, the window flag is
    // turned on.
    g_bSound = g_bRotate = g_bVsync = -1;
    g_bWindow = 0;
    std::vector<char*> argv;
    for (const char* sz : tc.args)
        argv.push_back(const_cast<char*>(sz));
    EXPECT_EQ(0, CmdLine((int)argv.size(), argv.data()));
    EXPECT_EQ(tc.bSound, g_bSound);
    EXPECT_EQ(tc.bRotate, g_bRotate);
    EXPECT_EQ(tc.bVsync, g_bVsync);
    EXPECT_EQ(tc.bWindow, g_bWindow);
}

// The lone "-norotate" shows that the first argument is examined too, not skipped as a program
// name. Near misses such as "-NOSOUND1" or a leading space change nothing, and an unknown "x" does
// not stop the switches after it.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, Switches,
    testing::Values(
        SwitchCase{{"ruvo"}, -1, -1, -1, 0}, SwitchCase{{"ruvo", "-NOSOUND"}, 0, -1, -1, 0},
        SwitchCase{{"ruvo", "-nosound", "-NoRotate"}, 0, 0, -1, 0},
        SwitchCase{{"ruvo", "-novsync", "-NOVSYNC"}, -1, -1, 0, 0},
        SwitchCase{{"-norotate"}, -1, 0, -1, 0}, SwitchCase{{"ruvo", "-Window"}, -1, -1, -1, -1},
        SwitchCase{{"ruvo", "-NOSOUND1", "/NOSOUND", "NOSOUND", " -NOSOUND", "-WINDOWS", "WINDOW"},
                   -1,
                   -1,
                   -1,
                   0},
        SwitchCase{{"ruvo", "-NOVSYNC", "x", "-NOSOUND", "-NOROTATE", "-window"}, 0, 0, 0, -1}));

TEST(ErrorTexts, NameEveryCodeAndCallTheRestUnknown)
{
    // 6 and 11 to 13 are gaps among the codes; 0, 14 and -1 lie just outside them.
    const std::pair<int, const char*> texts[] = {
        {1, "Initialisation error"},
        {2, "An internal Allegro error occured"},
        {3, "Failed to load Data file"},
        {4, "Failed to load level data"},
        {5, "Unable to initialise graphics mode"},
        {6, "Unknown error"},
        {7, "Error during video rendering"},
        {8, "Failed to clear back buffer"},
        {9, "Failed to load sprite data"},
        {10, "Low memory"},
        {11, "Unknown error"},
        {12, "Unknown error"},
        {13, "Unknown error"},
        {0, "Unknown error"},
        {14, "Unknown error"},
        {-1, "Unknown error"},
    };
    for (const auto& text : texts)
        EXPECT_STREQ(text.second, ErrorText(text.first)) << text.first;
}

} // namespace
