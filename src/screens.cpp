// screens.cpp -- placeholder until the information screens land.
#include "screens.h"
int g_bInstructionsShown = 0;
int g_nCurPage = 0;
int g_nTotalPages = 5;
int ShowInstructions()
{
    return 0;
}
int ShowCredits()
{
    return 0;
}
int ShowEndGame()
{
    return 0;
}
int ShowWin()
{
    return 0;
}
