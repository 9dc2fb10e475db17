// map_test.cpp -- the map's memory: what the droid sees, the memory kept
// through a save and a load, a damaged or missing memory file, a new game;
// the map's keys, and the life support waiting while the map is open.
#include "common.h"
#include "controls.h"
#include "game.h"
#include "headless.h"
#include "loop.h"
#include "map.h"
#include "mapview.h"
#include "maze.h"
#include "pad.h"
#include "playfield.h"
#include "ruleharness.h"
#include "rules.h"
#include "save.h"
#include "screencheck.h"
#include "state.h"

#include <cstring>
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <sys/stat.h>
#include <string>
#include <vector>

namespace
{

// A 12 x 5 maze: the droid at (2, 2) facing right along a corridor, a wall
// of look 4, forcefield 3, a chip 7 and pad 2 beyond sight.
const char* const MAP_LEVEL = "legend\n. EMPTY\n# WALL 11\nB WALL 4\n3 FORCEFIELD 3\n"
                              "c CHIP 7\nP PAD 2\nC COMPUTER\n@ DROID 1\nmap\n"
                              "############\n"
                              "#C..B.....c#\n"
                              "#.@..3....P#\n"
                              "#..........#\n"
                              "############\n"
                              "end\n";
const int LEVEL_WIDTH = 12, LEVEL_HEIGHT = 5;
const int DESCRIPTOR_BYTES = MAZE_HEADER_BYTES + MAZE_CELL_BYTES * LEVEL_WIDTH * LEVEL_HEIGHT;
const int MAP_BYTES = 8 + 2 * DESCRIPTOR_BYTES; // what was seen, then the forcefields seen
const int FIELDS_AT = 8 + DESCRIPTOR_BYTES;     // where the forcefields' descriptor begins
const int SLOT_BYTES =
    MAZE_HEADER_BYTES + MAZE_CELL_BYTES * LEVEL_WIDTH * LEVEL_HEIGHT + SAVE_BLOCK_BYTES;
const int FAR_COLUMN = 2 + VIEW_RADIUS; // the last column seen from the start

std::vector<char> ReadFile(const char* szPath)
{
    std::ifstream file(szPath, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(file), {});
}

void WriteFile(const char* szPath, const std::vector<char>& bytes)
{
    std::ofstream(szPath, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
}

// The whole memory, type and number of every cell.
std::vector<int> Memory()
{
    std::vector<int> cells;
    for (int nRow = 0; nRow < LEVEL_HEIGHT; nRow++)
        for (int nCol = 0; nCol < LEVEL_WIDTH; nCol++)
        {
            cells.push_back(GetMapCell(nCol, nRow, LAYER_TYPE));
            cells.push_back(GetMapCell(nCol, nRow, LAYER_PARAM));
        }
    return cells;
}

int CountSeen()
{
    int nSeen = 0;
    for (int nRow = 0; nRow < LEVEL_HEIGHT; nRow++)
        for (int nCol = 0; nCol < LEVEL_WIDTH; nCol++)
            nSeen += GetMapCell(nCol, nRow, LAYER_TYPE) != MAP_UNSEEN;
    return nSeen;
}

class MapTest : public TempDirRulesTest
{
  protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TempDirRulesTest::SetUp());
        ASSERT_TRUE(StartGame(MAP_LEVEL));
    }
    void TearDown() override
    {
        g_bMap = 0;
        g_bPadInput = 0;
        TempDirRulesTest::TearDown();
    }
    // Steps the droid one cell right and looks around where it stands.
    void StepRight()
    {
        RunFrame(CMD_RIGHT);
        RunUntilStill();
        RememberSight();
    }
};

