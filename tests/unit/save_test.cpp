// save_test.cpp -- the save slot through the game menu: round trips, the
// file layout, and damaged, hostile or unwritable slots that must leave the
// game in progress and the previous slot as they were.
#include "bouncy.h"
#include "common.h"
#include "game.h"
#include "headless.h"
#include "maze.h"
#include "menu.h"
#include "ruleharness.h"
#include "rules.h"
#include "save.h"
#include "state.h"

#include <climits>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

// A 5 x 4 grid: the droid at (2, 2) below the computer, two objects.
const char* const SAVE_LEVEL = "legend\n. EMPTY\n# WALL 1\no OBJECT 3\nc CHIP 7\nf FUEL\n"
                               "C COMPUTER\n@ DROID 1\nmap\n#o.c#\n#.C.#\n#.@f#\n#o..#\nend\n";
// A header of 12 bytes, then 8 for each cell, a word for its type and one for its parameter: 12 +
// 160 = 172, which is also where the block of game values starts.
const int LEVEL_BYTES = 12 + 8 * 5 * 4;

// Positions count 4-byte words from the start of the block, so WORD_FUEL lies at byte 172 + 4 * 5
// = 192 of the slot.
enum BlockWordPos
{
    WORD_DROID_X = 0,
    WORD_DROID_Y = 1,
    WORD_DIR = 2,
    WORD_OBJECTS = 3,
    WORD_PACES = 4,
    WORD_FUEL = 5,
    WORD_POCKETS = 6 // nType, nParam of pockets 0..4
};

std::vector<unsigned char> ReadFile(const char* szPath)
{
    // A file that cannot be opened reads as an empty vector, so callers check the size or compare
    // the content.
    std::ifstream file(szPath, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(file), {});
}

void WriteFile(const char* szPath, const std::vector<unsigned char>& bytes)
{
    std::ofstream file(szPath, std::ios::binary | std::ios::trunc);
    file.write((const char*)bytes.data(), bytes.size());
}

// Everything a load may change, and what it must keep.
std::vector<int> Snapshot()
{
    int nWidth, nHeight;
    g_lpCMaze->GetMazeSize(&nWidth, &nHeight);
    // The grid's size comes first and the cells last, so two snapshots are equal only if size,
    // counters, pockets and both layers of every cell agree. The maze pointer is left out; tests
    // that care whether the grid object was replaced compare it themselves.
    std::vector<int> state = {nWidth,     nHeight,  g_nDroidX, g_nDroidY, g_nDroidDir,
                              g_nObjects, g_nPaces, g_nFuel,   g_nPocket, g_nMaxObjects};
    for (int i = 0; i < POCKET_COUNT; i++)
    {
        state.push_back(PocketAt(i).first);
        state.push_back(PocketAt(i).second);
    }
    for (int nRow = 0; nRow < nHeight; nRow++)
        for (int nCol = 0; nCol < nWidth; nCol++)
        {
            state.push_back(CellType(nCol, nRow));
            state.push_back(CellParam(nCol, nRow));
        }
    return state;
}

class SaveTest : public TempDirRulesTest
{
  protected:
    void SetUp() override
    {
        // A failed ASSERT inside the base SetUp only returns from that function; the wrapper stops
        // this one too, before a game starts and saves in the wrong directory.
        ASSERT_NO_FATAL_FAILURE(TempDirRulesTest::SetUp());
        ASSERT_TRUE(StartGame(SAVE_LEVEL));
    }

    // Chooses a game-menu entry as the player does, menu open, cursor, Enter,
    // and expects its message.
    void Choose(int nEntry, const std::vector<ShownLine>& message)
    {
        g_bMenu = -1;
        g_nMenuPos = nEntry;
        // Clears the lines of earlier messages, so that ShownLines returns just what this choice
        // put up.
        ResetBouncyText();
        RunFrame(CMD_ENTER);
        // The menu has to close whether the choice worked or failed; the message then stays up for
        // 360 ticks counted from this frame.
        EXPECT_FALSE(g_bMenu);
        EXPECT_EQ(message, ShownLines());
        EXPECT_EQ(g_nTimer + 360, g_nExamineTimer);
    }

