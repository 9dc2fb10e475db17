// display_win.cpp -- the display on Windows: the library's own 640x480
// full-screen mode (or a window of that size), drawn on directly; Alt+Enter
// switches between the two where the system offers both.
#include "display.h"

#include "common.h"

#include <allegro.h>
#include <atomic>
#include <cstdlib>

#define FOCUS_WATCHERS 4 // callbacks the game has on the keyboard's coming and going

static bool s_bWindowed;                 // the picture shows in a window
static std::atomic<bool> s_bSwitchAsked; // the player pressed Alt+Enter

static struct
{
    int nSwitch;         // SWITCH_IN or SWITCH_OUT
    void (*pCallback)(); // what the game has called then
} s_Watchers[FOCUS_WATCHERS];
static int s_nWatchers;

void GuardDisplay() {}

static int SetMode(bool bWindowed)
{
    set_color_depth(SCREEN_DEPTH);
    int nCard = bWindowed ? GFX_AUTODETECT_WINDOWED : GFX_AUTODETECT_FULLSCREEN;
    if (set_gfx_mode(nCard, SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0) != 0)
        return ERR_GFX;
    s_bWindowed = bWindowed;
    return 0;
}

// A new mode forgets the callbacks of the old one: they are given again.
static void RestoreWatchers()
{
    for (int i = 0; i < s_nWatchers; i++)
        set_display_switch_callback(s_Watchers[i].nSwitch, s_Watchers[i].pCallback);
}

void WatchFocus(int nSwitch, void (*pCallback)())
{
    if (s_nWatchers < FOCUS_WATCHERS)
        s_Watchers[s_nWatchers++] = {nSwitch, pCallback};
    set_display_switch_callback(nSwitch, pCallback);
}

// Takes Alt+Enter out of the game's keys: it switches the mode at the next
// present, on the game's own thread.
static int ReadSwitchKey(int nKey)
{
    if ((nKey >> 8) == KEY_ENTER && (key_shifts & KB_ALT_FLAG))
    {
        s_bSwitchAsked = true;
        return 0;
    }
    return nKey;
}

int OpenDisplay()
{
    if ((!g_bWindow || SetMode(true) != 0) && SetMode(false) != 0)
        return ERR_GFX;
    keyboard_callback = ReadSwitchKey;
    return 0;
}

// The game draws straight on the library's screen: only a switch is left to
// do, keeping the picture across it. A mode the system refuses leaves the
// one the game had.
void PresentScreen()
{
    if (!s_bSwitchAsked.exchange(false))
        return;
    BITMAP* pPicture = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    if (!pPicture)
        return;
    blit(screen, pPicture, 0, 0, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    if (SetMode(!s_bWindowed) != 0 && SetMode(s_bWindowed) != 0)
    {
        ReportError(ERR_GFX, allegro_error);
        exit(ERR_GFX);
    }
    RestoreWatchers();
    blit(pPicture, screen, 0, 0, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    destroy_bitmap(pPicture);
}

void CloseDisplay()
{
    keyboard_callback = NULL;
}

const char* DescribeDisplayFailure()
{
    return "no display could be opened";
}
