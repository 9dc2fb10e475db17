// ruleharness.cpp -- a game on a fixture level, driven one frame at a time
// with a clock that only ever runs forward.
#include "bootlog.h"
#include "common.h"
#include "game.h"
#include "menu.h"
#include "ruleharness.h"

#include "bouncy.h"
#include "bouncyline.h"
#include "datafile.h"
#include "headless.h"
#include "loop.h"
#include "presses.h"
#include "rules.h"
#include "state.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <map>
#include <unistd.h>

#define CLOCK_GAP 1000 // ticks between two games: longer than any timer of the rules
#define MAX_MOVE_FRAMES 100

// Ticks of simulated time, kept across tests. AdvanceClock copies it over g_nTimer and
// retrace_count, so a value a test writes to g_nTimer itself lasts only until the next frame,
// unless StartGame runs first and takes it as its base.
static int s_nClock = 0;
// Fixture data files by level text, built once: building one takes a while.
static std::map<std::string, DATAFILE*> s_DataFiles;

void RulesTest::TearDown()
{
    // The level belongs to the test and is freed here; the data file is only let go of, since
    // s_DataFiles keeps it for later tests on the same level. A test whose game never started has
    // a NULL maze, which delete accepts.
    delete g_lpCMaze;
    g_lpCMaze = NULL;
    g_pDataFile = NULL;
}

void TempDirRulesTest::SetUp()
{
    ASSERT_TRUE(getcwd(m_szHome, sizeof m_szHome));
    ASSERT_EQ(0, chdir(MakeTempDir().c_str()));
}

void TempDirRulesTest::TearDown()
{
    EXPECT_EQ(0, chdir(m_szHome));
    RulesTest::TearDown();
}

std::set<std::string> FilesHere()
{
    std::set<std::string> names;
    DIR* pDir = opendir(".");
    // A directory that cannot be opened skips the loop and gives an empty set, the same answer as
    // an empty directory.
    for (dirent* pEntry = pDir ? readdir(pDir) : NULL; pEntry; pEntry = readdir(pDir))
        if (strcmp(pEntry->d_name, ".") != 0 && strcmp(pEntry->d_name, "..") != 0)
            names.insert(pEntry->d_name);
    if (pDir)
        closedir(pDir);
    return names;
}

static DATAFILE* GetFixtureData(const std::string& szLevel)
{
    // The reference is to the map's own entry, which operator[] creates as NULL for a new text. A
    // failed load leaves it NULL, so the next call with that text tries again.
    DATAFILE*& pData = s_DataFiles[szLevel];
    if (!pData)
        pData = LoadFixtureData(szLevel);
    return pData;
}

bool StartGame(const std::string& szLevel)
{
    g_bInitialised = -1; // no boot log without a screen
    g_pDataFile = GetFixtureData(szLevel);
    if (!g_pDataFile || BeginNewGame() != 0)
        return false;
    g_enuGameState = GAME_PLAYING;
    g_enuStatState = STAT_IDLE;
    g_bMenu = 0;
    g_nMenuPos = 0;
    // The rules keep their own time stamps from game to game; a clock far
    // ahead of all of them makes the first frame take a fuel unit at once.
    s_nClock = std::max(s_nClock, g_nTimer) + CLOCK_GAP;
    RunFrame();
    // Exactly one unit gone shows that the fuel step fell on this frame, so later steps can be
    // counted from here. With s_nClock at 50 and g_nTimer at 700 the clock is set to 1700 and this
    // frame runs at 1701.
    if (g_nFuel != FUEL_FULL - 1)
        return false;
    g_nFuel = FUEL_FULL;
    return true;
}

static void AdvanceClock(int nTicks)
{
    s_nClock += nTicks;
    g_nTimer = retrace_count = s_nClock;
}

int RunFrame(int nCmd, int nTicks)
{
    AdvanceClock(nTicks);
    // The command bypasses ReadInput and is stamped with the current tick, so it counts as pressed
    // in this very frame. RunInputFrame leaves both to the input stage.
    g_nCurCmd = nCmd;
    g_nPressTick = g_nTimer;
    int nResult = Process();
    Actions();
    return nResult;
}

