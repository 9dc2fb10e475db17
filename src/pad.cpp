// pad.cpp -- the gamepad over the library's joystick driver: layouts by pad
// family, the left stick and d-pad as held arrows, button presses as keys,
// plugging in and pulling out, and the words each family's buttons wear.
#include "pad.h"

#include "display.h"
#include "game.h"
#include "map.h"
#include "music.h"

#include <allegro.h>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstring>

#define COUNT_OF(a) ((int)(sizeof(a) / sizeof((a)[0])))

// Retrace ticks between two looks for a pad plugged in or pulled out: two seconds.
#define PAD_RESCAN_TICKS 140
// Stick travel, of the library's 127, that moves nothing: a worn stick rests
// off centre by up to a fifth of its travel.
#define STICK_DEAD_ZONE 48
#define PAD_QUEUE 8  // presses kept while the droid moves
#define PAD_NAME 128 // room for the name the system reports
// Numbered buttons beyond which a generic pad has its Back and Start at 8 and 9.
#define GENERIC_WIDE_BUTTONS 10
#define GENERIC_XBOX_BUTTONS 8
// The Deck's controls number 24 buttons; its layout needs them up to the d-pad's last.
#define DECK_BUTTONS 20

int g_bPadOff = 0;
PadLayout g_PadLayout;

struct PadFamilyTable
{
    int nFamily;
    const char* const* szMarks; // parts of the name, any case, that tell the family
    int nMarks;
    int nMinButtons; // fewer buttons than this: not this family's layout
    int nButton[PAD_ROLES];
    int nDpadButton[PAD_ARROWS];
    const char* szWord[PAD_ROLES];
};

static const char* const s_szXboxMarks[] = {"x-box", "xbox", "microsoft", "steam virtual"};
static const char* const s_szPlayStationMarks[] = {"sony", "playstation", "dualsense", "dualshock",
                                                   "wireless controller"};
static const char* const s_szDeckMarks[] = {"steam deck"};
static const PadFamilyTable s_Families[] = {
    {PAD_XBOX,
     s_szXboxMarks,
     COUNT_OF(s_szXboxMarks),
     GENERIC_XBOX_BUTTONS,
     {0, 1, 2, 3, 4, 5, 6, 7, 10, 9},
     {PAD_NO_BUTTON, PAD_NO_BUTTON, PAD_NO_BUTTON, PAD_NO_BUTTON},
     {"A", "B", "X", "Y", "LB", "RB", "BACK", "START", "RS", "LS"}},
    // Numbered cross, circle, triangle, square: X and Y change places.
    {PAD_PLAYSTATION,
     s_szPlayStationMarks,
     COUNT_OF(s_szPlayStationMarks),
     GENERIC_WIDE_BUTTONS,
     {0, 1, 3, 2, 4, 5, 8, 9, 12, 11},
     {PAD_NO_BUTTON, PAD_NO_BUTTON, PAD_NO_BUTTON, PAD_NO_BUTTON},
     {"CROSS", "CIRCLE", "SQUARE", "TRIANGLE", "L1", "R1", "SHARE", "OPTIONS", "R3", "L3"}},
    // The joystick interface numbers the buttons by key code: the trackpads'
    // clicks and the quick access button come before A, View and Menu after
    // the triggers' clicks, and the d-pad is four buttons (16 to 19). Its
    // last two axes are the triggers: no stick is read as the d-pad.
    {PAD_STEAM_DECK,
     s_szDeckMarks,
     COUNT_OF(s_szDeckMarks),
     DECK_BUTTONS,
     {3, 4, 5, 6, 7, 8, 11, 12, 15, 14},
     {16, 17, 18, 19},
     {"A", "B", "X", "Y", "L1", "R1", "VIEW", "MENU", "R3", "L3"}}};

// Back and Start as a model marks them, where its family's words do not:
// today's Xbox pads (One and Series, by cable or over Bluetooth as "Xbox
// Wireless Controller") and Steam's virtual pad, which is what the Steam
// Deck's controls present under Steam, show View and Menu; the DualSense
// shows Create, the PlayStation 3 pad Select and Start.
struct PadModelWords
{
    int nFamily;
    const char* szMark; // part of the name, any case
    const char* szBack;
    const char* szStart;
};