TEST_F(MapTest, TheDroidSeesTheCellsThePlayfieldDrawsAroundIt)
{
    EXPECT_EQ(0, CountSeen()) << "nothing is seen before the first look";
    RememberSight();
    // Three cells on each side, cut at the grid's edge: columns 0 to 5, all rows.
    for (int nRow = 0; nRow < LEVEL_HEIGHT; nRow++)
        for (int nCol = 0; nCol < LEVEL_WIDTH; nCol++)
        {
            SCOPED_TRACE(testing::Message() << nCol << "," << nRow);
            if (nCol > FAR_COLUMN)
                EXPECT_EQ(MAP_UNSEEN, GetMapCell(nCol, nRow, LAYER_TYPE));
            else if (nCol == 2 && nRow == 2)
                EXPECT_EQ(CELL_EMPTY, GetMapCell(nCol, nRow, LAYER_TYPE)) << "the droid's own cell";
            else
            {
                EXPECT_EQ(CellType(nCol, nRow), GetMapCell(nCol, nRow, LAYER_TYPE));
                EXPECT_EQ(CellParam(nCol, nRow), GetMapCell(nCol, nRow, LAYER_PARAM));
            }
        }
    EXPECT_EQ(CELL_FORCEFIELD, GetMapCell(5, 2, LAYER_TYPE));
    EXPECT_EQ(3, GetMapCell(5, 2, LAYER_PARAM));
    EXPECT_EQ(4, GetMapCell(4, 1, LAYER_PARAM));
    EXPECT_EQ(MAP_UNSEEN, GetMapCell(-1, 0, LAYER_TYPE)) << "outside the grid";
    EXPECT_EQ(MAP_UNSEEN, GetMapCell(LEVEL_WIDTH, 0, LAYER_TYPE)) << "outside the grid";
}

TEST_F(MapTest, TheMemoryGrowsAsTheDroidMovesAndKeepsWhatItSawLast)
{
    RememberSight();
    int nBefore = CountSeen();
    StepRight();
    EXPECT_EQ(nBefore + LEVEL_HEIGHT, CountSeen()) << "one more column";
    EXPECT_EQ(CELL_EMPTY, GetMapCell(2, 2, LAYER_TYPE)) << "the cell the droid left";
    // An item picked up in sight is gone from the memory at the next look.
    PutCell(3, 1, CELL_CHIP, 9);
    RememberSight();
    EXPECT_EQ(CELL_CHIP, GetMapCell(3, 1, LAYER_TYPE));
    PutCell(3, 1, CELL_EMPTY, 0);
    RememberSight();
    EXPECT_EQ(CELL_EMPTY, GetMapCell(3, 1, LAYER_TYPE));
    // Out of sight, the memory keeps what was seen there.
    StepRight(); // up to the forcefield
    ASSERT_EQ(4, g_nDroidX);
    PutCell(0, 2, CELL_FUEL, 0);
    RememberSight();
    EXPECT_EQ(CELL_WALL, GetMapCell(0, 2, LAYER_TYPE));
}

TEST_F(MapTest, SaveKeepsTheMemoryBesideTheSlotAndLoadBringsItBack)
{
    RememberSight();
    StepRight();
    std::vector<int> saved = Memory();
    ASSERT_EQ(0, SaveGame());
    EXPECT_EQ(SLOT_BYTES, (int)ReadFile(SAVE_FILE).size()) << "the slot keeps its size";
    EXPECT_EQ(MAP_BYTES, (int)ReadFile(MAP_FILE).size());
    StepRight();
    StepRight();
    ASSERT_NE(saved, Memory());
    ASSERT_EQ(0, LoadGame());
    EXPECT_EQ(saved, Memory());
    // A later run: a new game forgets, and the load brings it back from the files.
    ASSERT_TRUE(StartGame(MAP_LEVEL));
    EXPECT_EQ(0, CountSeen());
    ASSERT_EQ(0, LoadGame());
    EXPECT_EQ(saved, Memory());
}

TEST_F(MapTest, ANewGameForgetsEverythingAndClosesTheMap)
{
    RememberSight();
    g_bMap = 1;
    g_nMapHintEnd = 0;
    // Enter on the game-over screen sets the next game up behind the title.
    g_enuGameState = GAME_OVER;
    ASSERT_EQ(0, RunFrame(CMD_ENTER));
    ASSERT_EQ(GAME_TITLE, g_enuGameState);
    EXPECT_EQ(0, CountSeen());
    EXPECT_EQ(0, g_bMap);
    EXPECT_EQ(MAP_HINT_DUE, g_nMapHintEnd) << "the hint shows again in the new game";
}

