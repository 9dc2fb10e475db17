// save.cpp -- the save slot: the grid as a maze descriptor followed by a block
// of sixteen little-endian words holding the rest of the game in progress.
#include "save.h"

#include <climits>
#include <cstdio>
#include <new>

#include "common.h"
#include "fileio.h"
#include "filter.h"
#include "map.h"
#include "state.h"

#define BLOCK_WORDS (SAVE_BLOCK_BYTES / 4)

// Word positions in the block that a load checks before it applies anything.
#define BLOCK_DROID_X 0
#define BLOCK_DROID_Y 1
#define BLOCK_DIR 2
#define BLOCK_OBJECTS 3
#define BLOCK_PACES 4
#define BLOCK_FUEL 5
#define BLOCK_POCKETS 6 // nType, nParam of each pocket in turn

// The block's words, in file order.
static int* const s_pBlockWords[BLOCK_WORDS] = {
    &g_nDroidX,          &g_nDroidY,
    &g_nDroidDir,        &g_nObjects,
    &g_nPaces,           &g_nFuel,
    &g_Pockets[0].nType, &g_Pockets[0].nParam,
    &g_Pockets[1].nType, &g_Pockets[1].nParam,
    &g_Pockets[2].nType, &g_Pockets[2].nParam,
    &g_Pockets[3].nType, &g_Pockets[3].nParam,
    &g_Pockets[4].nType, &g_Pockets[4].nParam,
};

// Only what the game itself writes: an empty pocket is -1, -1, and a filled
// one holds an item that can be carried and drawn.
static int IsValidPocket(int nType, int nParam)
{
    if (nType == POCKET_EMPTY)
        return nParam == POCKET_EMPTY;
    return IsPickUpType(nType) && Convert(nType, nParam) >= 0;
}

// The droid may walk off the grid, but never this far: a position near the
// ends of int would overflow the arithmetic of every cell around the droid.
#define DROID_REACH MAZE_MAX_CELLS

static int IsWithinReach(int nPos, int nSize)
{
    return nPos >= -DROID_REACH && nPos < nSize + DROID_REACH;
}

static int IsBetween(int n, int nLow, int nHigh)
{
    return n >= nLow && n <= nHigh;
}

static int IsValidBlock(const int* pWords, const CMaze* pMaze)
{
    int nWidth, nHeight;
    pMaze->GetMazeSize(&nWidth, &nHeight);
    if (!IsWithinReach(pWords[BLOCK_DROID_X], nWidth) ||
        !IsWithinReach(pWords[BLOCK_DROID_Y], nHeight))
        return 0;
    if (!IsBetween(pWords[BLOCK_DIR], DIR_UP, DIR_LEFT))
        return 0;
    // The counters only ever go up, the paces stopping at the largest int,
    // and the tank is never fuller than at the start.
    if (!IsBetween(pWords[BLOCK_OBJECTS], 0, g_nMaxObjects) ||
        !IsBetween(pWords[BLOCK_PACES], 0, INT_MAX) || !IsBetween(pWords[BLOCK_FUEL], 0, FUEL_FULL))
        return 0;
    for (int i = 0; i < POCKET_COUNT; i++)
        if (!IsValidPocket(pWords[BLOCK_POCKETS + 2 * i], pWords[BLOCK_POCKETS + 2 * i + 1]))
            return 0;
    return 1;
}

static int WriteSlot(FILE* pFile)
{
    unsigned char block[SAVE_BLOCK_BYTES];
    for (int i = 0; i < BLOCK_WORDS; i++)
        PutWord(block + 4 * i, *s_pBlockWords[i]);
    return g_lpCMaze->WriteMaze(pFile, block, SAVE_BLOCK_BYTES);
}

int SaveGame()
{
    // The map's memory goes with the slot it belongs to.
    if (!ReplaceFile(SAVE_FILE, WriteSlot) || !SaveMap())
        return ERR_SAVE;
    return 0;
}

// Reads the slot in szFile into a new grid and the block's words. Returns the
// grid, or NULL when the file is missing, short, not a descriptor, holds no
// grid or holds values the game never writes.
static CMaze* ReadSlot(const char* szFile, int* pWords)
{
    unsigned char block[SAVE_BLOCK_BYTES];
    CMaze* pMaze = new (std::nothrow) CMaze;
    int bRead = pMaze && pMaze->LoadMaze(szFile, block, sizeof block) && pMaze->ValidMaze();
    if (bRead)
        for (int i = 0; i < BLOCK_WORDS; i++)
            pWords[i] = ReadWord(block + 4 * i);
    if (!bRead || !IsValidBlock(pWords, pMaze))
    {
        delete pMaze;
        return NULL;
    }
    return pMaze;
}

int IsLoadableSlot(const char* szFile)
{
    int nWords[BLOCK_WORDS];
    CMaze* pMaze = ReadSlot(szFile, nWords);
    int bLoadable = pMaze != NULL;
    delete pMaze;
    return bLoadable;
}

int LoadGame()
{
    int nWords[BLOCK_WORDS];
    CMaze* pMaze = ReadSlot(SAVE_FILE, nWords);
    if (!pMaze)
        return ERR_LOAD;
    delete g_lpCMaze;
    g_lpCMaze = pMaze;
    for (int i = 0; i < BLOCK_WORDS; i++)
        *s_pBlockWords[i] = nWords[i];
    LoadMap();
    return 0;
}
