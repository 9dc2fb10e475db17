// controls.cpp -- which input the player used last, and the game's texts
// with their key names replaced by the words of the pad's buttons or of the
// touch screen's on-screen buttons.
#include "controls.h"

#include "pad.h"

#include <cstdio>
#include <cstring>

#define COUNT_OF(a) ((int)(sizeof(a) / sizeof((a)[0])))
#define VERB_FOLLOWER " <" // a verb is changed only before a key

int g_bPadInput = 0;
int g_bTouchInput = 0;

// The keys by the on-screen buttons that press them, and "Press" before a
// key becoming "Tap".
static const KeyName s_TouchNames[] = {{"<ENTER>", "<USE>", NULL},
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

// The pad's word for the button of nRole, or szKey when it has none.
static const char* PadWordOr(int nRole, const char* szKey)
{
    return g_PadLayout.nButton[nRole] == PAD_NO_BUTTON ? szKey : g_PadLayout.szWord[nRole];
}

// The name of pNames, if any, standing at szAt with its follower.
static const KeyName* FindKeyName(const char* szAt, const KeyName* pNames, int nNames)
{
    for (int i = 0; i < nNames; i++)
    {
        size_t nLength = strlen(pNames[i].szName);
        const char* szFollower = pNames[i].szFollower;
        if (!strncmp(szAt, pNames[i].szName, nLength) &&
            (!szFollower || !strncmp(szAt + nLength, szFollower, strlen(szFollower))))
            return &pNames[i];
    }
    return NULL;
}

const char* ReplaceKeyNames(const char* szText, const KeyName* pNames, int nNames, char* szShown,
                            size_t nSize)
{
    size_t n = 0;
    while (*szText && n < nSize - 1)
    {
        const KeyName* pFound = FindKeyName(szText, pNames, nNames);
        if (!pFound)
        {
            szShown[n++] = *szText++;
            continue;
        }
        n += snprintf(szShown + n, nSize - n, "%s", pFound->szShown);
        n = n < nSize - 1 ? n : nSize - 1;
        szText += strlen(pFound->szName);
    }
    szShown[n] = '\0';
    return szShown;
}

const char* ShownKeys(const char* szText)
{
    if (!g_bPadInput)
        return g_bTouchInput ? ShownTouchKeys(szText) : szText;
    // A pad without a button for the map or the grid leaves it to the keyboard.
    const char* szWords[] = {g_PadLayout.szWord[PAD_A], g_PadLayout.szWord[PAD_START],
                             g_PadLayout.szWord[PAD_B], g_PadLayout.szWord[PAD_X],
                             g_PadLayout.szWord[PAD_Y], PadWordOr(PAD_BACK, "M"),
                             PadWordOr(PAD_GRID, "G"),  "D-PAD/STICK",
                             PadWordOr(PAD_MUSIC, "S")};
    char szShownWords[COUNT_OF(szWords)][PAD_WORD_SIZE + 2], szPockets[2 * PAD_WORD_SIZE + 8];
    for (int i = 0; i < COUNT_OF(szWords); i++)
        snprintf(szShownWords[i], sizeof szShownWords[i], "<%s>", szWords[i]);
    snprintf(szPockets, sizeof szPockets, "<%s>/<%s>", g_PadLayout.szWord[PAD_LB],
             g_PadLayout.szWord[PAD_RB]);
    const KeyName names[] = {
        {"<ENTER>", szShownWords[0], NULL},      {"<ESC>", szShownWords[1], NULL},
        {"<SPACE>", szShownWords[2], NULL},      {"<BACKSPACE>", szShownWords[3], NULL},
        {"<X>", szShownWords[4], NULL},          {"<TAB>", szPockets, NULL},
        {"<M>", szShownWords[5], NULL},          {"<G>", szShownWords[6], NULL},
        {"<ARROW KEYS>", szShownWords[7], NULL}, {"<S>", szShownWords[8], NULL}};
    static char szShown[256];
    return ReplaceKeyNames(szText, names, COUNT_OF(names), szShown, sizeof szShown);
}

const char* ShownTouchKeys(const char* szText)
{
    static char szShown[256];
    return ReplaceKeyNames(szText, s_TouchNames, COUNT_OF(s_TouchNames), szShown, sizeof szShown);
}