TEST_F(MapTest, AMemoryThatCannotBeWrittenFailsTheSave)
{
    // Nothing can be moved over a directory of the memory file's name.
    ASSERT_EQ(0, mkdir(MAP_FILE, 0700));
    EXPECT_EQ(ERR_SAVE, SaveGame());
    EXPECT_EQ((std::set<std::string>{"savegame", "savegame.map"}), FilesHere())
        << "nothing half-written is left";
}

// A memory file damaged in one way; the slot beside it is sound.
struct DamageCase
{
    const char* szName;
    int nOffset;  // where a word is overwritten, or -1
    int nWord;    // with this
    int nResize;  // bytes added (or cut) at the end
    bool bRemove; // no memory file at all
};

const DamageCase s_Damages[] = {
    {"Missing", -1, 0, 0, true},
    {"Truncated", -1, 0, -1, false},
    {"CutToTheHeader", -1, 0, 8 + MAZE_HEADER_BYTES - MAP_BYTES, false},
    {"Empty", -1, 0, -MAP_BYTES, false},
    {"Longer", -1, 0, 1, false},
    {"WrongMagic", 0, 0x50414D53, 0, false},
    {"WrongVersion", 4, 3, 0, false},
    {"VersionOneOfTheLengthOfTwo", 4, 1, 0, false},
    {"VersionTwoOfTheLengthOfOne", -1, 0, -DESCRIPTOR_BYTES, false},
    {"FieldsNotADescriptor", FIELDS_AT, MAZE_MAGIC + 1, 0, false},
    {"FieldsOfAnotherWidth", FIELDS_AT + 4, LEVEL_WIDTH - 1, 0, false},
    {"AFieldThatIsNoField", FIELDS_AT + MAZE_HEADER_BYTES, CELL_CHIP, 0, false},
    {"NotADescriptor", 8, MAZE_MAGIC + 1, 0, false},
    {"WrongWidth", 12, LEVEL_WIDTH + 1, 0, false},
    {"WrongHeight", 16, LEVEL_HEIGHT - 1, 0, false},
    {"TheDroidInACell", 20, CELL_DROID, 0, false},
    {"ATypeTheGameHasNot", 20 + 8 * 7, 99, 0, false},
    {"ANegativeType", 20 + 8 * 7, -2, 0, false},
};

class DamagedMapTest : public MapTest, public testing::WithParamInterface<DamageCase>
{
};

TEST_P(DamagedMapTest, LeavesTheMapEmptyAndTheGameLoadsSilently)
{
    const DamageCase& c = GetParam();
    RememberSight();
    g_nFuel = 123;
    ASSERT_EQ(0, SaveGame());
    std::vector<char> bytes = ReadFile(MAP_FILE);
    if (c.nOffset >= 0)
        PutWord((unsigned char*)bytes.data() + c.nOffset, c.nWord);
    bytes.resize(bytes.size() + c.nResize, 0);
    WriteFile(MAP_FILE, bytes);
    if (c.bRemove)
        remove(MAP_FILE);
    StepRight();
    g_nFuel = 456;
    testing::internal::CaptureStdout();
    EXPECT_EQ(0, LoadGame());
    EXPECT_EQ("", testing::internal::GetCapturedStdout()) << "the game says nothing";
    EXPECT_EQ(123, g_nFuel) << "the slot loaded";
    EXPECT_EQ(0, CountSeen());
    RememberSight();
    EXPECT_GT(CountSeen(), 0) << "the droid fills it again as it looks";
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedMapTest, testing::ValuesIn(s_Damages),
                         [](const testing::TestParamInfo<DamageCase>& info)
                         { return std::string(info.param.szName); });

// A key given to the map in a state of the game.
struct KeyCase
{
    const char* szName;
    int nState;
    int bMenu;
    int bMap;    // before
    int nKey;    // scancode
    int nTaken;  // ReadMapKey's answer
    int bMapNow; // after
};

