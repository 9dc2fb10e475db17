// presses.cpp -- the age of the frame's press against the age of the screen:
// a player tapping USE as the fuel runs out must still see GAME OVER.
#include "presses.h"

#include "game.h"

int g_nPressTick = 0;
int g_nScreenTick = 0;

void NoteScreenShown()
{
    g_nScreenTick = g_nTimer;
}

int IsFreshPress()
{
    return g_nPressTick - g_nScreenTick >= FRESH_PRESS_TICKS;
}
