// map_fuzzer.cpp -- LoadMap on arbitrary memory files beside the game of the
// level. What it keeps holds only what the game itself remembers, and the
// map then draws it without fault.
#include "game.h"
#include "headless_game.h"
#include "map.h"
#include "scratch.h"
#include "state.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    EnterScratch();
    StartHeadlessGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    RestartGame();
    WriteBytes(MAP_FILE, pData, nSize);
    LoadMap();
    int nWidth, nHeight;
    g_lpCMaze->GetMazeSize(&nWidth, &nHeight);
    for (int nRow = 0; nRow < nHeight; nRow++)
        for (int nCol = 0; nCol < nWidth; nCol++)
        {
            int nType = GetMapCell(nCol, nRow, LAYER_TYPE);
            Require(nType == MAP_UNSEEN || (nType >= CELL_EMPTY && nType <= CELL_RETURN),
                    "a remembered cell holds floor, an unseen mark or a piece of the level");
        }
    g_bMap = 1;
    RunFrame(CMD_NONE, 1);
    g_bMap = 0;
    return 0;
}