const KeyCase s_Keys[] = {
    {"M in play opens", GAME_PLAYING, 0, 0, KEY_M, 1, 1},
    {"M in the game menu", GAME_PLAYING, -1, 0, KEY_M, 0, 0},
    {"M on the title", GAME_TITLE, 0, 0, KEY_M, 0, 0},
    {"M on the game-over screen", GAME_OVER, 0, 0, KEY_M, 0, 0},
    {"Esc in play is the menu's", GAME_PLAYING, 0, 0, KEY_ESC, 0, 0},
    {"M closes", GAME_PLAYING, 0, 1, KEY_M, 1, 0},
    {"Esc closes", GAME_PLAYING, 0, 1, KEY_ESC, 1, 0},
    {"Enter does nothing", GAME_PLAYING, 0, 1, KEY_ENTER, 1, 1},
    {"Space does nothing", GAME_PLAYING, 0, 1, KEY_SPACE, 1, 1},
    {"X does nothing", GAME_PLAYING, 0, 1, KEY_X, 1, 1},
    {"Up does nothing", GAME_PLAYING, 0, 1, KEY_UP, 1, 1},
    {"the menu opened by a lost window closes it", GAME_PLAYING, -1, 1, KEY_ENTER, 0, 0},
};

class MapKeyTest : public testing::TestWithParam<KeyCase>
{
  protected:
    void TearDown() override
    {
        g_bMap = 0;
        g_bMenu = 0;
    }
};

