// game.cpp -- where the game stands, shared by the rules, the input and the
// drawing of every screen.
#include "game.h"

int g_enuGameState = GAME_TITLE;
int g_nCurCmd = CMD_NONE;
int g_bMenu = 0;
int g_bMenuShown = 0;
int g_nTimer = 0;
