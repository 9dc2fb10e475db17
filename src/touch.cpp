// touch.cpp -- the touch screen's input: what a tap on the picture stands for,
// by what the screen shows.
#include "touch.h"

#include "bootlog.h"
#include "bouncy.h"
#include "game.h"
#include "map.h"
#include "menu.h"
#include "panel.h"

#include <allegro.h>

// The number key of the pocket drawn at (nX, nY), or 0.
static int PocketKeyAt(int nX, int nY)
{
    int nPocket = PocketAt(nX, nY);
    return nPocket < 0 ? 0 : KEY_1 + nPocket;
}

int TapPicture(int nX, int nY)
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
    case GAME_PLAYING:
        return PocketKeyAt(nX, nY);
    }
    return 0;
}
