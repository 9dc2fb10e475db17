// actions_test.cpp -- the per-frame actions driven frame by frame: moves and
// their offsets, blocked turns, fuel and game over, the panel slide, and the
// pocket actions: select, pick up, drop and examine.
#include "bouncy.h"
#include "game.h"
#include "headless.h"
#include "ruleharness.h"
#include "rules.h"
#include "state.h"

#include <gtest/gtest.h>

namespace
{

// The droid stands at (2, 2) with free floor on every side.
const char* const OPEN_LEVEL = "legend\n. EMPTY\n# WALL 1\n@ DROID 1\n"
                               "map\n#####\n#...#\n#.@.#\n#...#\n#####\nend\n";

// The droid at (1, 1): up is (1, 0) inside the grid, down lies outside it.
const char* const EDGE_LEVEL = "legend\n. EMPTY\n@ DROID 0\nmap\n...\n.@.\nend\n";

// One row per direction. The cells are worked out for OPEN_LEVEL, where the droid starts at (2,
// 2), so a change to that map means a change to these rows.
struct MoveCase
{
    int nCmd;
    int nDir;
    // Either 1 or -1, multiplied into the expected size of the offset: moving up has -1 and 1, so
    // after 7 ticks the offset is (-8, 4).
    float fXSign, fYSign; // of the world offset during the move
    int nCol, nRow;       // where the droid arrives
};

class MoveTest : public RulesTest, public testing::WithParamInterface<MoveCase>
{
};

// Follows one move through three frames that add up to 35 ticks: 7, then 27 to stop one tick
// short, then the last one. The offset grows with the time passed, while the droid's coordinates
// and the pace count change at arrival.
TEST_P(MoveTest, SlidesFor35TicksThenArrives)
{
    const MoveCase& c = GetParam();
    ASSERT_TRUE(StartGame(OPEN_LEVEL));
    RunFrame(CMD_NONE, 1);
    RunFrame(c.nCmd, 7);
    ASSERT_TRUE(g_bMoving);
    EXPECT_EQ(c.nDir, g_nDroidDir);
    // A whole move covers 40 pixels across and 20 down in 35 ticks, so at tick 7 the offset is 40
    // * 7 / 35 = 8 and 20 * 7 / 35 = 4. The shade goes through 256 in the same time: 256 * 7 / 35
    // = 51.2.
    EXPECT_FLOAT_EQ(8.0f * c.fXSign, g_fDroidXStep);
    EXPECT_FLOAT_EQ(4.0f * c.fYSign, g_fDroidYStep);
    EXPECT_FLOAT_EQ(51.2f, g_fShadeStep);
    // The droid's cell, still the one it leaves, shows the way it goes.
    EXPECT_EQ(CELL_DROID, CellType(2, 2));
    EXPECT_EQ(c.nDir, CellParam(2, 2));

    // Now at tick 7 + 27 = 34, the last before arrival: 40 * 34 / 35 = 38.857143 and 20 * 34 / 35
    // = 19.428572. The droid must still count as standing in the cell it leaves.
    RunFrame(CMD_NONE, 27);
    ASSERT_TRUE(g_bMoving);
    EXPECT_FLOAT_EQ(38.857143f * c.fXSign, g_fDroidXStep);
    EXPECT_FLOAT_EQ(19.428572f * c.fYSign, g_fDroidYStep);
    EXPECT_EQ(2, g_nDroidX);
    EXPECT_EQ(0, g_nPaces);

    // Tick 35 ends the move. The offsets go back to exactly zero, because the new coordinates now
    // hold the whole step; an offset left over would show the world displaced by a cell.
    RunFrame(CMD_NONE, 1);
    EXPECT_FALSE(g_bMoving);
    EXPECT_EQ(0.0f, g_fDroidXStep);
    EXPECT_EQ(0.0f, g_fDroidYStep);
    EXPECT_EQ(0.0f, g_fShadeStep);
    EXPECT_EQ(1, g_nPaces);
    EXPECT_EQ(c.nCol, g_nDroidX);
    EXPECT_EQ(c.nRow, g_nDroidY);
    EXPECT_EQ(CELL_EMPTY, CellType(2, 2));
    EXPECT_EQ(c.nDir, CellParam(2, 2)); // the floor left keeps the direction
    EXPECT_EQ(CELL_DROID, CellType(c.nCol, c.nRow));
    EXPECT_EQ(c.nDir, CellParam(c.nCol, c.nRow));
    // The move must clear the old cell as well as fill the new one, or the grid would hold two
    // droids.
    EXPECT_EQ(1, CountCells(CELL_DROID));
}

INSTANTIATE_TEST_SUITE_P(EachDirection, MoveTest,
                         testing::Values(MoveCase{CMD_UP, DIR_UP, -1, 1, 2, 1},
                                         MoveCase{CMD_RIGHT, DIR_RIGHT, -1, -1, 3, 2},
                                         MoveCase{CMD_DOWN, DIR_DOWN, 1, -1, 2, 3},
                                         MoveCase{CMD_LEFT, DIR_LEFT, 1, 1, 1, 2}));

// The second frame jumps from tick 1 to tick 61, well past the end at 35. The move must stop at
// one cell, x = 3, and drop the surplus time rather than overshoot or carry it on.
TEST_F(RulesTest, AMoveEndsWhenAFrameComesLate)
{
    ASSERT_TRUE(StartGame(OPEN_LEVEL));
    RunFrame(CMD_NONE, 1);
    RunFrame(CMD_RIGHT, 1);
    RunFrame(CMD_NONE, 60);
    EXPECT_FALSE(g_bMoving);
    EXPECT_EQ(3, g_nDroidX);
    EXPECT_EQ(0.0f, g_fDroidXStep);
}

// EDGE_LEVEL has rows 0 and 1, so a step down from (1, 1) leads to row 2, which does not exist.
// The coordinates still advance, but no cell can be marked, so after such a move the grid alone
// does not tell where the droid is.
TEST_F(RulesTest, AMoveOffTheGridLeavesNoDroidCell)
{
    ASSERT_TRUE(StartGame(EDGE_LEVEL));
    RunFrame(CMD_DOWN);
    RunUntilStill();
    EXPECT_EQ(1, g_nDroidX);
    EXPECT_EQ(2, g_nDroidY);
    EXPECT_EQ(0, CountCells(CELL_DROID));
}

// The neighbours are the same for every row, so a case needs just the command and the direction
// the droid must end up facing.
struct BlockedCase
{
    int nCmd;
    int nDir;
};

class BlockedTest : public RulesTest, public testing::WithParamInterface<BlockedCase>
{
};

// Walled in by a wall, an item, a forcefield and the computer, the droid only turns.
TEST_P(BlockedTest, TurnsOnTheSpot)
{
    // The droid is at (1, 1) with the wall above, the fuel to the right, the computer below and
    // the forcefield to the left, so each command meets a different kind of obstacle on one map.
    ASSERT_TRUE(StartGame("legend\n. EMPTY\n# WALL 1\nf FUEL\nF FORCEFIELD 2\nC COMPUTER\n"
                          "@ DROID 1\nmap\n.#.\nF@f\n.C.\nend\n"));
    const BlockedCase& c = GetParam();
    RunFrame(c.nCmd);
    // Longer than the 35 ticks of a move, so a move started by mistake would have ended by now and
    // would show in the coordinates and the pace count.
    RunFrame(CMD_NONE, 50);
    EXPECT_FALSE(g_bMoving);
    EXPECT_EQ(c.nDir, g_nDroidDir);
    EXPECT_EQ(CELL_DROID, CellType(1, 1));
    EXPECT_EQ(c.nDir, CellParam(1, 1));
    EXPECT_EQ(1, g_nDroidX);
    EXPECT_EQ(1, g_nDroidY);
    EXPECT_EQ(0, g_nPaces);
    // The neighbours must be untouched: walking into fuel does not collect it, and walking into a
    // forcefield does not open it.
    EXPECT_EQ(CELL_WALL, CellType(1, 0));
    EXPECT_EQ(CELL_FUEL, CellType(2, 1));
    EXPECT_EQ(CELL_COMPUTER, CellType(1, 2));
    EXPECT_EQ(CELL_FORCEFIELD, CellType(0, 1));
}

INSTANTIATE_TEST_SUITE_P(EachSide, BlockedTest,
                         testing::Values(BlockedCase{CMD_UP, DIR_UP},
                                         BlockedCase{CMD_RIGHT, DIR_RIGHT},
                                         BlockedCase{CMD_DOWN, DIR_DOWN},
                                         BlockedCase{CMD_LEFT, DIR_LEFT}));

// The 16th tick takes the first unit. The 100-tick frame spans six periods of 16 and still costs
// one unit, so the loss depends on the frames run as well as on the time passed.
TEST_F(RulesTest, FuelFallsOneUnitPerSixteenTicks)
{
    ASSERT_TRUE(StartGame(OPEN_LEVEL));
    RunFrame(CMD_NONE, 15);
    EXPECT_EQ(FUEL_FULL, g_nFuel);
    RunFrame(CMD_NONE, 1);
    EXPECT_EQ(FUEL_FULL - 1, g_nFuel);
    // A long frame still takes one unit only.
    RunFrame(CMD_NONE, 100);
    EXPECT_EQ(FUEL_FULL - 2, g_nFuel);
}

// Either condition alone must stop the loss, so they are tried one after the other. 5000 ticks is
// over 300 periods, and the time still runs on meanwhile, which is why a single tick is enough to
// lose a unit once play resumes.
TEST_F(RulesTest, FuelStandsStillWithTheMenuOpenOrOutOfPlay)
{
    ASSERT_TRUE(StartGame(OPEN_LEVEL));
    g_bMenu = -1;
    RunFrame(CMD_NONE, 5000);
    EXPECT_EQ(FUEL_FULL, g_nFuel);
    g_bMenu = 0;
    g_enuGameState = GAME_TITLE;
    RunFrame(CMD_NONE, 5000);
    EXPECT_EQ(FUEL_FULL, g_nFuel);
    // Back in play the waiting unit is taken at once.
    g_enuGameState = GAME_PLAYING;
    RunFrame(CMD_NONE, 1);
    EXPECT_EQ(FUEL_FULL - 1, g_nFuel);
}

// The game is over: a pocket action of the last frame is never performed.
TEST_F(RulesTest, TheLastFuelUnitEndsTheGameAndDropsThePocketAction)
{
    ASSERT_TRUE(StartGame(OPEN_LEVEL));
    // With one unit left, the 16-tick frame below reaches zero. The panel starts fully shown, so
    // its order to slide out can be seen.
    g_nFuel = 1;
    g_enuStatState = STAT_SHOWN;
    g_nStatPos = 0;
    // Selecting would turn pocket 0 into pocket 1, so a pocket still at 0 proves the action was
    // dropped. The panel has been told to slide out but has not moved yet in this frame.
    RunFrame(CMD_SELECT, 16);
    EXPECT_EQ(0, g_nFuel);
    EXPECT_EQ(GAME_OVER, g_enuGameState);
    EXPECT_EQ(STAT_SLIDE_OUT, g_enuStatState);
    EXPECT_EQ(0, g_nStatPos);
    EXPECT_EQ(ACT_NONE, g_nAction);
    EXPECT_EQ(0, g_nPocket);
    // Another full fuel period: the fuel must not go below zero, and the dropped action must not
    // turn up a frame late.
    RunFrame(CMD_NONE, 16);
    EXPECT_EQ(0, g_nFuel);
    EXPECT_EQ(0, g_nPocket);
}

// The fuel runs out at tick 16 of the 35-tick move. The droid must still reach (1, 2) and have the
// pace counted, instead of being left between two cells.
TEST_F(RulesTest, AMoveGoesOnAfterTheGameIsOver)
{
    ASSERT_TRUE(StartGame(OPEN_LEVEL));
    g_nFuel = 1;
    RunFrame(CMD_LEFT, 16);
    EXPECT_EQ(GAME_OVER, g_enuGameState);
    RunUntilStill();
    EXPECT_EQ(1, g_nDroidX);
    EXPECT_EQ(1, g_nPaces);
}

// Positions run from 0, fully shown, to 120, fully hidden. Each row gives a start, a number of
// frames and the state and position expected after them.
struct SlideCase
{
    int nState, nPos; // at the start
    int nFrames;
    int nEndState, nEndPos;
};

class SlideTest : public RulesTest, public testing::WithParamInterface<SlideCase>
{
};

TEST_P(SlideTest, MovesFivePixelsPerFrame)
{
    const SlideCase& c = GetParam();
    ASSERT_TRUE(StartGame(OPEN_LEVEL));
    // The panel has to slide out of play too. Fuel does not fall on the title, so no game over can
    // change the panel's state in the middle of a case.
    g_enuGameState = GAME_TITLE;
    g_enuStatState = c.nState;
    g_nStatPos = c.nPos;
    for (int i = 0; i < c.nFrames; i++)
        RunFrame();
    EXPECT_EQ(c.nEndState, g_enuStatState);
    EXPECT_EQ(c.nEndPos, g_nStatPos);
}

// Sliding in, 23 frames give 120 - 23 * 5 = 5 and the 24th reaches 0 and ends the slide at once;
// from 3 the position stops at 0, not -2. Sliding out ends one frame later: the 24th frame reaches
// 120, and the 25th turns the state to idle.
INSTANTIATE_TEST_SUITE_P(InAndOut, SlideTest,
                         testing::Values(SlideCase{STAT_SLIDE_IN, 120, 23, STAT_SLIDE_IN, 5},
                                         SlideCase{STAT_SLIDE_IN, 120, 24, STAT_SHOWN, 0},
                                         SlideCase{STAT_SLIDE_IN, 3, 1, STAT_SHOWN, 0},
                                         SlideCase{STAT_SLIDE_OUT, 0, 24, STAT_SLIDE_OUT, 120},
                                         SlideCase{STAT_SLIDE_OUT, 0, 25, STAT_IDLE, 120},
                                         SlideCase{STAT_SHOWN, 0, 10, STAT_SHOWN, 0},
                                         SlideCase{STAT_IDLE, 120, 10, STAT_IDLE, 120}));

TEST_F(RulesTest, SelectCyclesThroughTheFivePockets)
{
    ASSERT_TRUE(StartGame(OPEN_LEVEL));
    // Starting from pocket 0, the fifth press wraps from 4 to 0, and the sixth shows that the
    // cycle goes on from there.
    const int nExpected[] = {1, 2, 3, 4, 0, 1};
    for (int nPocket : nExpected)
    {
        RunFrame(CMD_SELECT);
        EXPECT_EQ(nPocket, g_nPocket);
    }
}

// The pad's left shoulder goes the other way round.
TEST_F(RulesTest, SelectPreviousCyclesBackThroughTheFivePockets)
{
    ASSERT_TRUE(StartGame(OPEN_LEVEL));
    // The first press already wraps, from 0 to 4; a plain decrement would give -1.
    const int nExpected[] = {4, 3, 2, 1, 0, 4};
    for (int nPocket : nExpected)
    {
        RunFrame(CMD_SELECT_PREVIOUS);
        EXPECT_EQ(nPocket, g_nPocket);
    }
}

// The number keys choose a pocket whichever is selected; nothing beyond the
// fifth.
TEST_F(RulesTest, ChoosePocketSelectsThatPocket)
{
    ASSERT_TRUE(StartGame(OPEN_LEVEL));
    // The repeated 4 shows that choosing the selected pocket again keeps it, unlike the cycling
    // commands.
    const int nChosen[] = {2, 4, 4, 0, 3, 1};
    for (int nPocket : nChosen)
    {
        RunFrame(CMD_CHOOSE_POCKET + nPocket);
        EXPECT_EQ(nPocket, g_nPocket);
    }
    // The valid numbers are 0 to 4, so this is the first one too high. It is set as an action, not
    // sent as a command, so that Actions itself has to refuse it; the selection stays at 1 and the
    // action is still used up.
    g_nAction = ACT_CHOOSE_POCKET + POCKET_COUNT;
    Actions();
    EXPECT_EQ(1, g_nPocket);
    EXPECT_EQ(ACT_NONE, g_nAction);
}

struct PickUpCase
{
    int nType, nParam; // of the faced cell
    bool bTaken;
};

class PickUpTest : public RulesTest, public testing::WithParamInterface<PickUpCase>
{
};

// The droid of EDGE_LEVEL faces (1, 0) from the start, so the cell put there is the one it reaches
// for.
TEST_P(PickUpTest, TakesOnlyItemsIntoAnEmptyPocket)
{
    const PickUpCase& c = GetParam();
    ASSERT_TRUE(StartGame(EDGE_LEVEL));
    PutCell(1, 0, c.nType, c.nParam);
    // Not the pocket a new game selects, so an item stored in a fixed pocket would be noticed.
    g_nPocket = 2;
    RunFrame(CMD_PICKUP);
    if (c.bTaken)
    {
        EXPECT_EQ(std::make_pair(c.nType, c.nParam), PocketAt(2));
        EXPECT_EQ(CELL_EMPTY, CellType(1, 0));
        // The item's number has to leave the cell along with its type, or the floor would keep a
        // stale parameter.
        EXPECT_EQ(0, CellParam(1, 0));
    }
    else
    {
        EXPECT_EQ(std::make_pair(POCKET_EMPTY, POCKET_EMPTY), PocketAt(2));
        EXPECT_EQ(c.nType, CellType(1, 0));
        EXPECT_EQ(c.nParam, CellParam(1, 0));
    }
    EXPECT_EQ(ACT_NONE, g_nAction);
}

// The first six rows are the items that can be carried; the other six must stay in place with
// their numbers. Empty floor is given a 2 because floor can hold a non-zero parameter: it keeps
// the direction of a droid that left it.
INSTANTIATE_TEST_SUITE_P(
    EachCellType, PickUpTest,
    testing::Values(PickUpCase{CELL_TELEPORT_KEY, 4, true}, PickUpCase{CELL_FUEL, 0, true},
                    PickUpCase{CELL_CHIP, 6, true}, PickUpCase{CELL_OBJECT, 3, true},
                    PickUpCase{CELL_REFUEL, 0, true}, PickUpCase{CELL_RETURN, 0, true},
                    PickUpCase{CELL_EMPTY, 2, false}, PickUpCase{CELL_WALL, 5, false},
                    PickUpCase{CELL_FORCEFIELD, 6, false}, PickUpCase{CELL_TELEPORT_PAD, 4, false},
                    PickUpCase{CELL_COMPUTER, 0, false}, PickUpCase{CELL_DROID, 1, false}));

// The item goes to the selected pocket or nowhere: pocket 1 is free, but the fuel must not be
// diverted into it, nor may it replace the chip.
TEST_F(RulesTest, PickUpIntoAFullPocketDoesNothingEvenWithOthersEmpty)
{
    ASSERT_TRUE(StartGame(EDGE_LEVEL));
    PutCell(1, 0, CELL_FUEL, 0);
    SetPocket(CELL_CHIP, 3, 0);
    RunFrame(CMD_PICKUP);
    EXPECT_EQ(std::make_pair((int)CELL_CHIP, 3), PocketAt(0));
    EXPECT_EQ(std::make_pair(POCKET_EMPTY, POCKET_EMPTY), PocketAt(1));
    EXPECT_EQ(CELL_FUEL, CellType(1, 0));
}

// A selection outside the pockets finds no item: picking up, dropping and
// examining change nothing and show nothing.
TEST_F(RulesTest, WithoutAPocketSelectedThePocketActionsChangeNothing)
{
    ASSERT_TRUE(StartGame(EDGE_LEVEL));
    // Each chip carries its pocket's number, so the last loop notices a chip that was lost,
    // replaced or swapped.
    for (int i = 0; i < POCKET_COUNT; i++)
        SetPocket(CELL_CHIP, i, i);
    g_nPocket = POCKET_COUNT;
    PutCell(1, 0, CELL_FUEL, 0);
    RunFrame(CMD_PICKUP);
    EXPECT_EQ(CELL_FUEL, CellType(1, 0));
    // The faced cell is freed first; with the fuel still there the drop would be refused anyway
    // and prove nothing.
    PutCell(1, 0, CELL_EMPTY, 0);
    RunFrame(CMD_DROP);
    EXPECT_EQ(CELL_EMPTY, CellType(1, 0));
    ResetBouncyText();
    RunFrame(CMD_EXAMINE);
    EXPECT_TRUE(ShownLines().empty());
    for (int i = 0; i < POCKET_COUNT; i++)
        EXPECT_EQ(std::make_pair((int)CELL_CHIP, i), PocketAt(i));
}

// The two results are separate because a chip can leave the pocket without reaching the faced
// cell, as it does when dropped off the grid.
struct DropCase
{
    int nDir;
    int nFacedType;    // put on the faced cell when it lies in the grid
    bool bPocketFull;  // the selected pocket holds a chip numbered 6
    bool bLeaves;      // the chip leaves the pocket
    bool bOnFacedCell; // and lies on the faced cell
};

class DropTest : public RulesTest, public testing::WithParamInterface<DropCase>
{
};

TEST_P(DropTest, PutsTheItemOnFreeFloor)
{
    const DropCase& c = GetParam();
    ASSERT_TRUE(StartGame(EDGE_LEVEL));
    g_nDroidDir = c.nDir;
    // This cell is filled and checked even when the droid faces down, to show that a drop the
    // other way leaves it alone.
    PutCell(1, 0, c.nFacedType, 0);
    g_nPocket = 3;
    if (c.bPocketFull)
        SetPocket(CELL_CHIP, 6, 3);
    RunFrame(CMD_DROP);
    std::pair<int, int> empty(POCKET_EMPTY, POCKET_EMPTY), chip(CELL_CHIP, 6);
    EXPECT_EQ(c.bLeaves || !c.bPocketFull ? empty : chip, PocketAt(3));
    EXPECT_EQ(c.bOnFacedCell ? CELL_CHIP : c.nFacedType, CellType(1, 0));
    EXPECT_EQ(c.bOnFacedCell ? 6 : 0, CellParam(1, 0));
    // Counting over the whole grid tells a lost chip from one that landed in a wrong cell.
    EXPECT_EQ(c.bOnFacedCell ? 1 : 0, CountCells(CELL_CHIP));
}

INSTANTIATE_TEST_SUITE_P(Cases, DropTest,
                         testing::Values(DropCase{DIR_UP, CELL_EMPTY, true, true, true},
                                         DropCase{DIR_UP, CELL_WALL, true, false, false},
                                         DropCase{DIR_UP, CELL_FUEL, true, false, false},
                                         DropCase{DIR_UP, CELL_EMPTY, false, false, false},
                                         // Dropped off the grid, the item is lost.
                                         DropCase{DIR_DOWN, CELL_EMPTY, true, true, false}));

struct ExamineCase
{
    const char* szName;
    int nFacedType, nFacedParam;
    int nPocketType, nPocketParam;
    std::vector<ShownLine> lines;
};

// GoogleTest finds this overload by argument lookup and uses it to print the parameter; without it
// a failure would show the struct's raw bytes.
void PrintTo(const ExamineCase& c, std::ostream* pOut)
{
    *pOut << c.szName;
}

class ExamineTest : public RulesTest, public testing::WithParamInterface<ExamineCase>
{
};

// A faced forcefield comes before the pocket: the first case holds chip 3 but must show the
// forcefield's 7. With any other faced cell tried here the selected item is named, and an empty
// pocket or a type that is no item shows nothing.
TEST_P(ExamineTest, NamesTheFacedForcefieldOrTheSelectedItem)
{
    const ExamineCase& c = GetParam();
    ASSERT_TRUE(StartGame(EDGE_LEVEL));
    PutCell(1, 0, c.nFacedType, c.nFacedParam);
    g_nPocket = 4;
    SetPocket(c.nPocketType, c.nPocketParam, 4);
    ResetBouncyText();
    RunFrame(CMD_EXAMINE);
    EXPECT_EQ(c.lines, ShownLines());
    // The message is timed to end 360 ticks after the current time. With nothing shown the timer
    // stays 0, so the next examine is not held up.
    EXPECT_EQ(c.lines.empty() ? 0 : g_nTimer + 360, g_nExamineTimer);
    EXPECT_EQ(std::make_pair(c.nPocketType, c.nPocketParam), PocketAt(4));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExamineTest,
    testing::Values(ExamineCase{"Forcefield", CELL_FORCEFIELD, 7, CELL_CHIP, 3,
                                Message({{"FORCEFIELD", 60}, {"7", 140}})},
                    ExamineCase{"Key", CELL_WALL, 1, CELL_TELEPORT_KEY, 2,
                                Message({{"TELEPORTER", 60}, {"KEY", 140}})},
                    ExamineCase{"Fuel", CELL_EMPTY, 0, CELL_FUEL, 0, Message({{"FUEL", 60}})},
                    ExamineCase{"Chip", CELL_EMPTY, 0, CELL_CHIP, 12,
                                Message({{"CPU", 60}, {"12", 140}})},
                    ExamineCase{"Object", CELL_EMPTY, 0, CELL_OBJECT, 4, Message({{"OBJECT", 60}})},
                    ExamineCase{"Refuel", CELL_COMPUTER, 0, CELL_REFUEL, 0,
                                Message({{"REFUEL AT", 60}, {"BASE", 140}})},
                    ExamineCase{"Return", CELL_EMPTY, 0, CELL_RETURN, 0,
                                Message({{"RETURN TO", 60}, {"BASE", 140}})},
                    ExamineCase{"EmptyPocket", CELL_WALL, 1, POCKET_EMPTY, POCKET_EMPTY, {}},
                    ExamineCase{"OddPocket", CELL_EMPTY, 0, CELL_DROID, 1, {}}),
    [](const testing::TestParamInfo<ExamineCase>& info) { return std::string(info.param.szName); });

TEST_F(RulesTest, ExamineWaitsForTheRunningMessageToEnd)
{
    ASSERT_TRUE(StartGame(EDGE_LEVEL));
    PutCell(1, 0, CELL_FORCEFIELD, 7);
    ResetBouncyText();
    // A non-zero timer means a message is still running. The request is then used up, not kept for
    // later, and the running time is not extended.
    g_nExamineTimer = 12345;
    RunFrame(CMD_EXAMINE);
    EXPECT_TRUE(ShownLines().empty());
    EXPECT_EQ(12345, g_nExamineTimer);
    EXPECT_EQ(ACT_NONE, g_nAction);
}

} // namespace
