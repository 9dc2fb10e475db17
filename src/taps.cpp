// taps.cpp -- key presses caught as the keyboard makes them: each key's
// going down remembered until the main loop takes it, and Shift+Tab marked
// apart from Tab in the key buffer.
#include "taps.h"

#include "pad.h"

#include <allegro.h>
#include <atomic>

#define KEY_RELEASED 0x80 // set in a low-level scancode when the key goes up

static std::atomic<bool> s_bDown[KEY_MAX];    // held, as the keyboard last said
static std::atomic<bool> s_bTapped[KEY_MAX];  // went down since the loop last asked
static std::atomic<int> s_nDownTick[KEY_MAX]; // retrace_count of the last going down
static int (*s_pNextCallback)(int);           // the display's own look at each press

void WatchTaps()
{
    s_pNextCallback = keyboard_callback;
    keyboard_callback = MarkPocketKey;
    keyboard_lowlevel_callback = NoteKeyChange;
}

void NoteKeyChange(int nCode)
{
    int nScancode = nCode & ~KEY_RELEASED;
    if (nScancode >= KEY_MAX)
        return;
    if (nCode & KEY_RELEASED)
        s_bDown[nScancode] = false;
    else if (!s_bDown[nScancode].exchange(true))
    {
        s_nDownTick[nScancode] = retrace_count;
        s_bTapped[nScancode] = true;
    }
}

int MarkPocketKey(int nKey)
{
    if (s_pNextCallback && (nKey = s_pNextCallback(nKey)) == 0)
        return 0;
    if (nKey >> 8 == KEY_TAB && (key_shifts & KB_SHIFT_FLAG))
        return KEY_PREVIOUS_POCKET << 8;
    return nKey;
}

int TakeTap(int nScancode)
{
    return s_bTapped[nScancode].exchange(false);
}

int KeyDownTick(int nScancode)
{
    return nScancode >= 0 && nScancode < KEY_MAX ? s_nDownTick[nScancode].load() : 0;
}
