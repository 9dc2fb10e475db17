// maze_fuzzer.cpp -- CMaze::LoadMaze on arbitrary files. A file is either
// refused, leaving the grid empty and the caller's block untouched, or loaded
// so that saving it again writes back exactly the bytes that were read.
#include "maze.h"
#include "scratch.h"

#include <cstring>

#define BLOCK_BYTES 64  // trailing block of a saved game
#define UNTOUCHED 0xA5  // fill that shows whether the block was written
#define OLD_GRID_SIDE 2 // the grid a load replaces

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static const std::string s_szIn = ScratchPath("maze");
    static const std::string s_szAgain = ScratchPath("again");
    WriteBytes(s_szIn, pData, nSize);
    unsigned char block[BLOCK_BYTES];
    memset(block, UNTOUCHED, sizeof block);
    CMaze maze(OLD_GRID_SIDE, OLD_GRID_SIDE);
    if (!maze.LoadMaze(s_szIn.c_str(), block, BLOCK_BYTES))
    {
        Require(!maze.ValidMaze(), "a refused file leaves the grid empty");
        for (unsigned char b : block)
            Require(b == UNTOUCHED, "a refused file leaves the block untouched");
        return 0;
    }
    Require(maze.SaveMaze(s_szAgain.c_str(), block, BLOCK_BYTES) == 1, "saved again");
    std::vector<uint8_t> again = ReadBytes(s_szAgain);
    Require(again.size() <= nSize, "nothing saved that was not read");
    // A grid without cells keeps no size, so only its cells and block compare.
    size_t nFrom = maze.ValidMaze() ? 0 : MAZE_HEADER_BYTES;
    Require(again.size() >= nFrom, "saved a header");
    Require(!memcmp(again.data() + nFrom, pData + nFrom, again.size() - nFrom),
            "saving a loaded file writes back the bytes read");
    return 0;
}
