// touch.cpp -- the touch screen's part in the game: the on-screen buttons named
// in the prompts after a touch, and what a tap on the picture stands for.
#include "touch.h"

#include "bouncy.h"
#include "loop.h"
#include "map.h"
#include "pad.h"
#include "panel.h"
#include "shell.h"
#include "title.h"

#include <allegro.h>

#define COUNT_OF(a) ((int)(sizeof(a) / sizeof((a)[0])))
#define VERB_FOLLOWER " <" // a verb is changed only before a key

int g_bTouchInput = 0;

// The keys by the on-screen buttons that press them, and "Press" before a
// key becoming "Tap".
static const KeyName s_Names[] = {{"<ENTER>", "<USE>", NULL},
                                  {"<ESC>", "<MENU>", NULL},
                                  {"<SPACE>", "<PICK UP>", NULL},
                                  {"<BACKSPACE>", "<DROP>", NULL},
                                  {"<X>", "<EXAMINE>", NULL},
                                  {"<TAB>", "<POCKET>", NULL},
                                  {"<M>", "<MAP>", NULL},
                                  {"<G>", "<GRID>", NULL},
                                  {"<ARROW KEYS>", "<D-PAD>", NULL},
                                  {"<S>", "<MUSIC>", NULL},
                                  {"Press", "Tap", VERB_FOLLOWER},
                                  {"PRESS", "TAP", VERB_FOLLOWER},
                                  {"pressing", "tapping", VERB_FOLLOWER}};

void NoteTouchInput(int bTouch)
{
    g_bTouchInput = bTouch ? -1 : 0;
    if (bTouch)
        g_bPadInput = 0;
}

const char* ShownTouchKeys(const char* szText)
{
    static char szShown[256];
    return ReplaceKeyNames(szText, s_Names, COUNT_OF(s_Names), szShown, sizeof szShown);
}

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
