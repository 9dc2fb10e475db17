// process_test.cpp -- commands of the frame: using each item on the faced
// cell, teleports, forcefields, deposits and the win, return to base, both
// menus, the instruction pages and leaving the screens.
#include "bouncy.h"
#include "common.h"
#include "game.h"
#include "headless.h"
#include "menu.h"
#include "ruleharness.h"
#include "rules.h"
#include "screens.h"
#include "state.h"

#include <gtest/gtest.h>

namespace
{

// The droid at (2, 2) faces up at (2, 1), a cell each test fills; two objects
// and forcefields 7 and 8 lie about.
const char* const ITEM_LEVEL = "legend\n. EMPTY\n# WALL 1\no OBJECT 1\nF FORCEFIELD 7\n"
                               "G FORCEFIELD 8\n@ DROID 0\n"
                               "map\n#####\n#F.G#\n#.@F#\n#o.o#\n#####\nend\n";

// PocketAt gives a pocket as type and parameter, and an emptied one holds POCKET_EMPTY in both,
// not the CELL_EMPTY and 0 that the tests put into a bare floor cell.
const std::pair<int, int> EMPTY_POCKET(POCKET_EMPTY, POCKET_EMPTY);

// Starts on ITEM_LEVEL with nType, nParam in the selected pocket 1 and the
// faced cell made nFacedType.
bool StartFacing(int nType, int nParam, int nFacedType)
{
    // The pocket and the cell are filled only after the start, so that setting up the level cannot
    // undo them.
    if (!StartGame(ITEM_LEVEL))
        return false;
    // Not the first pocket, so that a command working on a fixed pocket 0 would show.
    g_nPocket = 1;
    SetPocket(nType, nParam, 1);
    PutCell(2, 1, nFacedType, 0);
    return true;
}

// A fuel cell works with floor or a wall in front and is used up. A refuel item works at the
// computer and is kept either way, so only the fuel tells whether it did anything.
struct FuelCase
{
    int nItem;
    int nFacedType;
    int nFuelBefore, nFuelAfter;
    bool bKept;
};

class FuelUseTest : public RulesTest, public testing::WithParamInterface<FuelCase>
{
};

// The fuel is set, not added to: both 100 and 550 end at 400, so an item used above 400 costs
// fuel. Where the item has no effect 100 stays 100, which also relies on this single frame
// reaching no fuel step.
TEST_P(FuelUseTest, SetsTheFuelTo400)
{
    const FuelCase& c = GetParam();
    ASSERT_TRUE(StartFacing(c.nItem, 0, c.nFacedType));
    g_nFuel = c.nFuelBefore;
    RunFrame(CMD_ENTER);
    EXPECT_EQ(c.nFuelAfter, g_nFuel);
    EXPECT_EQ(c.bKept ? std::make_pair(c.nItem, 0) : EMPTY_POCKET, PocketAt(1));
    EXPECT_EQ(c.nFacedType, CellType(2, 1));
    EXPECT_FALSE(g_bMoving);
}

INSTANTIATE_TEST_SUITE_P(FuelAndRefuel, FuelUseTest,
                         testing::Values(FuelCase{CELL_FUEL, CELL_EMPTY, 550, 400, false},
                                         FuelCase{CELL_FUEL, CELL_WALL, 100, 400, false},
                                         FuelCase{CELL_REFUEL, CELL_COMPUTER, 100, 400, true},
                                         FuelCase{CELL_REFUEL, CELL_COMPUTER, 550, 400, true},
                                         FuelCase{CELL_REFUEL, CELL_EMPTY, 100, 100, true},
                                         FuelCase{CELL_REFUEL, CELL_TELEPORT_PAD, 100, 100, true}));

// Chip 7 has to clear both forcefields numbered 7, at (1, 1) and (3, 2), in type and parameter,
// and leave number 8 at (3, 1) alone. The chip is used up.
TEST_F(RulesTest, AChipOnTheComputerSwitchesOffItsForcefields)
{
    ASSERT_TRUE(StartFacing(CELL_CHIP, 7, CELL_COMPUTER));
    RunFrame(CMD_ENTER);
    EXPECT_EQ(0, CellType(1, 1));
    EXPECT_EQ(0, CellParam(1, 1));
    EXPECT_EQ(0, CellType(3, 2));
    EXPECT_EQ(CELL_FORCEFIELD, CellType(3, 1));
    EXPECT_EQ(8, CellParam(3, 1));
    EXPECT_EQ(EMPTY_POCKET, PocketAt(1));
    EXPECT_EQ(Message({{"FORCEFIELD", 60}, {"7", 140}, {"DISABLED", 220}}), ShownLines());
    // The timer holds a point on the g_nTimer clock, 360 ticks ahead, not a length, so it is
    // compared with the time as it stands after the frame.
    EXPECT_EQ(g_nTimer + 360, g_nExamineTimer);
}

TEST_F(RulesTest, AChipFacingAnythingButTheComputerDoesNothing)
{
    ASSERT_TRUE(StartFacing(CELL_CHIP, 7, CELL_FORCEFIELD));
    // Clears what the start of the game put on screen, so that an empty list below means the chip
    // showed nothing.
    ResetBouncyText();
    RunFrame(CMD_ENTER);
    EXPECT_TRUE(ShownLines().empty());
    // The map brings three and StartFacing adds one, so a count of four means that none was
    // cleared.
    EXPECT_EQ(4, CountCells(CELL_FORCEFIELD)); // the faced one too
    EXPECT_EQ(std::make_pair((int)CELL_CHIP, 7), PocketAt(1));
    EXPECT_EQ(0, g_nExamineTimer);
}

struct DepositCase
{
    int nFacedType;
    int nObjectsBefore, nObjectsAfter;
    int nState;
};

class DepositTest : public RulesTest, public testing::WithParamInterface<DepositCase>
{
};

// The win comes when the count reaches g_nMaxObjects. With two objects in the level, a deposit
// from 0 gives 1 and play goes on, and one from 1 gives 2 and GAME_WON. Facing floor or a wall,
// the count stays at 1 and the object stays in the pocket.
TEST_P(DepositTest, CountsAndWinsAtTheLast)
{
    const DepositCase& c = GetParam();
    ASSERT_TRUE(StartFacing(CELL_OBJECT, 2, c.nFacedType));
    // The rows' counts are written for two objects, so a changed map stops the test here instead
    // of failing further down for no clear reason.
    ASSERT_EQ(2, g_nMaxObjects);
    g_nObjects = c.nObjectsBefore;
    RunFrame(CMD_ENTER);
    EXPECT_EQ(c.nObjectsAfter, g_nObjects);
    EXPECT_EQ(c.nState, g_enuGameState);
    // The pocket must empty exactly when the count moves, so the expected pocket follows from the
    // two counts.
    bool bDeposited = c.nObjectsAfter != c.nObjectsBefore;
    EXPECT_EQ(bDeposited ? EMPTY_POCKET : std::make_pair((int)CELL_OBJECT, 2), PocketAt(1));
}

INSTANTIATE_TEST_SUITE_P(Deposits, DepositTest,
                         testing::Values(DepositCase{CELL_COMPUTER, 0, 1, GAME_PLAYING},
                                         DepositCase{CELL_COMPUTER, 1, 2, GAME_WON},
                                         DepositCase{CELL_EMPTY, 1, 1, GAME_PLAYING},
                                         DepositCase{CELL_WALL, 1, 1, GAME_PLAYING}));

// The droid faces the computer because refuelling, chips and deposits all work there: a pocket
// wrongly taken for one of them would show in the fuel, the object count or the message timer.
// Each round starts the game again, so no round sees the last one's state.
TEST_F(RulesTest, EmptyOrOddPocketsUseNothing)
{
    const std::pair<int, int> pockets[] = {EMPTY_POCKET, {CELL_WALL, 1}, {CELL_DROID, 0}};
    for (const std::pair<int, int>& pocket : pockets)
    {
        ASSERT_TRUE(StartFacing(pocket.first, pocket.second, CELL_COMPUTER));
        g_nFuel = 100;
        RunFrame(CMD_ENTER);
        EXPECT_EQ(pocket, PocketAt(1));
        EXPECT_EQ(100, g_nFuel);
        EXPECT_EQ(0, g_nObjects);
        EXPECT_EQ(2, g_nDroidX);
        EXPECT_EQ(2, g_nDroidY);
        EXPECT_FALSE(g_bMoving);
        EXPECT_EQ(0, g_nExamineTimer);
    }
}

TEST_F(RulesTest, ReturnToBaseReplacesWhatLiesOnTheStartCell)
{
    ASSERT_TRUE(StartGame("legend\n. EMPTY\n< DROID 3\nmap\n....\n.<..\n....\nend\n"));
    // Away from the start, facing down, with a fuel cell left on the start cell.
    PutCell(1, 1, CELL_FUEL, 0);
    // The droid is held twice, as a cell of the grid and in g_nDroidX, g_nDroidY and g_nDroidDir.
    // Both are moved by hand so that they agree before the command runs.
    PutCell(3, 0, CELL_DROID, DIR_DOWN);
    g_nDroidX = 3;
    g_nDroidY = 0;
    g_nDroidDir = DIR_DOWN;
    SetPocket(CELL_RETURN, 0, 0);
    RunFrame(CMD_ENTER);
    EXPECT_EQ(1, g_nDroidX);
    EXPECT_EQ(1, g_nDroidY);
    // The start direction comes back along with the start cell: the legend's parameter 3 is
    // DIR_LEFT, although the droid faced down.
    EXPECT_EQ(DIR_LEFT, g_nDroidDir);
    EXPECT_EQ(CELL_DROID, CellType(1, 1));
    EXPECT_EQ(DIR_LEFT, CellParam(1, 1));
    EXPECT_EQ(0, CellType(3, 0));
    EXPECT_EQ(0, CellParam(3, 0));
    // Unlike a fuel cell or a chip, this item is not used up.
    EXPECT_EQ(std::make_pair((int)CELL_RETURN, 0), PocketAt(0));
    EXPECT_FALSE(g_bMoving);
}

// The droid at (2, 2) faces right at pad 5. Pad 4 lies in row 0; the first
// pad 3 has a wall above it and floor to its right, a second pad 3 lies
// below; pad 6 is walled in on every side.
const char* const PAD_LEVEL = "legend\n. EMPTY\n# WALL 1\na PAD 4\nb PAD 5\nc PAD 6\n"
                              "d PAD 3\n@ DROID 3\n"
                              "map\n#a######\n#....d.#\n#.@b####\n#...#c##\n#d######\n"
                              "########\nend\n";

struct TeleportCase
{
    int nFromCol, nFromRow; // where the droid stands, facing a pad
    int nKey;
    int nDir;
    int nCol, nRow; // where the droid ends
    // 0 when the landing place is off the grid: g_nDroidX and g_nDroidY still change, but no cell
    // holds the droid.
    int nDroidCells;
    // Shows whether the droid's cell was written. A written cell has the case's nDir, an untouched
    // one still has the 3 from the level, which is DIR_LEFT.
    int nCellParam; // of the droid's cell afterwards
};

class TeleportTest : public RulesTest, public testing::WithParamInterface<TeleportCase>
{
};

// Pads are searched row by row, so key 3 finds the one at (5, 1) before the one at (1, 4), which a
// search by columns would meet first. Above (5, 1) is wall; right and left are both floor, and
// right is tried first, so the droid lands at (6, 1).
TEST_P(TeleportTest, LandsNextToTheFirstPadOfTheKey)
{
    const TeleportCase& c = GetParam();
    ASSERT_TRUE(StartGame(PAD_LEVEL));
    // Only a case that starts elsewhere writes the droid's cell. The others keep it as loaded,
    // which the rows expecting DIR_LEFT depend on.
    if (c.nFromCol != g_nDroidX || c.nFromRow != g_nDroidY)
    {
        PutCell(g_nDroidX, g_nDroidY, CELL_EMPTY, 0);
        g_nDroidX = c.nFromCol;
        g_nDroidY = c.nFromRow;
        PutCell(g_nDroidX, g_nDroidY, CELL_DROID, c.nDir);
    }
    g_nDroidDir = c.nDir;
    SetPocket(CELL_TELEPORT_KEY, c.nKey, 0);
    RunFrame(CMD_ENTER);
    EXPECT_EQ(c.nCol, g_nDroidX);
    EXPECT_EQ(c.nRow, g_nDroidY);
    EXPECT_EQ(c.nDir, g_nDroidDir);
    EXPECT_EQ(c.nDroidCells, CountCells(CELL_DROID));
    // Row -1 reads as CELL_EMPTY with parameter 0, so the off-grid case can go through the same
    // checks.
    EXPECT_EQ(c.nDroidCells ? CELL_DROID : CELL_EMPTY, CellType(c.nCol, c.nRow));
    EXPECT_EQ(c.nCellParam, CellParam(c.nCol, c.nRow));
    EXPECT_EQ(std::make_pair((int)CELL_TELEPORT_KEY, c.nKey), PocketAt(0));
    // The map's five pads must all survive; a droid written onto one would lower the count.
    EXPECT_EQ(5, CountCells(CELL_TELEPORT_PAD));
    EXPECT_FALSE(g_bMoving);
}

INSTANTIATE_TEST_SUITE_P(
    Pads, TeleportTest,
    testing::Values(TeleportCase{2, 2, 3, DIR_RIGHT, 6, 1, 1, DIR_RIGHT},
                    // The faced pad itself: its first free side is above it.
                    TeleportCase{2, 2, 5, DIR_RIGHT, 3, 1, 1, DIR_RIGHT},
                    // Standing above the pad: the droid's own cell is cleared
                    // before the search, so it is the first free side.
                    TeleportCase{3, 1, 5, DIR_DOWN, 3, 1, 1, DIR_DOWN},
                    // Walled in: the droid's cell is written again where it stands.
                    TeleportCase{2, 2, 6, DIR_RIGHT, 2, 2, 1, DIR_RIGHT},
                    // Above a pad in row 0 lies outside the grid.
                    TeleportCase{2, 2, 4, DIR_RIGHT, 1, -1, 0, 0},
                    // No pad of that number, or no pad faced: nothing happens.
                    TeleportCase{2, 2, 9, DIR_RIGHT, 2, 2, 1, DIR_LEFT},
                    TeleportCase{2, 2, 3, DIR_DOWN, 2, 2, 1, DIR_LEFT}));

TEST_F(RulesTest, ATeleportedDroidLeavesEmptyFloorBehind)
{
    ASSERT_TRUE(StartGame(PAD_LEVEL));
    g_nDroidDir = DIR_RIGHT;
    SetPocket(CELL_TELEPORT_KEY, 3, 0);
    RunFrame(CMD_ENTER);
    EXPECT_EQ(CELL_EMPTY, CellType(2, 2));
    EXPECT_EQ(0, CellParam(2, 2));
}

struct CursorCase
{
    int nFrom, nCmd, nTo;
};

class MenuCursorTest : public RulesTest, public testing::WithParamInterface<CursorCase>
{
};

// Up from entry 0 goes to 3 and down from 3 goes to 0, while the other two rows move by one. The
// drawn cursor line has to follow g_nMenuPos each time.
TEST_P(MenuCursorTest, WrapsAroundAndLeavesTheDroidAlone)
{
    const CursorCase& c = GetParam();
    ASSERT_TRUE(StartGame(ITEM_LEVEL));
    g_bMenu = -1;
    // The old text goes first so that the four dummy lines are numbers 0 to 3 when the cursors are
    // placed beside them.
    ResetBouncyText();
    for (const char* szEntry : {"A", "B", "C", "D"})
        PlaceBouncyText(szEntry, 320, 100, ALIGN_CENTRE);
    PlaceCursors(c.nFrom);
    g_nMenuPos = c.nFrom;
    // A direction that neither command names, so a press that also turned the droid would show.
    g_nDroidDir = DIR_LEFT;
    RunFrame(c.nCmd);
    EXPECT_EQ(c.nTo, g_nMenuPos);
    EXPECT_EQ(c.nTo, g_nCursorLine);
    EXPECT_EQ(DIR_LEFT, g_nDroidDir);
    EXPECT_FALSE(g_bMoving);
    EXPECT_TRUE(g_bMenu);
}

INSTANTIATE_TEST_SUITE_P(UpAndDown, MenuCursorTest,
                         testing::Values(CursorCase{0, CMD_UP, 3}, CursorCase{3, CMD_DOWN, 0},
                                         CursorCase{2, CMD_UP, 1}, CursorCase{1, CMD_DOWN, 2}));

struct TitleEntryCase
{
    int nEntry;
    int nState;
    bool bMenu;
    std::vector<ShownLine> message;
};

class TitleMenuTest : public RulesTest, public testing::WithParamInterface<TitleEntryCase>
{
};

TEST_P(TitleMenuTest, CarriesOutTheEntry)
{
    const TitleEntryCase& c = GetParam();
    ASSERT_TRUE(StartGame(ITEM_LEVEL));
    g_enuGameState = GAME_TITLE;
    g_bMenu = -1;
    g_nMenuPos = c.nEntry;
    g_bInstructionsShown = -1;
    // An arbitrary place: starting play must set the position from g_nStatEnd, not slide on from
    // 40.
    g_nStatPos = 40;
    g_enuStatState = STAT_IDLE;
    // The Enter that chooses the entry must not also use this fuel cell.
    SetPocket(CELL_FUEL, 0, 0);
    g_nFuel = 100;
    ResetBouncyText();
    RunFrame(CMD_ENTER);
    EXPECT_EQ(c.nState, g_enuGameState);
    // An open menu is -1 here, so the flag is reduced to true or false before it meets a bool.
    EXPECT_EQ(c.bMenu, g_bMenu != 0);
    EXPECT_EQ(0, g_nMenuPos);
    EXPECT_EQ(std::make_pair((int)CELL_FUEL, 0), PocketAt(0));
    EXPECT_EQ(100, g_nFuel);
    EXPECT_EQ(c.message, ShownLines());
    EXPECT_EQ(c.message.empty() ? 0 : g_nTimer + 360, g_nExamineTimer);
    if (c.nState == GAME_PLAYING)
    {
        EXPECT_EQ(STAT_SLIDE_IN, g_enuStatState);
        EXPECT_EQ(g_nStatEnd - 5, g_nStatPos); // and it slid once in the same frame
    }
    else
        EXPECT_EQ(STAT_IDLE, g_enuStatState);
    // Choosing the instructions clears the flag; the other entries leave it set.
    EXPECT_EQ(c.nState != GAME_INSTRUCTIONS, g_bInstructionsShown != 0);
}

INSTANTIATE_TEST_SUITE_P(Entries, TitleMenuTest,
                         testing::Values(TitleEntryCase{0, GAME_PLAYING, false,
                                                        Message({{"WELCOME", 60}})},
                                         TitleEntryCase{1, GAME_INSTRUCTIONS, false, {}},
                                         TitleEntryCase{2, GAME_CREDITS, false, {}},
                                         TitleEntryCase{3, GAME_QUIT, true, {}}));

TEST_F(RulesTest, ContinueClosesTheMenuAndAbandonEmptiesTheFuel)
{
    ASSERT_TRUE(StartGame(ITEM_LEVEL));
    g_bMenu = -1;
    g_nMenuPos = 0;
    RunFrame(CMD_ENTER);
    EXPECT_FALSE(g_bMenu);
    EXPECT_EQ(FUEL_FULL, g_nFuel);
    EXPECT_EQ(GAME_PLAYING, g_enuGameState);

    g_bMenu = -1;
    g_nMenuPos = 3;
    RunFrame(CMD_ENTER);
    EXPECT_FALSE(g_bMenu);
    EXPECT_EQ(0, g_nMenuPos);
    // Abandoning only empties the fuel. The game is still in play until a fuel step finds nothing
    // left.
    EXPECT_EQ(0, g_nFuel);
    EXPECT_EQ(GAME_PLAYING, g_enuGameState);
    // The game ends at the next fuel step, 16 ticks after the last.
    RunFrame(CMD_NONE, 13);
    // The two Enter frames and these 13 ticks make 15, one short of the step.
    EXPECT_EQ(GAME_PLAYING, g_enuGameState);
    RunFrame(CMD_NONE, 1);
    EXPECT_EQ(GAME_OVER, g_enuGameState);
    EXPECT_EQ(STAT_SLIDE_OUT, g_enuStatState);
}

class PageTest : public RulesTest, public testing::WithParamInterface<int>
{
};

TEST_P(PageTest, EnterTurnsThePageAndTheLastLeadsToTheTitle)
{
    int nPage = GetParam();
    ASSERT_TRUE(StartGame(ITEM_LEVEL));
    // The state is set directly, not reached through the menu, so the first Enter acts at once; a
    // screen reached through the rules ignores Enter during its first second.
    g_enuGameState = GAME_INSTRUCTIONS;
    g_nCurPage = nPage;
    RunFrame(CMD_ENTER);
    bool bLast = nPage == g_nTotalPages - 1;
    EXPECT_EQ(bLast ? 0 : nPage + 1, g_nCurPage);
    EXPECT_EQ(bLast ? GAME_TITLE : GAME_INSTRUCTIONS, g_enuGameState);
    EXPECT_EQ(bLast, g_bMenu != 0);
    // A frame without a command must not turn another page, which shows that the Enter was used
    // up.
    RunFrame(CMD_NONE);
    EXPECT_EQ(bLast ? 0 : nPage + 1, g_nCurPage);
}

// The range leaves out its end, so this runs pages 0 to 4.
INSTANTIATE_TEST_SUITE_P(EveryPage, PageTest, testing::Range(0, 5));

TEST_F(RulesTest, EnterLeavesTheCreditsForTheTitleMenu)
{
    ASSERT_TRUE(StartGame(ITEM_LEVEL));
    g_enuGameState = GAME_CREDITS;
    // A command other than Enter goes first and must leave the credits on screen.
    RunFrame(CMD_UP);
    EXPECT_EQ(GAME_CREDITS, g_enuGameState);
    RunFrame(CMD_ENTER);
    EXPECT_EQ(GAME_TITLE, g_enuGameState);
    EXPECT_TRUE(g_bMenu);
}

class EndScreenTest : public RulesTest, public testing::WithParamInterface<int>
{
};

TEST_P(EndScreenTest, EnterSetsANewGameUpBehindTheTitleMenu)
{
    ASSERT_TRUE(StartGame(ITEM_LEVEL));
    g_enuGameState = GetParam();
    g_nFuel = 0;
    g_nObjects = 2;
    // Pocket 4 and the missing forcefield are leftovers of the finished game; both have to be put
    // right by loading the level again, not just by resetting the counters.
    SetPocket(CELL_CHIP, 7, 4);
    PutCell(1, 1, CELL_EMPTY, 0);
    EXPECT_EQ(0, RunFrame(CMD_ENTER));
    EXPECT_EQ(GAME_TITLE, g_enuGameState);
    EXPECT_TRUE(g_bMenu);
    EXPECT_EQ(FUEL_FULL, g_nFuel);
    EXPECT_EQ(0, g_nObjects);
    EXPECT_EQ(EMPTY_POCKET, PocketAt(4));
    EXPECT_EQ(CELL_FORCEFIELD, CellType(1, 1));
}

TEST_P(EndScreenTest, ALevelThatCannotBeSetUpAgainIsReported)
{
    ASSERT_TRUE(StartGame(ITEM_LEVEL));
    g_enuGameState = GetParam();
    // Without the data file the level cannot be read again, so setting up the new game fails.
    g_pDataFile = NULL;
    testing::internal::CaptureStdout(); // the grid reader reports the missing data
    EXPECT_EQ(ERR_LEVEL, RunFrame(CMD_ENTER));
    testing::internal::GetCapturedStdout();
    // The title is reached even though the set-up failed; the error travels only in the frame's
    // return value.
    EXPECT_EQ(GAME_TITLE, g_enuGameState);
}

INSTANTIATE_TEST_SUITE_P(OverAndWon, EndScreenTest, testing::Values(GAME_OVER, GAME_WON));

TEST_F(RulesTest, PocketCommandsAreRecordedForTheActionsOfTheFrame)
{
    const int nCommands[][2] = {{CMD_SELECT, ACT_SELECT},
                                {CMD_EXAMINE, ACT_EXAMINE},
                                {CMD_PICKUP, ACT_PICKUP},
                                {CMD_DROP, ACT_DROP},
                                {CMD_SELECT_PREVIOUS, ACT_SELECT_PREVIOUS},
                                {CMD_CHOOSE_POCKET, ACT_CHOOSE_POCKET},
                                {CMD_CHOOSE_POCKET + 4, ACT_CHOOSE_POCKET + 4},
                                {CMD_CHOOSE_POCKET + 5, ACT_NONE}};
    ASSERT_TRUE(StartGame(ITEM_LEVEL));
    for (const int* pCommand : nCommands)
    {
        // Process is called by itself, so that g_nAction can be read just as the command left it.
        g_nCurCmd = pCommand[0];
        Process();
        EXPECT_EQ(pCommand[1], g_nAction);
        // The command is used up in every row, even the last, where CMD_CHOOSE_POCKET + 5 lies
        // past the fifth pocket and gives no action.
        EXPECT_EQ(CMD_NONE, g_nCurCmd);
        // Without this the last row would read the action of the row before it instead of
        // ACT_NONE.
        g_nAction = ACT_NONE;
    }
}

} // namespace