    // A game worth saving: walked two cells, an object picked up, other
    // items carried, an object deposited.
    void PlayABit()
    {
        // From (2, 2) the droid walks left to (1, 2) and up to (1, 1). The third move is blocked
        // by the object at (1, 0) and adds no pace, so two are counted, and the pickup puts the
        // object with look 3 in pocket 0. The remaining values are set directly.
        RunFrame(CMD_LEFT);
        RunUntilStill();
        RunFrame(CMD_UP);
        RunUntilStill();
        RunFrame(CMD_UP);
        RunFrame(CMD_PICKUP);
        SetPocket(CELL_TELEPORT_KEY, 9, 2);
        SetPocket(CELL_FUEL, 0, 4);
        g_nObjects = 1;
        g_nFuel = 321;
        g_nPocket = 4;
    }
};

const int MENU_SAVE = 1, MENU_LOAD = 2;
const std::vector<ShownLine> SAVED = Message({{"GAME", 60}, {"SAVED", 130}});
const std::vector<ShownLine> LOADED = Message({{"GAME", 60}, {"LOADED", 130}});
const std::vector<ShownLine> FILE_ERROR = Message({{"FILE ERROR", 60}});

TEST_F(SaveTest, LoadGivesBackTheSavedGameButKeepsTheSelectedPocket)
{
    PlayABit();
    ASSERT_EQ(std::make_pair((int)CELL_OBJECT, 3), PocketAt(0));
    std::vector<int> saved = Snapshot();
    Choose(MENU_SAVE, SAVED);
    // The Enter that saves does not use the selected item.
    EXPECT_EQ(saved, Snapshot());

    // From here each kind of saved value is changed: position, a cell, a pocket, the objects, the
    // fuel. A load that forgot one of them would fail the last comparison.
    RunFrame(CMD_DOWN);
    RunUntilStill();
    PutCell(1, 0, CELL_FUEL, 0);
    SetPocket(POCKET_EMPTY, POCKET_EMPTY, 0);
    g_nObjects = 0;
    g_nFuel = 20;
    g_nPocket = 2;
    CMaze* pOld = g_lpCMaze;
    ASSERT_NE(saved, Snapshot());

    Choose(MENU_LOAD, LOADED);
    // The addresses can only be relied on to differ if the new grid is built while the old one
    // still exists, which is also what lets a failed load keep the old one.
    EXPECT_NE(pOld, g_lpCMaze);
    EXPECT_EQ(2, g_nPocket);
    // The snapshot holds the selected pocket, which a load leaves at 2, so it is put back to its
    // value at the save before comparing.
    g_nPocket = 4;
    EXPECT_EQ(saved, Snapshot());
}

TEST_F(SaveTest, TheSlotIsTheGridFollowedByTheBlock)
{
    PlayABit();
    EXPECT_EQ(0, SaveGame());
    std::vector<unsigned char> bytes = ReadFile(SAVE_FILE);
    ASSERT_EQ((size_t)LEVEL_BYTES + SAVE_BLOCK_BYTES, bytes.size());
    EXPECT_EQ(MAZE_MAGIC, ReadWord(&bytes[0]));
    // Cells are stored row by row: column 1 of row 1 is cell 1 + 5 * 1 = 6, at byte 12 + 48 = 60.
    // The droid is found where PlayABit left it, not where the level put it.
    EXPECT_EQ(CELL_DROID, ReadWord(&bytes[12 + 8 * (1 + 5 * 1)]));
    const unsigned char* pBlock = &bytes[LEVEL_BYTES];
    // Position, direction, objects, paces and fuel, then five pairs for the pockets. Pockets 1 and
    // 3 are empty, which is stored as -1 in both words of the pair.
    const int nExpected[] = {
        1, 1,  DIR_UP, 1,         2, 321, CELL_OBJECT, 3, -1, -1, CELL_TELEPORT_KEY,
        9, -1, -1,     CELL_FUEL, 0};
    for (int i = 0; i < SAVE_BLOCK_BYTES / 4; i++)
        EXPECT_EQ(nExpected[i], ReadWord(pBlock + 4 * i)) << "word " << i;
    EXPECT_EQ((std::set<std::string>{"savegame", "savegame.map"}), FilesHere());
}