static const PadModelWords s_ModelWords[] = {
    {PAD_XBOX, "xbox one", "VIEW", "MENU"},
    {PAD_XBOX, "x-box one", "VIEW", "MENU"},
    {PAD_XBOX, "xbox series", "VIEW", "MENU"},
    {PAD_XBOX, "xbox wireless controller", "VIEW", "MENU"},
    {PAD_XBOX, "steam virtual", "VIEW", "MENU"},
    {PAD_PLAYSTATION, "dualsense", "CREATE", "OPTIONS"},
    {PAD_PLAYSTATION, "playstation(r)3", "SELECT", "START"}};
static const PadModelWords s_SteamVirtualWords = {PAD_XBOX, "", "VIEW", "MENU"};
// Steam names its virtual pad after the 360 pad it stands in for, numbered
// ("Microsoft X-Box 360 pad 0"); the kernel leaves a real 360 pad's name
// unnumbered. (Steam before its numbering cannot be told from a real one.)
static const char s_szSteamVirtualName[] = "Microsoft X-Box 360 pad ";

// Arrow keys in the order the loop tests held arrows, and a d-pad of buttons
// numbers them; a bit each below.
static const int s_nArrowKeys[PAD_ARROWS] = {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT};

static std::atomic<int> s_bFocused(1); // the game's window has the keyboard
static int s_bStarted = 0;
static int s_bInstalled = 0;
static int s_nNextScan = 0; // retrace_count of the next look for the pad
static int s_bLost = 0;
static int s_bUsed = 0;        // a button pressed or an arrow held at this poll
static int s_nRoles = 0;       // bit per PadRole down at the last poll
static int s_nPressArrows = 0; // bit per arrow pressed: d-pad, or stick up or down
static int s_nHeldArrows = 0;  // bit per arrow held: d-pad, or stick by screen direction
struct PadPress
{
    int nKey;  // the key the button stands for
    int nTick; // g_nTimer of the frame that found the press
};
static PadPress s_Queue[PAD_QUEUE]; // presses not yet taken, oldest first
static int s_nQueued = 0;

static int HasMark(const char* szName, const char* szMark)
{
    char szLower[PAD_NAME];
    int i = 0;
    for (; szName[i] && i < PAD_NAME - 1; i++)
        szLower[i] = (char)tolower((unsigned char)szName[i]);
    szLower[i] = '\0';
    return strstr(szLower, szMark) != NULL;
}

static int FindFamily(const char* szName, int nButtons)
{
    for (int f = 0; f < COUNT_OF(s_Families); f++)
        for (int m = 0; m < s_Families[f].nMarks; m++)
            if (nButtons >= s_Families[f].nMinButtons && HasMark(szName, s_Families[f].szMarks[m]))
                return f;
    return -1;
}

// The first four buttons on the face, the next two as shoulders, and Back
// and Start where pads of that many buttons have them; a small pad's last
// button is its Start. No pad of unknown make tells its sticks' buttons.
static PadLayout ChooseGenericLayout(int nButtons)
{
    int nBack = PAD_NO_BUTTON, nStart = PAD_NO_BUTTON;
    if (nButtons >= GENERIC_WIDE_BUTTONS)
        nBack = 8, nStart = 9;
    else if (nButtons >= GENERIC_XBOX_BUTTONS)
        nBack = 6, nStart = 7;
    else if (nButtons > PAD_Y + 1)
        nStart = nButtons - 1;
    const int nButton[PAD_ROLES] = {0, 1, 2, 3, 4, 5, nBack, nStart, PAD_NO_BUTTON, PAD_NO_BUTTON};
    PadLayout layout;
    layout.nFamily = PAD_GENERIC;
    for (int i = 0; i < PAD_ARROWS; i++)
        layout.nDpadButton[i] = PAD_NO_BUTTON;
    for (int r = 0; r < PAD_ROLES; r++)
    {
        int bFree = r >= PAD_BACK || nStart < 0 || nButton[r] < nStart;
        layout.nButton[r] = bFree && nButton[r] < nButtons ? nButton[r] : PAD_NO_BUTTON;
        snprintf(layout.szWord[r], PAD_WORD_SIZE, "BTN %d", nButton[r] + 1);
    }
    return layout;
}