int RunInputFrame(int nTicks)
{
    AdvanceClock(nTicks);
    ReadInput();
    int nResult = Process();
    Actions();
    return nResult;
}

int RunUntilStill()
{
    int nFrames = 0;
    // The cap turns a droid that never stops into a return value of MAX_MOVE_FRAMES instead of a
    // hang. A droid already at rest gives 0 and the clock does not move.
    while (g_bMoving && nFrames < MAX_MOVE_FRAMES)
    {
        RunFrame();
        nFrames++;
    }
    return nFrames;
}

void PutCell(int nCol, int nRow, int nType, int nParam)
{
    g_lpCMaze->SetCell(nCol, nRow, LAYER_TYPE, nType);
    g_lpCMaze->SetCell(nCol, nRow, LAYER_PARAM, nParam);
}

int CellType(int nCol, int nRow)
{
    return g_lpCMaze->GetCell(nCol, nRow, LAYER_TYPE);
}

int CellParam(int nCol, int nRow)
{
    return g_lpCMaze->GetCell(nCol, nRow, LAYER_PARAM);
}

int CountCells(int nType)
{
    int nWidth, nHeight, nCount = 0;
    g_lpCMaze->GetMazeSize(&nWidth, &nHeight);
    for (int nRow = 0; nRow < nHeight; nRow++)
        for (int nCol = 0; nCol < nWidth; nCol++)
            nCount += CellType(nCol, nRow) == nType;
    return nCount;
}

std::pair<int, int> PocketAt(int nPocket)
{
    int nType = 0, nParam = 0;
    GetPocket(nType, nParam, nPocket);
    return {nType, nParam};
}

bool operator==(const ShownLine& a, const ShownLine& b)
{
    return a.szGlyphs == b.szGlyphs && a.nY == b.nY && a.goalsX == b.goalsX;
}

void PrintTo(const ShownLine& line, std::ostream* pOut)
{
    *pOut << "\"" << line.szGlyphs << "\" at " << line.nY << ", glyphs at x";
    for (int nX : line.goalsX)
        *pOut << " " << nX;
}

static char GlyphChar(int nObject)
{
    // Relies on the letters lying above the digits in the data file, each group in order:
    // DAT_GLYPH_LETTER + 2 gives 'C'. An object that is not a glyph gives a meaningless character.
    if (nObject >= DAT_GLYPH_LETTER)
        return 'A' + (nObject - DAT_GLYPH_LETTER);
    return '0' + (nObject - DAT_GLYPH_DIGIT);
}

std::vector<ShownLine> ShownLines()
{
    std::vector<ShownLine> lines;
    for (int n = 0; n < g_nCursors; n++)
    {
        const TextLine& text = g_oCursors[n];
        // The goal of the first glyph stands for the height of the whole line; nEnd is one past
        // the last slot.
        ShownLine line = {"", g_nGotoY[text.nFirst], {}};
        for (int nSlot = text.nFirst; nSlot < text.nEnd; nSlot++)
        {
            line.szGlyphs += GlyphChar(g_nTextSprites[nSlot]);
            line.goalsX.push_back(g_nGotoX[nSlot]);
        }
        lines.push_back(line);
    }
    return lines;
}

std::vector<ShownLine> Message(std::initializer_list<MessageLine> lines)
{
    std::vector<ShownLine> shown;
    for (const MessageLine& line : lines)
    {
        ShownLine glyphs = {line.szText, line.nY, {}};
        // ShownLines sees glyphs only, so "FILE ERROR" has to become "FILEERROR" to compare equal.
        // The goals below are still computed from the text with its spaces.
        glyphs.szGlyphs.erase(std::remove(glyphs.szGlyphs.begin(), glyphs.szGlyphs.end(), ' '),
                              glyphs.szGlyphs.end());
        for (const GlyphCell& cell : BouncyLineCells(line.szText, line.nY))
            glyphs.goalsX.push_back(cell.nX);
        shown.push_back(glyphs);
    }
    return shown;
}