TEST_F(SaveTest, SavingTwiceKeepsTheSecond)
{
    EXPECT_EQ(0, SaveGame());
    g_nFuel = 77;
    EXPECT_EQ(0, SaveGame());
    // A third value, so that neither a load that does nothing nor one that finds the first save
    // can pass.
    g_nFuel = 5;
    EXPECT_EQ(0, LoadGame());
    EXPECT_EQ(77, g_nFuel);
}

TEST_F(SaveTest, ASavedSlotIsLoadableAndCheckingItChangesNothing)
{
    PlayABit();
    ASSERT_EQ(0, SaveGame());
    // With the slot moved away, the two checks below show that the path given is the one examined:
    // the moved file is accepted and the usual name, now absent, is refused.
    ASSERT_EQ(0, rename(SAVE_FILE, "upload"));
    std::vector<int> before = Snapshot();
    CMaze* pOld = g_lpCMaze;
    EXPECT_EQ(1, IsLoadableSlot("upload"));
    EXPECT_EQ(0, IsLoadableSlot(SAVE_FILE));
    EXPECT_EQ(pOld, g_lpCMaze);
    EXPECT_EQ(before, Snapshot());
}

TEST_F(SaveTest, ADroidThatWalkedOffTheGridLoadsBack)
{
    // Both coordinates lie outside the 5 x 4 grid and must still be accepted; the damaged slots
    // below show that the extremes of int are not.
    g_nDroidX = -3;
    g_nDroidY = 7;
    ASSERT_EQ(0, SaveGame());
    g_nDroidX = 2;
    g_nDroidY = 2;
    EXPECT_EQ(0, LoadGame());
    EXPECT_EQ(-3, g_nDroidX);
    EXPECT_EQ(7, g_nDroidY);
}

TEST_F(SaveTest, ALoadWinsAtTheLevelsTotal)
{
    // One object deposited and one carried, while the grid still shows both of its own. The total
    // must nevertheless load as 2, so that depositing the carried one makes 1 + 1 = 2 and wins.
    g_nObjects = 1;
    SetPocket(CELL_OBJECT, 0, 0);
    EXPECT_EQ(0, SaveGame());
    ASSERT_EQ(0, LoadGame());
    EXPECT_EQ(2, g_nMaxObjects);
    g_nDroidDir = DIR_UP; // facing the computer
    RunFrame(CMD_ENTER);
    EXPECT_EQ(GAME_WON, g_enuGameState);
}

// A game abandoned and saved before the next fuel step keeps an empty tank;
// a new game starts with a full one; the paces stop at the largest int.
TEST_F(SaveTest, TheEdgesOfTheTankAndCountersLoadBack)
{
    const int nEdges[][2] = {{0, 0}, {FUEL_FULL, INT_MAX}};
    for (const auto& edge : nEdges)
    {
        g_nFuel = edge[0];
        g_nPaces = edge[1];
        g_nObjects = 0;
        ASSERT_EQ(0, SaveGame());
        // Values unlike either edge, so a load that left them alone would be noticed.
        g_nFuel = 99;
        g_nPaces = 5;
        ASSERT_EQ(0, LoadGame()) << "fuel " << edge[0];
        EXPECT_EQ(edge[0], g_nFuel);
        EXPECT_EQ(edge[1], g_nPaces);
        EXPECT_EQ(0, g_nObjects);
    }
}

