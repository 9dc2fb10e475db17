// touch.cpp -- the touch screen's part in the game: the on-screen buttons named
// in the prompts after a touch, and what a tap on the picture stands for.
#include "touch.h"

#include "bouncy.h"
#include "loop.h"
#include "map.h"
#include "pad.h"
#include "shell.h"
#include "title.h"

#include <allegro.h>
#include <cstring>

#define COUNT_OF(a) ((int)(sizeof(a) / sizeof((a)[0])))
#define VERB_FOLLOWER " <" // a verb is changed only before a key

int g_bTouchInput = 0;

struct Replacement
{
    const char* szFrom;
    const char* szTo;
};

// The keys by the on-screen buttons that press them.
static const Replacement s_Buttons[] = {
    {"<ENTER>", "<USE>"},      {"<ESC>", "<MENU>"},  {"<SPACE>", "<PICK UP>"},
    {"<BACKSPACE>", "<DROP>"}, {"<X>", "<EXAMINE>"}, {"<TAB>", "<POCKET>"},
    {"<M>", "<MAP>"},          {"<G>", "<GRID>"},    {"<ARROW KEYS>", "<D-PAD>"}};
static const Replacement s_Verbs[] = {{"Press", "Tap"}, {"PRESS", "TAP"}, {"pressing", "tapping"}};

void NoteTouchInput(int bTouch)
{
    g_bTouchInput = bTouch ? -1 : 0;
    if (bTouch)
        g_bPadInput = 0;
}

// The replacement that szText starts with, or NULL.
static const Replacement* FindReplacement(const char* szText)
{
    for (const Replacement& button : s_Buttons)
        if (!strncmp(szText, button.szFrom, strlen(button.szFrom)))
            return &button;
    for (const Replacement& verb : s_Verbs)
    {
        size_t nLength = strlen(verb.szFrom);
        if (!strncmp(szText, verb.szFrom, nLength) &&
            !strncmp(szText + nLength, VERB_FOLLOWER, strlen(VERB_FOLLOWER)))
            return &verb;
    }
    return NULL;
}

const char* ShownTouchKeys(const char* szText)
{
    static char szShown[256];
    size_t n = 0;
    while (*szText && n < sizeof szShown - 1)
    {
        const Replacement* pFound = FindReplacement(szText);
        if (!pFound)
        {
            szShown[n++] = *szText++;
            continue;
        }
        size_t nTo = strlen(pFound->szTo);
        nTo = nTo < sizeof szShown - 1 - n ? nTo : sizeof szShown - 1 - n;
        memcpy(szShown + n, pFound->szTo, nTo);
        n += nTo;
        szText += strlen(pFound->szFrom);
    }
    szShown[n] = '\0';
    return szShown;
}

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
