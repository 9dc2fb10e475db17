// loop.cpp -- the main loop: one frame per pass, input to commands, rules,
// drawing by state, presenting.
#include "loop.h"

#include "common.h"
#include "controls.h"
#include "display.h"
#include "game.h"
#include "map.h"
#include "mapview.h"
#include "music.h"
#include "pad.h"
#include "panel.h"
#include "playfield.h"
#include "presses.h"
#include "rules.h"
#include "screens.h"
#include "settings.h"
#include "state.h"
#include "taps.h"
#include "title.h"

#include <allegro.h>
#include <atomic>

#define NO_KEY (-1) // no key waiting in the buffer

static std::atomic<int> s_bFocusLost(0); // another window took the keyboard

// Held arrows, later entries winning: Right over Left over Down over Up.
static const int s_nHeldKeys[4][2] = {
    {KEY_UP, CMD_UP}, {KEY_DOWN, CMD_DOWN}, {KEY_LEFT, CMD_LEFT}, {KEY_RIGHT, CMD_RIGHT}};

static int IsScreenWithoutMenu(int nState)
{
    return nState == GAME_OVER || nState == GAME_WON || nState == GAME_CREDITS ||
           nState == GAME_INSTRUCTIONS;
}

// One pressed key, from the keyboard or a pad's button.
static void HandlePressedKey(int nScancode)
{
    // The music's key acts everywhere; the map, open or opened by this key,
    // takes it; then the grid's key.
    if (ReadMusicKey(nScancode) || ReadMapKey(nScancode) || ReadSettingsKey(nScancode))
    {
        clear_keybuf();
        return;
    }
    if (nScancode == KEY_ESC && !IsScreenWithoutMenu(g_enuGameState))
        g_bMenu = !g_bMenu;
    if (nScancode == KEY_ENTER)
        g_nCurCmd = CMD_ENTER;
    if (g_bMenu)
    {
        if (nScancode == KEY_UP)
            g_nCurCmd = CMD_UP;
        else if (nScancode == KEY_DOWN)
            g_nCurCmd = CMD_DOWN;
    }
    else if (nScancode == KEY_SPACE)
        g_nCurCmd = CMD_PICKUP;
    else if (nScancode == KEY_BACKSPACE)
        g_nCurCmd = CMD_DROP;
    else if (nScancode == KEY_X)
        g_nCurCmd = CMD_EXAMINE;
    else if (nScancode == KEY_TAB)
        g_nCurCmd = CMD_SELECT;
    else if (nScancode == KEY_PREVIOUS_POCKET)
        g_nCurCmd = CMD_SELECT_PREVIOUS;
    else if (nScancode >= KEY_1 && nScancode < KEY_1 + POCKET_COUNT)
        g_nCurCmd = CMD_CHOOSE_POCKET + nScancode - KEY_1;
    clear_keybuf();
    ClearPadPresses();
}

// An arrow key held or tapped since the last look, a held d-pad direction,
// or the stick pushed that way.
static int IsArrowHeld(int nScancode, int bTapped)
{
    if (key[nScancode] || bTapped)
        g_bPadInput = 0;
    return key[nScancode] || bTapped || IsPadHeld(nScancode);
}

static int IsArrowKey(int nScancode)
{
    for (const int* pKey : s_nHeldKeys)
        if (pKey[0] == nScancode)
            return 1;
    return 0;
}

// The scancode of the oldest key waiting in the buffer, or NO_KEY. While the
// droid can be steered its arrows have already acted, held or tapped: their
// buffered presses are passed over, lest one hide a key pressed after it.
static int ReadPressedKey(int bSteering)
{
    while (keypressed())
    {
        int nScancode = readkey() >> 8;
        if (!bSteering || !IsArrowKey(nScancode))
            return nScancode;
    }
    return NO_KEY;
}

void NoteFocusLost()
{
    s_bFocusLost = 1;
}

void ReadInput()
{
    if (PollPad())
        g_bPadInput = -1;
    if (g_bMoving || g_nCurCmd != CMD_NONE)
        return;
    // A player who switches to another window or loses the pad mid-game
    // comes back to the game menu with the clock stopped, not to a droid
    // out of fuel.
    int bLost = s_bFocusLost.exchange(0) | TakePadLost();
    if (bLost && g_enuGameState == GAME_PLAYING)
        g_bMenu = 1;
    int bSteering = g_enuGameState == GAME_PLAYING && !g_bMenu && !g_bMap;
    for (int i = 0; i < 4; i++)
    {
        // Every look takes the taps: a tap counts once, and one made in a menu
        // or on the map does not steer the droid afterwards.
        int bTapped = TakeTap(s_nHeldKeys[i][0]);
        if (bSteering && IsArrowHeld(s_nHeldKeys[i][0], bTapped))
            g_nCurCmd = s_nHeldKeys[i][1];
    }
    if (g_nCurCmd != CMD_NONE)
        return;
    int nScancode = ReadPressedKey(bSteering);
    if (nScancode != NO_KEY)
    {
        g_bPadInput = 0;
        g_nPressTick = KeyDownTick(nScancode);
        HandlePressedKey(nScancode);
    }
    else if (int nPadKey = TakePadPress(&g_nPressTick))
        HandlePressedKey(nPadKey);
}

void DrawFrame()
{
    if (g_bMenu)
    {
        ShowMenu();
        return;
    }
    g_bMenuShown = 0;
    switch (g_enuGameState)
    {
    case GAME_TITLE:
        ShowTitle(NULL);
        break;
    case GAME_CREDITS:
        ShowTitle(NULL);
        ShowFade();
        ShowCredits();
        break;
    case GAME_INSTRUCTIONS:
        ShowInstructions();
        break;
    case GAME_PLAYING:
        Compile();
        CompileStats();
        ShowMap();
        break;
    case GAME_OVER:
        ShowEndGame();
        CompileStats();
        break;
    case GAME_WON:
        ShowWin();
        break;
    }
}

int GoRuvo()
{
    set_trans_blender(0, 0, 0, 0);
    StartMusic();
    WatchFocus(SWITCH_OUT, NoteFocusLost);
    WatchTaps();
    for (;;)
    {
        if (g_enuGameState == GAME_QUIT)
            return 0;
        g_nTimer = retrace_count;
        ReadInput();
        int nResult = Process();
        Actions();
        ClearBackBuffer();
        DrawFrame();
        if (nResult == 0)
            nResult = Render();
        if (nResult != 0)
            return nResult;
    }
}

int ClearBackBuffer()
{
    if (!g_pBackBuffer)
        return ERR_CLEAR;
    clear_to_color(g_pBackBuffer, makecol(0, 0, 0));
    return 0;
}

int Render()
{
    if (!g_pBackBuffer)
        return ERR_RENDER;
    if (g_bVsync)
        vsync();
    blit(g_pBackBuffer, screen, 0, 0, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    PresentScreen();
    return 0;
}
