// touch.cpp -- the touch screen's input: what a tap on the picture stands for,
// by what the screen shows.
#include "touch.h"

#include "bootlog.h"
#include "bouncy.h"
#include "game.h"
#include "map.h"
#include "menu.h"

#include <allegro.h>

int TapPicture(int nY)
{
    if (!g_bInitialised)
        return KEY_ENTER;
    if (g_bMap)
        return KEY_M;
    if (g_bMenu)
    {
        int nEntry = MenuEntryAt(nY);
        if (nEntry < 0)
            return 0;
        g_nMenuPos = nEntry;
        PlaceCursors(nEntry);
        return KEY_ENTER;
    }
    switch (g_enuGameState)
    {
    case GAME_TITLE:
        return KEY_ESC;
    case GAME_CREDITS:
    case GAME_INSTRUCTIONS:
    case GAME_OVER:
    case GAME_WON:
        return KEY_ENTER;
    }
    return 0;
}