static int IsSteamVirtualPad(const char* szName)
{
    size_t nPrefix = strlen(s_szSteamVirtualName);
    if (strncmp(szName, s_szSteamVirtualName, nPrefix) || !szName[nPrefix])
        return 0;
    for (const char* p = szName + nPrefix; *p; p++)
        if (!isdigit((unsigned char)*p))
            return 0;
    return 1;
}

// The words of this model's Back and Start, or NULL where its family's hold.
static const PadModelWords* FindModelWords(const char* szName, int nFamily)
{
    if (nFamily == PAD_XBOX && IsSteamVirtualPad(szName))
        return &s_SteamVirtualWords;
    for (const PadModelWords& model : s_ModelWords)
        if (model.nFamily == nFamily && HasMark(szName, model.szMark))
            return &model;
    return NULL;
}

PadLayout ChoosePadLayout(const char* szName, int nButtons)
{
    int f = FindFamily(szName, nButtons);
    if (f < 0)
        return ChooseGenericLayout(nButtons);
    PadLayout layout;
    layout.nFamily = s_Families[f].nFamily;
    for (int r = 0; r < PAD_ROLES; r++)
    {
        layout.nButton[r] = s_Families[f].nButton[r];
        snprintf(layout.szWord[r], PAD_WORD_SIZE, "%s", s_Families[f].szWord[r]);
    }
    for (int i = 0; i < PAD_ARROWS; i++)
        layout.nDpadButton[i] = s_Families[f].nDpadButton[i];
    if (const PadModelWords* pModel = FindModelWords(szName, layout.nFamily))
    {
        snprintf(layout.szWord[PAD_BACK], PAD_WORD_SIZE, "%s", pModel->szBack);
        snprintf(layout.szWord[PAD_START], PAD_WORD_SIZE, "%s", pModel->szStart);
    }
    return layout;
}

int StickArrow(int nX, int nY)
{
    if (nX * nX + nY * nY < STICK_DEAD_ZONE * STICK_DEAD_ZONE)
        return 0;
    if (nY < 0)
        return nX >= 0 ? KEY_UP : KEY_LEFT;
    return nX >= 0 ? KEY_RIGHT : KEY_DOWN;
}

// In the menus the stick moves the cursor the way it is pushed, up or down.
static int StickMenuArrow(int nX, int nY)
{
    if (StickArrow(nX, nY) == 0 || nY * nY < nX * nX)
        return 0;
    return nY < 0 ? KEY_UP : KEY_DOWN;
}

int PadButtonKey(int nRole, int bMenu)
{
    static const int s_nKeys[PAD_ROLES] = {
        KEY_ENTER, KEY_SPACE, KEY_BACKSPACE, KEY_X, KEY_PREVIOUS_POCKET,
        KEY_TAB,   KEY_M,     KEY_ESC,       KEY_G, KEY_MUSIC};
    if (nRole == PAD_B && bMenu)
        return KEY_ESC;
    return s_nKeys[nRole];
}

static void NoteFocusIn()
{
    s_bFocused = 1;
}

static void NoteFocusOut()
{
    s_bFocused = 0;
}

static int IsButtonDown(int nButton)
{
    return nButton >= 0 && nButton < joy[0].num_buttons && joy[0].button[nButton].b;
}

// A bit per button of the list that is down.
static int ReadButtons(const int* pButtons, int nCount)
{
    int nDown = 0;
    for (int i = 0; i < nCount; i++)
        if (IsButtonDown(pButtons[i]))
            nDown |= 1 << i;
    return nDown;
}

static int ArrowBit(int nKey)
{
    for (int i = 0; i < COUNT_OF(s_nArrowKeys); i++)
        if (s_nArrowKeys[i] == nKey)
            return 1 << i;
    return 0;
}

// Unless the d-pad is buttons, it is the last stick of two axes (Linux's hat
// axes, Windows's hat); a pad with a single stick has no other, and that
// stick is read as a d-pad.
static int FindDpad()
{
    if (g_PadLayout.nDpadButton[0] != PAD_NO_BUTTON)
        return -1;
    for (int s = joy[0].num_sticks - 1; s >= 0; s--)
        if (joy[0].stick[s].num_axis == 2)
            return s;
    return -1;
}

