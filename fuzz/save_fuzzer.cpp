// save_fuzzer.cpp -- LoadGame on arbitrary save slots. A refused slot leaves
// the game exactly as it was; an accepted one holds only values the game
// itself writes, and the game then plays and draws on it without fault.
#include "game.h"
#include "headless_game.h"
#include "rules.h"
#include "save.h"
#include "scratch.h"
#include "state.h"

#include <cstring>

// Frames played on a loaded slot: every command, then a move carried out.
static const int s_nCommands[] = {CMD_NONE,   CMD_EXAMINE, CMD_PICKUP,  CMD_ENTER,
                                  CMD_SELECT, CMD_DROP,    CMD_UP,      CMD_RIGHT,
                                  CMD_DOWN,   CMD_LEFT,    CMD_EXAMINE, CMD_ENTER};
#define SETTLE_TICKS (MOVE_TICKS + 5) // longer than one move

struct GameSnapshot
{
    CMaze* pMaze;
    int nWords[6]; // droid column, row, direction, objects, paces, fuel
    Pocket pockets[POCKET_COUNT];
};

static GameSnapshot TakeSnapshot()
{
    GameSnapshot s;
    memset(&s, 0, sizeof s);
    s.pMaze = g_lpCMaze;
    const int nWords[] = {g_nDroidX, g_nDroidY, g_nDroidDir, g_nObjects, g_nPaces, g_nFuel};
    memcpy(s.nWords, nWords, sizeof nWords);
    memcpy(s.pockets, g_Pockets, sizeof g_Pockets);
    return s;
}

static bool IsPocketAsWritten(const Pocket& pocket)
{
    if (pocket.nType == POCKET_EMPTY)
        return pocket.nParam == POCKET_EMPTY;
    return IsPickUpType(pocket.nType);
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    EnterScratch();
    StartHeadlessGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    RestartGame();
    WriteBytes(SAVE_FILE, pData, nSize);
    GameSnapshot before = TakeSnapshot();
    if (LoadGame() != 0)
    {
        GameSnapshot after = TakeSnapshot();
        Require(!memcmp(&before, &after, sizeof before), "a refused slot changes nothing");
        return 0;
    }
    Require(g_nDroidDir >= DIR_UP && g_nDroidDir <= DIR_LEFT, "a direction the game knows");
    for (const Pocket& pocket : g_Pockets)
        Require(IsPocketAsWritten(pocket), "pockets hold -1 or a pick-up type");
    for (int nCmd : s_nCommands)
        RunFrame(nCmd, 1);
    RunFrame(CMD_NONE, SETTLE_TICKS);
    return 0;
}
