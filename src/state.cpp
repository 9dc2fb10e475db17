// state.cpp -- the play state, the pockets and setting up a new game.
#include "state.h"

#include <new>

#include "bootlog.h"
#include "common.h"
#include "datafile.h"
#include "game.h"

// Stands only when Parser finds no CELL_DROID; a droid cell overwrites both coordinates.
#define DROID_START_DEFAULT 2 // where the droid stands in a level without one

CMaze* g_lpCMaze = NULL;
int g_nDroidX = DROID_START_DEFAULT, g_nDroidY = DROID_START_DEFAULT;
int g_nDroidXOrig = 0, g_nDroidYOrig = 0;
int g_nDroidDir = DIR_UP;
int g_nDroidDirOrig = DIR_UP;
float g_fDroidXStep = 0.0f;
float g_fDroidYStep = 0.0f;
float g_fShadeStep = 0.0f;
int g_bMoving = 0;
int g_nObjects = 0;
int g_nMaxObjects = 0;
int g_nPaces = 0;
int g_nFuel = FUEL_FULL;
int g_nAction = ACT_NONE;
int g_nPocket = 0;
int g_nExamineTimer = 0;
int g_nStatEnd = STAT_HIDDEN;
int g_nStatPos = STAT_HIDDEN;
int g_bEndGame = 0;
Pocket g_Pockets[POCKET_COUNT];
int g_enuStatState = STAT_IDLE;

// Column and row step, indexed by Direction, so the rows must keep that enum's order. Row numbers
// grow downwards, which makes DIR_UP {0, -1}.
static const int s_nDirSteps[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

int IsPickUpType(int nType)
{
    return nType == CELL_TELEPORT_KEY || nType == CELL_FUEL || nType == CELL_CHIP ||
           nType == CELL_OBJECT || nType == CELL_REFUEL || nType == CELL_RETURN;
}

int LoadLevel()
{
    BootLabel("Testing Level Data:");
    // The old level goes before the new one is built, so a failure below leaves g_lpCMaze either
    // NULL or a maze that was not filled.
    delete g_lpCMaze;
    // The nothrow form yields NULL when memory runs out, which the test below relies on; plain new
    // would throw instead.
    g_lpCMaze = new (std::nothrow) CMaze;
    if (!g_lpCMaze)
    {
        BootFailure("Failed: Low Memory", makecol(255, 0, 0));
        return ERR_LEVEL;
    }
    if (!g_lpCMaze->AcquireFromDataFile(g_pDataFile, DAT_LEVEL))
    {
        BootFailure("Failed: Unable To Load Level Data", makecol(255, 0, 0));
        return ERR_LEVEL;
    }
    BootSuccess();
    return 0;
}

int NewGame()
{
    // Loading comes first so that a failure returns before any play state is reset.
    if (LoadLevel() != 0)
        return ERR_LEVEL;
    g_bEndGame = 0;
    g_nExamineTimer = 0;
    g_nDroidX = DROID_START_DEFAULT;
    g_nDroidY = DROID_START_DEFAULT;
    g_nDroidXOrig = 0;
    g_nDroidYOrig = 0;
    g_nDroidDir = DIR_UP;
    g_nDroidDirOrig = DIR_UP;
    g_fDroidXStep = 0.0f;
    g_fDroidYStep = 0.0f;
    g_bMoving = 0;
    g_nObjects = 0;
    g_nPaces = 0;
    // Parser only adds to this count, so without the reset a second game on a level of 12 objects
    // would report 24.
    g_nMaxObjects = 0;
    g_nFuel = FUEL_FULL;
    g_nAction = ACT_NONE;
    g_nPocket = 0;
    g_nCurCmd = CMD_NONE;
    g_nStatEnd = STAT_HIDDEN;
    g_nStatPos = STAT_HIDDEN;
    // Needed even for the first game: static storage starts as zeros, which is not the
    // POCKET_EMPTY mark of -1.
    for (int i = 0; i < POCKET_COUNT; i++)
        SetPocket(POCKET_EMPTY, POCKET_EMPTY, i);
    return Parser();
}

// Scans the type layer row by row. Should the level hold several droid cells, the last one found
// wins.
int Parser()
{
    int nWidth, nHeight;
    g_lpCMaze->GetMazeSize(&nWidth, &nHeight);
    for (int nRow = 0; nRow < nHeight; nRow++)
        for (int nCol = 0; nCol < nWidth; nCol++)
        {
            int nType = g_lpCMaze->GetCell(nCol, nRow, LAYER_TYPE);
            if (nType == CELL_OBJECT)
                g_nMaxObjects++;
            else if (nType == CELL_DROID)
            {
                g_nDroidX = g_nDroidXOrig = nCol;
                g_nDroidY = g_nDroidYOrig = nRow;
                g_nDroidDirOrig = g_lpCMaze->GetCell(nCol, nRow, LAYER_PARAM);
            }
        }
    return 0;
}

int SetPocket(int nType, int nParam, int nPocket)
{
    if (nPocket < 0 || nPocket >= POCKET_COUNT)
        return -1;
    g_Pockets[nPocket].nType = nType;
    g_Pockets[nPocket].nParam = nParam;
    return 0;
}

// On -1 the caller's nType and nParam keep their old values.
int GetPocket(int& nType, int& nParam, int nPocket)
{
    if (nPocket < 0 || nPocket >= POCKET_COUNT)
        return -1;
    nType = g_Pockets[nPocket].nType;
    nParam = g_Pockets[nPocket].nParam;
    return 0;
}

// Facing DIR_RIGHT at column 2, row 2 gives nDX 1 and nDY 0, and bMove puts the droid at column 3.
// The maze is not consulted here, so whether the target cell is free must be settled before
// moving.
void SetDirection(int& nDX, int& nDY, int bMove)
{
    if (g_nDroidDir < DIR_UP || g_nDroidDir > DIR_LEFT)
        return;
    nDX = s_nDirSteps[g_nDroidDir][0];
    nDY = s_nDirSteps[g_nDroidDir][1];
    if (bMove)
    {
        g_nDroidX += nDX;
        g_nDroidY += nDY;
    }
}