// A slot one pace short of the largest count: the next moves stop there.
TEST_F(SaveTest, PacesLoadedNearTheLargestIntStopThere)
{
    // The first move brings the count to INT_MAX; the other two would overflow a signed int, which
    // is undefined behaviour, if the count did not stop there.
    g_nPaces = INT_MAX - 1;
    ASSERT_EQ(0, SaveGame());
    g_nPaces = 0;
    ASSERT_EQ(0, LoadGame());
    for (int nCmd : {CMD_LEFT, CMD_RIGHT, CMD_LEFT})
    {
        RunFrame(nCmd);
        RunUntilStill();
        EXPECT_EQ(INT_MAX, g_nPaces);
    }
}

TEST_F(SaveTest, LoadingWithoutASlotChangesNothing)
{
    std::vector<int> before = Snapshot();
    CMaze* pOld = g_lpCMaze;
    EXPECT_EQ(ERR_LOAD, LoadGame());
    Choose(MENU_LOAD, FILE_ERROR);
    EXPECT_EQ(pOld, g_lpCMaze);
    EXPECT_EQ(before, Snapshot());
}

struct DamageCase
{
    const char* szName;
    int nCutTo;  // file length kept, or -1
    int nWordAt; // byte offset of a word to overwrite, or -1
    int nValue;  // for it
};

void PrintTo(const DamageCase& c, std::ostream* pOut)
{
    *pOut << c.szName;
}

class DamagedSlotTest : public SaveTest, public testing::WithParamInterface<DamageCase>
{
};

TEST_P(DamagedSlotTest, LeavesTheGameInProgressUntouched)
{
    const DamageCase& c = GetParam();
    PlayABit();
    ASSERT_EQ(0, SaveGame());
    std::vector<unsigned char> bytes = ReadFile(SAVE_FILE);
    // The cut comes before the overwrite, so a case using both must keep the whole word within the
    // length it cuts to; otherwise the index runs past the vector.
    if (c.nCutTo >= 0)
        bytes.resize(c.nCutTo);
    if (c.nWordAt >= 0)
        PutWord(&bytes[c.nWordAt], c.nValue);
    WriteFile(SAVE_FILE, bytes);

    // The game moves on from what was saved. Were it still in the saved state, a load that wrongly
    // took some of the slot's values could go unnoticed.
    RunFrame(CMD_DOWN);
    RunUntilStill();
    g_nFuel = 99;
    std::vector<int> before = Snapshot();
    CMaze* pOld = g_lpCMaze;
    testing::internal::CaptureStdout(); // the grid reader names what it rejects
    EXPECT_EQ(0, IsLoadableSlot(SAVE_FILE));
    EXPECT_EQ(ERR_LOAD, LoadGame());
    Choose(MENU_LOAD, FILE_ERROR);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(pOld, g_lpCMaze);
    EXPECT_EQ(before, Snapshot());
}

const int BLOCK = LEVEL_BYTES;
// The type and parameter of pocket 0, at bytes 172 + 24 = 196 and 200. PlayABit leaves an object
// of look 3 there. Eight bytes on from the parameter, at 208, is that of pocket 1, which is empty.
const int POCKET_TYPE = BLOCK + 4 * WORD_POCKETS, POCKET_PARAM = POCKET_TYPE + 4;