TEST_P(MapKeyTest, OpensAndClosesTheMap)
{
    const KeyCase& c = GetParam();
    g_enuGameState = c.nState;
    g_bMenu = c.bMenu;
    g_bMap = c.bMap;
    g_nMapHintEnd = 1000;
    EXPECT_EQ(c.nTaken, ReadMapKey(c.nKey));
    EXPECT_EQ(c.bMapNow, g_bMap);
    if (!c.bMap && c.bMapNow)
    {
        EXPECT_EQ(0, g_nMapHintEnd) << "a player who opened the map needs no hint";
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, MapKeyTest, testing::ValuesIn(s_Keys),
                         [](const testing::TestParamInfo<KeyCase>& info)
                         {
                             std::string szName = info.param.szName;
                             for (char& ch : szName)
                                 if (!isalnum((unsigned char)ch))
                                     ch = '_';
                             return szName;
                         });

TEST_F(MapTest, TheLifeSupportWaitsWhileTheMapIsOpen)
{
    g_bMap = 1;
    int nFuel = g_nFuel;
    for (int i = 0; i < 100; i++)
        RunFrame(CMD_NONE, FUEL_TICKS);
    EXPECT_EQ(nFuel, g_nFuel);
    g_bMap = 0;
    RunFrame(CMD_NONE, FUEL_TICKS);
    EXPECT_EQ(nFuel - 1, g_nFuel) << "and runs again once it is closed";
}

// While the map is open a held arrow moves nothing.
TEST_F(MapTest, HeldArrowsDoNotMoveTheDroidUnderTheMap)
{
    g_bMap = 1;
    key[KEY_RIGHT] = 1;
    ReadInput();
    key[KEY_RIGHT] = 0;
    EXPECT_EQ(CMD_NONE, g_nCurCmd);
}

// The frame of play remembers what the droid sees, and shows the hint for its
// time once a game; the open map covers the whole picture.
TEST_F(MapTest, AFrameOfPlayRemembersAndShowsTheHintOnceAGame)
{
    BITMAP* pBuffer = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    ASSERT_TRUE(pBuffer);
    g_pBackBuffer = pBuffer;
    clear_bitmap(pBuffer);
    g_nTimer = 1000;
    ShowMap();
    EXPECT_GT(CountSeen(), 0);
    EXPECT_EQ(1000 + MAP_HINT_TICKS, g_nMapHintEnd);
    int nHintPixels = 0;
    for (int x = 0; x < SCREEN_WIDTH; x++)
        nHintPixels += getpixel(pBuffer, x, 14 + 3) == makecol(0, 255, 0);
    EXPECT_GT(nHintPixels, 0) << "the hint's letters";
    g_nTimer = 1000 + MAP_HINT_TICKS;
    ShowMap();
    EXPECT_EQ(0, g_nMapHintEnd) << "over, and not shown again in this game";

    g_bMap = 1;
    clear_to_color(pBuffer, makecol(255, 0, 0));
    ShowMap();
    int nRed = 0;
    for (int y = 0; y < SCREEN_HEIGHT; y++)
        for (int x = 0; x < SCREEN_WIDTH; x++)
            nRed += getpixel(pBuffer, x, y) == makecol(255, 0, 0);
    EXPECT_EQ(0, nRed) << "nothing of the frame of play shows through";
    g_pBackBuffer = NULL;
    destroy_bitmap(pBuffer);
}

// The open map says what closes it in the words of the player's last input:
// the keys, or the pad's map button and B.
TEST_F(MapTest, TheOpenMapNamesWhatClosesIt)
{
    BITMAP* pBuffer = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    ASSERT_TRUE(pBuffer);
    g_pBackBuffer = pBuffer;
    const int nRight = SCREEN_WIDTH - 12, nTop = 10, nGlyph = 8;
    const struct
    {
        const char* szPad;
        int nButtons;
        int bPadInput;
        const char* szClose;
    } cases[] = {{"Microsoft X-Box 360 pad", 11, 0, "M OR ESC: BACK TO PLAY"},
                 {"Microsoft X-Box 360 pad", 11, -1, "<BACK> OR <B>: BACK TO PLAY"},
                 {"Microsoft X-Box 360 pad 0", 11, -1, "<VIEW> OR <B>: BACK TO PLAY"},
                 {"Sony Interactive Entertainment DualSense Wireless Controller", 13, -1,
                  "<CREATE> OR <CIRCLE>: BACK TO PLAY"},
                 // Too small for a map button: the map is the keyboard's M.
                 {"Small Gamepad", 6, -1, "<M> OR <BTN 2>: BACK TO PLAY"}};
    g_bMap = 1;
    for (const auto& c : cases)
    {
        g_PadLayout = ChoosePadLayout(c.szPad, c.nButtons);
        g_bPadInput = c.bPadInput;
        clear_bitmap(pBuffer);
        ShowMap();
        int nLeft = nRight - nGlyph * (int)strlen(c.szClose);
        EXPECT_TRUE(HasText(pBuffer, c.szClose, nLeft, nTop, makecol(0, 255, 0), false))
            << c.szPad << ", " << (c.bPadInput ? "pad" : "keyboard");
    }
    g_pBackBuffer = NULL;
    destroy_bitmap(pBuffer);
}

// Forcefield 3 at (5, 2), in sight from the start.
const int FIELD_COL = 5, FIELD_ROW = 2, FIELD_NUMBER = 3;

// Switches the forcefields of nChip off as a player does: a chip of that
// number used on the computer, put beside the droid for it.
void UseChipOnTheComputer(int nChip)
{
    PutCell(1, 2, CELL_COMPUTER, 0);
    RunFrame(CMD_LEFT); // turns to face it
    g_nPocket = 0;
    SetPocket(CELL_CHIP, nChip, 0);
    RunFrame(CMD_ENTER);
    RunFrame();
}

TEST_F(MapTest, AForcefieldSeenIsRememberedWhateverIsSeenThereLater)
{
    RememberSight();
    EXPECT_EQ(CELL_FORCEFIELD, GetMapField(FIELD_COL, FIELD_ROW, LAYER_TYPE));
    EXPECT_EQ(FIELD_NUMBER, GetMapField(FIELD_COL, FIELD_ROW, LAYER_PARAM));
    EXPECT_EQ(CELL_EMPTY, GetMapField(FIELD_COL - 1, FIELD_ROW, LAYER_TYPE)) << "floor";
    EXPECT_EQ(CELL_EMPTY, GetMapField(FIELD_COL, FIELD_ROW + 1, LAYER_TYPE)) << "floor";
    EXPECT_EQ(CELL_EMPTY, GetMapField(-1, 0, LAYER_TYPE)) << "outside the grid";
    UseChipOnTheComputer(FIELD_NUMBER);
    ASSERT_EQ(CELL_EMPTY, CellType(FIELD_COL, FIELD_ROW)) << "the chip switched it off";
    // Seen again as floor, then with an item dropped on it, then without.
    for (int nType : {CELL_EMPTY, CELL_FUEL, CELL_EMPTY})
    {
        PutCell(FIELD_COL, FIELD_ROW, nType, 0);
        RememberSight();
        EXPECT_EQ(nType, GetMapCell(FIELD_COL, FIELD_ROW, LAYER_TYPE)) << "what is there now";
        EXPECT_EQ(CELL_FORCEFIELD, GetMapField(FIELD_COL, FIELD_ROW, LAYER_TYPE)) << nType;
        EXPECT_EQ(FIELD_NUMBER, GetMapField(FIELD_COL, FIELD_ROW, LAYER_PARAM)) << nType;
    }
    // Kept through a save and a load; forgotten by a new game.
    ASSERT_EQ(0, SaveGame());
    ASSERT_EQ(0, BeginNewGame());
    EXPECT_EQ(CELL_EMPTY, GetMapField(FIELD_COL, FIELD_ROW, LAYER_TYPE));
    ASSERT_EQ(0, LoadGame());
    EXPECT_EQ(CELL_FORCEFIELD, GetMapField(FIELD_COL, FIELD_ROW, LAYER_TYPE));
    EXPECT_EQ(FIELD_NUMBER, GetMapField(FIELD_COL, FIELD_ROW, LAYER_PARAM));
}

// A memory file of the first version: the header and what was seen, no
// forcefields of their own. Its closed forcefields are the fields it knew.
TEST_F(MapTest, AMemoryOfTheFirstVersionStillLoads)
{
    RememberSight();
    std::vector<int> seen = Memory();
    ASSERT_EQ(0, SaveGame());
    std::vector<char> bytes = ReadFile(MAP_FILE);
    PutWord((unsigned char*)bytes.data() + 4, 1);
    bytes.resize(8 + DESCRIPTOR_BYTES);
    WriteFile(MAP_FILE, bytes);
    ASSERT_TRUE(StartGame(MAP_LEVEL));
    ASSERT_EQ(0, LoadGame());
    EXPECT_EQ(seen, Memory());
    EXPECT_EQ(CELL_FORCEFIELD, GetMapField(FIELD_COL, FIELD_ROW, LAYER_TYPE));
    EXPECT_EQ(FIELD_NUMBER, GetMapField(FIELD_COL, FIELD_ROW, LAYER_PARAM));
    EXPECT_EQ(CELL_EMPTY, GetMapField(FIELD_COL - 1, FIELD_ROW, LAYER_TYPE));
}

// The open map drawn into a memory bitmap, and where its tiles lie as the
// picture shows them.
class MapPictureTest : public MapTest
{
  protected:
    void TearDown() override
    {
        g_pBackBuffer = NULL;
        if (m_pPicture)
            destroy_bitmap(m_pPicture);
        MapTest::TearDown();
    }
    // Draws the open map and reads its layout off the picture: the tiles'
    // extent must be that of the cells seen and the droid, at one even tile
    // size, the largest that fits the area, centred in it.
    void DrawAndMeasure()
    {
        if (!m_pPicture)
            m_pPicture = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
        ASSERT_TRUE(m_pPicture);
        g_pBackBuffer = m_pPicture;
        g_bMap = 1;
        ShowMap();
        int nLeft = g_nDroidX - g_nDroidY, nRight = nLeft;
        int nTop = g_nDroidX + g_nDroidY, nBottom = nTop;
        ForEachSeen(
            [&](int nCol, int nRow)
            {
                nLeft = std::min(nLeft, nCol - nRow);
                nRight = std::max(nRight, nCol - nRow);
                nTop = std::min(nTop, nCol + nRow);
                nBottom = std::max(nBottom, nCol + nRow);
            });
        int xMin = SCREEN_WIDTH, xMax = -1, yMin = SCREEN_HEIGHT, yMax = -1;
        for (int y = MAP_AREA_TOP; y <= MAP_AREA_BOTTOM; y++)
            for (int x = MAP_AREA_LEFT; x <= MAP_AREA_RIGHT; x++)
                if (getpixel(m_pPicture, x, y) != 0)
                {
                    xMin = std::min(xMin, x), xMax = std::max(xMax, x);
                    yMin = std::min(yMin, y), yMax = std::max(yMax, y);
                }
        int nSpanX = nRight - nLeft + 2, nSpanY = nBottom - nTop + 2;
        int nAreaW = MAP_AREA_RIGHT - MAP_AREA_LEFT + 1,
            nAreaH = MAP_AREA_BOTTOM - MAP_AREA_TOP + 1;
        m_nHalf = (xMax - xMin + 1) / nSpanX;
        ASSERT_GE(m_nHalf, 2);
        EXPECT_EQ(0, m_nHalf % 2) << "whole tiles, whole half tiles";
        EXPECT_EQ(m_nHalf * nSpanX, xMax - xMin + 1) << "across: the tiles seen";
        EXPECT_EQ(m_nHalf / 2 * nSpanY, yMax - yMin + 1) << "down: the tiles seen";
        EXPECT_TRUE((m_nHalf + 2) * nSpanX > nAreaW || (m_nHalf + 2) / 2 * nSpanY > nAreaH)
            << "the next tile size would not fit: " << m_nHalf;
        EXPECT_LE(std::abs((xMin - MAP_AREA_LEFT) - (MAP_AREA_RIGHT - xMax)), 1) << "centred";
        EXPECT_LE(std::abs((yMin - MAP_AREA_TOP) - (MAP_AREA_BOTTOM - yMax)), 1) << "centred";
        m_nX = xMin - m_nHalf * nLeft;
        m_nY = yMin - m_nHalf / 2 * nTop;
    }
    template <typename Visit> void ForEachSeen(Visit visit)
    {
        int nWidth, nHeight;
        g_lpCMaze->GetMazeSize(&nWidth, &nHeight);
        for (int nRow = 0; nRow < nHeight; nRow++)
            for (int nCol = 0; nCol < nWidth; nCol++)
                if (GetMapCell(nCol, nRow, LAYER_TYPE) != MAP_UNSEEN)
                    visit(nCol, nRow);
    }
    // The colours of the tile of (nCol, nRow) inside its edges, which the
    // tiles beside it overlap by two pixels a row.
    std::set<int> TileCore(int nCol, int nRow)
    {
        std::set<int> colours;
        int xTop = m_nX + m_nHalf * (nCol - nRow) + m_nHalf, y = m_nY + m_nHalf / 2 * (nCol + nRow);
        for (int i = 1; i < m_nHalf / 2; i++)
            for (int x = xTop - 2 * i; x < xTop + 2 * i; x++)
            {
                colours.insert(getpixel(m_pPicture, x, y + i));
                colours.insert(getpixel(m_pPicture, x, y + m_nHalf - 1 - i));
            }
        return colours;
    }
    BITMAP* m_pPicture = NULL;
    int m_nHalf = 0, m_nX = 0, m_nY = 0;
};

// A cell that carries a number, or is the droid's: its own tile may hold
// other colours.
bool IsMarked(int nCol, int nRow)
{
    int nType = GetMapCell(nCol, nRow, LAYER_TYPE);
    return (nCol == g_nDroidX && nRow == g_nDroidY) || nType == CELL_FORCEFIELD ||
           nType == CELL_TELEPORT_PAD || nType == CELL_CHIP ||
           GetMapField(nCol, nRow, LAYER_TYPE) == CELL_FORCEFIELD;
}

TEST_F(MapPictureTest, TheSeenPartFillsTheAreaAndTheWholePlanetOnceSeen)
{
    ASSERT_NO_FATAL_FAILURE(DrawAndMeasure());
    int nFirst = m_nHalf;
    // From the far end of the corridor the droid has seen the whole planet.
    g_nDroidX = LEVEL_WIDTH - 3;
    ASSERT_NO_FATAL_FAILURE(DrawAndMeasure());
    EXPECT_EQ(LEVEL_WIDTH * LEVEL_HEIGHT, CountSeen());
    EXPECT_LT(m_nHalf, nFirst) << "more to show, smaller tiles";
    ForEachSeen(
        [&](int nCol, int nRow)
        {
            std::set<int> core = TileCore(nCol, nRow);
            EXPECT_NE(std::set<int>{0}, core) << nCol << "," << nRow << " shown";
            if (!IsMarked(nCol, nRow))
            {
                EXPECT_EQ(0u, core.count(0)) << nCol << "," << nRow << " shown whole";
            }
        });
}

// A planet the size of the game's, 60 x 44, with numbers of one and two
// digits side by side in its middle.
std::string LargeLevel()
{
    std::string szLevel = "legend\n. EMPTY\n# WALL 11\n1 FORCEFIELD 1\n2 CHIP 12\nP PAD 5\n"
                          "C COMPUTER\n@ DROID 1\nmap\n";
    for (int nRow = 0; nRow < 44; nRow++)
    {
        std::string szRow(60, '.');
        szRow.front() = szRow.back() = '#';
        if (nRow == 0 || nRow == 43)
            szRow.assign(60, '#');
        if (nRow == 1)
            szRow.replace(1, 2, "C@");
        if (nRow >= 20 && nRow <= 22)
            szRow.replace(28, 4, nRow == 21 ? "12P." : "P21.");
        szLevel += szRow + "\n";
    }
    return szLevel + "end\n";
}

// Numbers and the droid's marker stay in their own tiles at any tile size:
// every other tile shows nothing but its kind's colour.
TEST_F(MapPictureTest, NumbersAndTheDroidHideNoNeighbour)
{
    // Numbers of one and two digits beside one another and beside the droid.
    PutCell(3, 1, CELL_CHIP, 7);
    PutCell(3, 3, CELL_TELEPORT_PAD, 12);
    PutCell(1, 2, CELL_FUEL, 0);
    RememberSight();
    auto expectWhole = [&]()
    {
        ForEachSeen(
            [&](int nCol, int nRow)
            {
                if (IsMarked(nCol, nRow))
                    return;
                std::set<int> core = TileCore(nCol, nRow);
                EXPECT_EQ(1u, core.size()) << nCol << "," << nRow << " at tile " << m_nHalf;
            });
    };
    for (int nStop : {2, LEVEL_WIDTH - 3})
    {
        g_nDroidX = nStop;
        ASSERT_NO_FATAL_FAILURE(DrawAndMeasure());
        expectWhole();
    }
    // The whole of a planet of the game's size: the smallest tiles it takes.
    ASSERT_TRUE(StartGame(LargeLevel()));
    for (g_nDroidY = 0; g_nDroidY < 44 + VIEW_RADIUS; g_nDroidY += VIEW_RADIUS)
        for (g_nDroidX = 0; g_nDroidX < 60 + VIEW_RADIUS; g_nDroidX += VIEW_RADIUS)
            RememberSight();
    g_nDroidX = 2, g_nDroidY = 1;
    ASSERT_NO_FATAL_FAILURE(DrawAndMeasure());
    EXPECT_LE(m_nHalf, 6);
    expectWhole();
}

// A switched-off forcefield shows as FIELD OFF, the floor's colour inside
// the field's outline, wherever the droid is; a closed one in the field's colour.
TEST_F(MapPictureTest, ASwitchedOffForcefieldShowsAsFieldOff)
{
    const int nField = makecol(255, 0, 255), nFloor = makecol(44, 52, 84);
    ASSERT_NO_FATAL_FAILURE(DrawAndMeasure());
    int x = m_nX + m_nHalf * (FIELD_COL - FIELD_ROW),
        y = m_nY + m_nHalf / 2 * (FIELD_COL + FIELD_ROW);
    EXPECT_EQ(nField, getpixel(m_pPicture, x + m_nHalf / 2, y + m_nHalf / 2)) << "closed";
    UseChipOnTheComputer(FIELD_NUMBER);
    for (int bSeenAgain : {0, 1})
    {
        if (bSeenAgain)
            RememberSight();
        else
            g_nDroidX = 1; // looking away: it is out of sight at column 5
        ASSERT_NO_FATAL_FAILURE(DrawAndMeasure());
        x = m_nX + m_nHalf * (FIELD_COL - FIELD_ROW);
        y = m_nY + m_nHalf / 2 * (FIELD_COL + FIELD_ROW);
        EXPECT_EQ(nFloor, getpixel(m_pPicture, x + m_nHalf / 2, y + m_nHalf / 2)) << bSeenAgain;
        EXPECT_EQ(nField, getpixel(m_pPicture, x, y + m_nHalf / 2 - 1)) << "its left tip";
        g_nDroidX = 2;
    }
}

} // namespace
