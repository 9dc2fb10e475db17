// map.cpp -- the map's memory: the cells seen around the droid at every place
// it stood, and their file beside the save slot.
#include "map.h"

#include "maze.h"
#include "state.h"

#include <cstdio>
#include <vector>

// The file: a header of two words, then the memory as a maze descriptor
// whose cells hold what was seen there, MAP_UNSEEN for a cell never seen.
#define MAP_MAGIC 0x50414D52 // "RMAP" as the file's first four bytes
#define MAP_VERSION 1
#define MAP_HEADER_BYTES 8 // magic, version

int g_bMap = 0;
int g_nMapHintEnd = 0;

static CMaze s_Memory; // per cell: the type and number last seen, or MAP_UNSEEN

static const int s_nLowLooks[] = {11, 13, 14, LOOK_LAVA}; // the bedrock shelf's looks and the lava

void LookAround(int nCol, int nRow,
                const std::function<void(int nCol, int nRow, int nType, int nParam)>& remember)
{
    int nWidth, nHeight;
    g_lpCMaze->GetMazeSize(&nWidth, &nHeight);
    for (int r = nRow - VIEW_RADIUS; r <= nRow + VIEW_RADIUS; r++)
        for (int c = nCol - VIEW_RADIUS; c <= nCol + VIEW_RADIUS; c++)
        {
            if (c < 0 || r < 0 || c >= nWidth || r >= nHeight)
                continue;
            int nType = g_lpCMaze->GetCell(c, r, LAYER_TYPE);
            if (nType == CELL_DROID)
                remember(c, r, CELL_EMPTY, 0);
            else
                remember(c, r, nType, g_lpCMaze->GetCell(c, r, LAYER_PARAM));
        }
}

void RememberSight()
{
    LookAround(g_nDroidX, g_nDroidY,
               [](int nCol, int nRow, int nType, int nParam)
               {
                   s_Memory.SetCell(nCol, nRow, LAYER_TYPE, nType);
                   s_Memory.SetCell(nCol, nRow, LAYER_PARAM, nParam);
               });
}

int GetMapCell(int nCol, int nRow, int nLayer)
{
    int nWidth, nHeight;
    s_Memory.GetMazeSize(&nWidth, &nHeight);
    if (nCol < 0 || nRow < 0 || nCol >= nWidth || nRow >= nHeight)
        return nLayer == LAYER_TYPE ? MAP_UNSEEN : 0;
    return s_Memory.GetCell(nCol, nRow, nLayer);
}

// A memory of the grid's size in which nothing has been seen.
static void ClearMemory()
{
    int nWidth, nHeight;
    g_lpCMaze->GetMazeSize(&nWidth, &nHeight);
    s_Memory.Allocate(nWidth, nHeight);
    for (int nRow = 0; nRow < nHeight; nRow++)
        for (int nCol = 0; nCol < nWidth; nCol++)
        {
            s_Memory.SetCell(nCol, nRow, LAYER_TYPE, MAP_UNSEEN);
            s_Memory.SetCell(nCol, nRow, LAYER_PARAM, 0);
        }
}

void ForgetMap()
{
    ClearMemory();
    g_bMap = 0;
    g_nMapHintEnd = MAP_HINT_DUE;
}

static int WriteMemory(FILE* pFile)
{
    unsigned char header[MAP_HEADER_BYTES];
    PutWord(header, MAP_MAGIC);
    PutWord(header + 4, MAP_VERSION);
    return fwrite(header, 1, sizeof header, pFile) == sizeof header &&
           s_Memory.WriteMaze(pFile, NULL, 0);
}

int SaveMap()
{
    return ReplaceFile(MAP_FILE, WriteMemory);
}

// What a remembered cell may hold: never the droid, which is seen as floor.
static int IsRememberedType(int nType)
{
    return nType == MAP_UNSEEN || (nType >= CELL_EMPTY && nType <= CELL_RETURN);
}

// Fills the memory from the bytes of a file of exactly the size the grid's
// memory takes. Returns 1, or 0 when any word is not what the game writes.
static int FillMemory(const std::vector<unsigned char>& bytes, int nWidth, int nHeight)
{
    const unsigned char* p = bytes.data();
    if (ReadWord(p) != MAP_MAGIC || ReadWord(p + 4) != MAP_VERSION ||
        ReadWord(p + MAP_HEADER_BYTES) != MAZE_MAGIC ||
        ReadWord(p + MAP_HEADER_BYTES + 4) != nWidth ||
        ReadWord(p + MAP_HEADER_BYTES + 8) != nHeight)
        return 0;
    p += MAP_HEADER_BYTES + MAZE_HEADER_BYTES;
    for (int nRow = 0; nRow < nHeight; nRow++)
        for (int nCol = 0; nCol < nWidth; nCol++, p += MAZE_CELL_BYTES)
        {
            if (!IsRememberedType(ReadWord(p)))
                return 0;
            s_Memory.SetCell(nCol, nRow, LAYER_TYPE, ReadWord(p));
            s_Memory.SetCell(nCol, nRow, LAYER_PARAM, ReadWord(p + 4));
        }
    return 1;
}

void LoadMap()
{
    ClearMemory();
    int nWidth, nHeight;
    g_lpCMaze->GetMazeSize(&nWidth, &nHeight);
    // The grid is a loaded one, so its size is within MAZE_MAX_CELLS.
    size_t nSize =
        MAP_HEADER_BYTES + MAZE_HEADER_BYTES + (size_t)MAZE_CELL_BYTES * nWidth * nHeight;
    std::vector<unsigned char> bytes(nSize + 1);
    FILE* pFile = fopen(MAP_FILE, "rb");
    if (!pFile)
        return;
    // One byte more than the memory takes tells a longer file.
    size_t nRead = fread(bytes.data(), 1, bytes.size(), pFile);
    fclose(pFile);
    if (nRead != nSize || !FillMemory(bytes, nWidth, nHeight))
        ClearMemory();
}

int IsLowLook(int nLook)
{
    for (int nLow : s_nLowLooks)
        if (nLook == nLow)
            return 1;
    return 0;
}