static int ReadDpad(int nStick)
{
    if (nStick < 0)
        return 0;
    const JOYSTICK_AXIS_INFO* pAxis = joy[0].stick[nStick].axis;
    return (pAxis[1].d1 ? ArrowBit(KEY_UP) : 0) | (pAxis[1].d2 ? ArrowBit(KEY_DOWN) : 0) |
           (pAxis[0].d1 ? ArrowBit(KEY_LEFT) : 0) | (pAxis[0].d2 ? ArrowBit(KEY_RIGHT) : 0);
}

static void Queue(int nKey)
{
    if (s_nQueued < PAD_QUEUE)
        s_Queue[s_nQueued++] = {nKey, g_nTimer};
    s_bUsed = 1;
}

static void ReadPad()
{
    int nDpad = FindDpad();
    int nArrows = ReadDpad(nDpad) | ReadButtons(g_PadLayout.nDpadButton, PAD_ARROWS);
    int nHeld = nArrows, nPress = nArrows;
    // The left stick is the first, unless that is the d-pad.
    if (nDpad != 0 && joy[0].num_sticks > 0 && joy[0].stick[0].num_axis == 2)
    {
        const JOYSTICK_AXIS_INFO* pAxis = joy[0].stick[0].axis;
        nHeld |= ArrowBit(StickArrow(pAxis[0].pos, pAxis[1].pos));
        nPress |= ArrowBit(StickMenuArrow(pAxis[0].pos, pAxis[1].pos));
    }
    int nRoles = ReadButtons(g_PadLayout.nButton, PAD_ROLES);
    // Buttons already down when the window comes back press nothing.
    if (s_bFocused)
    {
        for (int i = 0; i < COUNT_OF(s_nArrowKeys); i++)
            if (nPress & ~s_nPressArrows & (1 << i))
                Queue(s_nArrowKeys[i]);
        for (int r = 0; r < PAD_ROLES; r++)
            if (nRoles & ~s_nRoles & (1 << r))
                Queue(PadButtonKey(r, g_bMenu || g_bMap));
        if (nHeld)
            s_bUsed = 1;
    }
    s_nPressArrows = nPress;
    s_nHeldArrows = nHeld;
    s_nRoles = nRoles;
}

static void InstallPad()
{
    char szName[PAD_NAME] = "";
    int nButtons = ReadPadName(szName, sizeof szName);
    if (install_joystick(JOY_TYPE_AUTODETECT) != 0 || num_joysticks == 0)
    {
        remove_joystick();
        return;
    }
    s_bInstalled = 1;
    g_PadLayout = ChoosePadLayout(szName, nButtons ? nButtons : joy[0].num_buttons);
    // What is held as the pad comes in is its resting state, not a press.
    poll_joystick();
    int bFocused = s_bFocused.exchange(0);
    ReadPad();
    s_bFocused = bFocused;
}

static void RemovePad()
{
    remove_joystick();
    s_bInstalled = 0;
    s_bLost = 1;
    s_nRoles = s_nPressArrows = s_nHeldArrows = 0;
}

int PollPad()
{
    s_bUsed = 0;
    if (g_bPadOff)
        return 0;
    if (!s_bStarted)
    {
        WatchFocus(SWITCH_IN, NoteFocusIn);
        WatchFocus(SWITCH_OUT, NoteFocusOut);
        s_nNextScan = retrace_count;
        s_bStarted = 1;
    }
    if (retrace_count - s_nNextScan >= 0)
    {
        s_nNextScan = retrace_count + PAD_RESCAN_TICKS;
        int bPlugged = IsPadPlugged();
        if (bPlugged && !s_bInstalled)
            InstallPad();
        else if (!bPlugged && s_bInstalled)
            RemovePad();
    }
    if (!s_bInstalled)
        return 0;
    poll_joystick();
    ReadPad();
    return s_bUsed;
}

int IsPadHeld(int nScancode)
{
    return s_bFocused && (s_nHeldArrows & ArrowBit(nScancode));
}

int TakePadPress(int* pTick)
{
    if (s_nQueued == 0)
        return 0;
    PadPress press = s_Queue[0];
    memmove(s_Queue, s_Queue + 1, --s_nQueued * sizeof *s_Queue);
    if (pTick)
        *pTick = press.nTick;
    return press.nKey;
}

void ClearPadPresses()
{
    s_nQueued = 0;
}

int TakePadLost()
{
    int bLost = s_bLost;
    s_bLost = 0;
    return bLost;
}

int IsPadInUse()
{
    return s_bInstalled;
}