// Each case breaks one thing in an otherwise good slot. "InsideTheBlock" keeps 232 of 236 bytes,
// so just the last word is missing; "InsideTheCells" ends halfway through the fourth cell.
// "NoCells" and "HugeGrid" overwrite the word after the magic, a dimension of the grid. Values one
// step past a limit pin the limit itself: fuel FUEL_FULL + 1, direction 4, or 3 objects on a level
// of 2.
INSTANTIATE_TEST_SUITE_P(
    Slots, DamagedSlotTest,
    testing::Values(DamageCase{"InsideTheBlock", LEVEL_BYTES + 60, -1, 0},
                    DamageCase{"InsideTheCells", 40, -1, 0},
                    DamageCase{"InsideTheHeader", 6, -1, 0}, DamageCase{"Empty", 0, -1, 0},
                    DamageCase{"WrongMagic", -1, 0, 54321}, DamageCase{"NoCells", -1, 4, 0},
                    DamageCase{"HugeGrid", -1, 4, 1 << 30},
                    DamageCase{"DroidAtTheLargestColumn", -1, BLOCK + 4 * WORD_DROID_X, INT_MAX},
                    DamageCase{"DroidAtTheSmallestRow", -1, BLOCK + 4 * WORD_DROID_Y, INT_MIN},
                    DamageCase{"DirectionFour", -1, BLOCK + 4 * WORD_DIR, 4},
                    DamageCase{"DirectionNegative", -1, BLOCK + 4 * WORD_DIR, -1},
                    DamageCase{"FuelNegative", -1, BLOCK + 4 * WORD_FUEL, -1},
                    DamageCase{"FuelAtTheSmallestInt", -1, BLOCK + 4 * WORD_FUEL, INT_MIN},
                    DamageCase{"FuelOverAFullTank", -1, BLOCK + 4 * WORD_FUEL, FUEL_FULL + 1},
                    DamageCase{"PacesNegative", -1, BLOCK + 4 * WORD_PACES, -1},
                    DamageCase{"ObjectsNegative", -1, BLOCK + 4 * WORD_OBJECTS, -1},
                    DamageCase{"ObjectsOverTheLevelsTotal", -1, BLOCK + 4 * WORD_OBJECTS, 3},
                    DamageCase{"PocketOfWall", -1, POCKET_TYPE, CELL_WALL},
                    DamageCase{"PocketOfDroid", -1, POCKET_TYPE, CELL_DROID},
                    DamageCase{"PocketOfTypeEleven", -1, POCKET_TYPE, 11},
                    DamageCase{"EmptyPocketWithAParam", -1, POCKET_PARAM + 8, 0},
                    DamageCase{"ObjectLookFive", -1, POCKET_PARAM, 5},
                    DamageCase{"ObjectLookNegative", -1, POCKET_PARAM, -1}),
    [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.szName); });

TEST_F(SaveTest, AFailedWriteKeepsThePreviousSlot)
{
    ASSERT_EQ(0, SaveGame());
    std::vector<unsigned char> before = ReadFile(SAVE_FILE);
    g_nFuel = 12;

    // Files may not grow past a few bytes: every write beyond fails.
    rlimit oldLimit, tiny = {16, 16};
    getrlimit(RLIMIT_FSIZE, &oldLimit);
    // Only the soft limit is lowered. A process without privileges cannot raise its hard limit
    // again, and the restore below would then fail.
    tiny.rlim_max = oldLimit.rlim_max;
    // The default action of SIGXFSZ ends the process; ignored, it lets the write fail with an
    // error that SaveGame can report.
    void (*pOldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    int nResult = SaveGame();
    // Restored before any expectation, as the limit holds for the whole process, including files
    // the test run itself may write.
    setrlimit(RLIMIT_FSIZE, &oldLimit);
    signal(SIGXFSZ, pOldHandler);

    EXPECT_EQ(ERR_SAVE, nResult);
    EXPECT_EQ(before, ReadFile(SAVE_FILE));
    EXPECT_EQ((std::set<std::string>{"savegame", "savegame.map"}), FilesHere());
}

TEST_F(SaveTest, ASlotThatCannotBeReplacedIsReportedAndNothingIsLeftBehind)
{
    // A plain file cannot be renamed over a directory, so the save fails at its last step, after
    // the data was written. The listing at the end shows neither a temporary file nor a
    // savegame.map, so the map is not saved once the slot has failed.
    ASSERT_EQ(0, mkdir(SAVE_FILE, 0755));
    EXPECT_EQ(ERR_SAVE, SaveGame());
    Choose(MENU_SAVE, FILE_ERROR);
    struct stat info;
    ASSERT_EQ(0, stat(SAVE_FILE, &info));
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(std::set<std::string>{"savegame"}, FilesHere());
}

} // namespace
