// map.cpp -- the map's memory: the cells seen around the droid at every place
// it stood, and their file beside the save slot.
#include "map.h"

#include "maze.h"
#include "state.h"

#include <cstdio>
#include <vector>

// The file: a header of two words, then the memory as a maze descriptor
// whose cells hold what was seen there, MAP_UNSEEN for a cell never seen;
// from version 2 on, a second descriptor of the forcefields seen. A file of
// version 1 knows a field only while it was last seen closed.
#define MAP_MAGIC 0x50414D52 // "RMAP" as the file's first four bytes
#define MAP_VERSION 2
#define MAP_FIRST_VERSION 1
#define MAP_HEADER_BYTES 8 // magic, version

int g_bMap = 0;
int g_nMapHintEnd = 0;

static CMaze s_Memory; // per cell: the type and number last seen, or MAP_UNSEEN
static CMaze s_Fields; // per cell: CELL_FORCEFIELD and its number once one was seen, or CELL_EMPTY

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
                   if (nType == CELL_FORCEFIELD)
                   {
                       s_Fields.SetCell(nCol, nRow, LAYER_TYPE, nType);
                       s_Fields.SetCell(nCol, nRow, LAYER_PARAM, nParam);
                   }
               });
}

// A layer of a cell of maze, or nOutside for a position outside it.
static int GetCellOr(const CMaze& maze, int nCol, int nRow, int nLayer, int nOutside)
{
    int nWidth, nHeight;
    maze.GetMazeSize(&nWidth, &nHeight);
    if (nCol < 0 || nRow < 0 || nCol >= nWidth || nRow >= nHeight)
        return nLayer == LAYER_TYPE ? nOutside : 0;
    return maze.GetCell(nCol, nRow, nLayer);
}

int GetMapCell(int nCol, int nRow, int nLayer)
{
    return GetCellOr(s_Memory, nCol, nRow, nLayer, MAP_UNSEEN);
}

int GetMapField(int nCol, int nRow, int nLayer)
{
    return GetCellOr(s_Fields, nCol, nRow, nLayer, CELL_EMPTY);
}

// maze at the grid's size, every cell of type nType and number 0.
static void FillMaze(CMaze& maze, int nType)
{
    int nWidth, nHeight;
    g_lpCMaze->GetMazeSize(&nWidth, &nHeight);
    maze.Allocate(nWidth, nHeight);
    for (int nRow = 0; nRow < nHeight; nRow++)
        for (int nCol = 0; nCol < nWidth; nCol++)
        {
            maze.SetCell(nCol, nRow, LAYER_TYPE, nType);
            maze.SetCell(nCol, nRow, LAYER_PARAM, 0);
        }
}

// A memory of the grid's size in which nothing has been seen.
static void ClearMemory()
{
    FillMaze(s_Memory, MAP_UNSEEN);
    FillMaze(s_Fields, CELL_EMPTY);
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
           s_Memory.WriteMaze(pFile, NULL, 0) && s_Fields.WriteMaze(pFile, NULL, 0);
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

static int IsFieldType(int nType)
{
    return nType == CELL_EMPTY || nType == CELL_FORCEFIELD;
}

// Fills maze from the descriptor at p, of the grid's size, whose types all
// pass IsValid. Returns 1, or 0 when any word is not what the game writes.
static int ReadDescriptor(const unsigned char* p, CMaze& maze, int (*IsValid)(int nType))
{
    int nWidth, nHeight;
    maze.GetMazeSize(&nWidth, &nHeight);
    if (ReadWord(p) != MAZE_MAGIC || ReadWord(p + 4) != nWidth || ReadWord(p + 8) != nHeight)
        return 0;
    const unsigned char* pCell = p + MAZE_HEADER_BYTES;
    for (int nRow = 0; nRow < nHeight; nRow++)
        for (int nCol = 0; nCol < nWidth; nCol++, pCell += MAZE_CELL_BYTES)
        {
            if (!IsValid(ReadWord(pCell)))
                return 0;
            maze.SetCell(nCol, nRow, LAYER_TYPE, ReadWord(pCell));
            maze.SetCell(nCol, nRow, LAYER_PARAM, ReadWord(pCell + 4));
        }
    return 1;
}

// The fields of a memory of version 1: those it holds closed.
static void FindFieldsInMemory()
{
    int nWidth, nHeight;
    s_Memory.GetMazeSize(&nWidth, &nHeight);
    for (int nRow = 0; nRow < nHeight; nRow++)
        for (int nCol = 0; nCol < nWidth; nCol++)
            if (s_Memory.GetCell(nCol, nRow, LAYER_TYPE) == CELL_FORCEFIELD)
            {
                s_Fields.SetCell(nCol, nRow, LAYER_TYPE, CELL_FORCEFIELD);
                s_Fields.SetCell(nCol, nRow, LAYER_PARAM,
                                 s_Memory.GetCell(nCol, nRow, LAYER_PARAM));
            }
}

// Fills the memory from the nRead bytes of a file of either version, whose
// descriptors take nDescriptor bytes each. Returns 1, or 0 when the file is
// not exactly what the game writes.
static int FillMemory(const unsigned char* p, size_t nRead, size_t nDescriptor)
{
    if (nRead < MAP_HEADER_BYTES || ReadWord(p) != MAP_MAGIC)
        return 0;
    int nVersion = ReadWord(p + 4);
    const unsigned char* pMemory = p + MAP_HEADER_BYTES;
    if (nVersion == MAP_FIRST_VERSION && nRead == MAP_HEADER_BYTES + nDescriptor &&
        ReadDescriptor(pMemory, s_Memory, IsRememberedType))
    {
        FindFieldsInMemory();
        return 1;
    }
    return nVersion == MAP_VERSION && nRead == MAP_HEADER_BYTES + 2 * nDescriptor &&
           ReadDescriptor(pMemory, s_Memory, IsRememberedType) &&
           ReadDescriptor(pMemory + nDescriptor, s_Fields, IsFieldType);
}

void LoadMap()
{
    ClearMemory();
    int nWidth, nHeight;
    g_lpCMaze->GetMazeSize(&nWidth, &nHeight);
    // The grid is a loaded one, so its size is within MAZE_MAX_CELLS.
    size_t nDescriptor = MAZE_HEADER_BYTES + (size_t)MAZE_CELL_BYTES * nWidth * nHeight;
    std::vector<unsigned char> bytes(MAP_HEADER_BYTES + 2 * nDescriptor + 1);
    FILE* pFile = fopen(MAP_FILE, "rb");
    if (!pFile)
        return;
    // One byte more than the memory takes tells a longer file.
    size_t nRead = fread(bytes.data(), 1, bytes.size(), pFile);
    fclose(pFile);
    if (!FillMemory(bytes.data(), nRead, nDescriptor))
        ClearMemory();
}

int IsLowLook(int nLook)
{
    for (int nLow : s_nLowLooks)
        if (nLook == nLow)
            return 1;
    return 0;
}
