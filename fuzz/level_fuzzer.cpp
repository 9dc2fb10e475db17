// level_fuzzer.cpp -- CMaze::AcquireFromDataFile on arbitrary level objects:
// the input is the object's data, exactly as long as its size says. An object
// is either refused with an empty grid, or every cell holds the words read
// from within the object.
#include "maze.h"
#include "scratch.h"

#define OLD_GRID_SIDE 2 // the grid a load replaces

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    DATAFILE objects[] = {{(void*)pData, DAT_DATA, (long)nSize, NULL}, {NULL, DAT_END, 0, NULL}};
    CMaze maze(OLD_GRID_SIDE, OLD_GRID_SIDE);
    if (!maze.AcquireFromDataFile(objects, 0))
    {
        Require(!maze.ValidMaze(), "a refused object leaves the grid empty");
        return 0;
    }
    int nWidth, nHeight;
    maze.GetMazeSize(&nWidth, &nHeight);
    Require((size_t)MAZE_HEADER_BYTES + (size_t)MAZE_CELL_BYTES * nWidth * nHeight <= nSize,
            "no cell read past the object");
    const uint8_t* p = pData + MAZE_HEADER_BYTES;
    for (int nRow = 0; nRow < nHeight; nRow++)
        for (int nCol = 0; nCol < nWidth; nCol++, p += MAZE_CELL_BYTES)
        {
            Require(maze.GetCell(nCol, nRow, LAYER_TYPE) == ReadWord(p), "type as read");
            Require(maze.GetCell(nCol, nRow, LAYER_PARAM) == ReadWord(p + 4), "param as read");
        }
    return 0;
}
