// playdriver.cpp -- commands fed to Process and Actions frame by frame.
#include "game.h"
#include "playdriver.h"

#include "rules.h"
#include "state.h"

// Both tables are indexed by Direction, so they must keep the same order: up, right, down, left.
const int g_nDirSteps[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
const int g_nDirCommands[4] = {CMD_UP, CMD_RIGHT, CMD_DOWN, CMD_LEFT};

CPlayDriver::CPlayDriver() : m_nLowestFuel(g_nFuel) {}

void CPlayDriver::Frame(int nCmd)
{
    g_nTimer++;
    g_nCurCmd = nCmd;
    Process();
    Actions();
    if (g_nFuel < m_nLowestFuel)
        m_nLowestFuel = g_nFuel;
}

bool CPlayDriver::Command(int nCmd)
{
    Frame(nCmd);
    // Leaving GAME_PLAYING ends the wait too, so a game that ends in mid-move does not keep this
    // loop running.
    while (g_bMoving && g_enuGameState == GAME_PLAYING)
        Frame(CMD_NONE);
    return g_enuGameState != GAME_OVER;
}

bool CPlayDriver::SelectPocket(int nPocket)
{
    // Sends no Tab when nPocket is already selected; POCKET_COUNT bounds the tries if it never
    // comes up.
    for (int i = 0; i < POCKET_COUNT && g_nPocket != nPocket; i++)
        if (!Command(CMD_SELECT))
            return false;
    return g_nPocket == nPocket;
}

int FindPocket(int nType, int nParam)
{
    for (int i = 0; i < POCKET_COUNT; i++)
        if (g_Pockets[i].nType == nType && (nParam < 0 || g_Pockets[i].nParam == nParam))
            return i;
    return -1;
}
