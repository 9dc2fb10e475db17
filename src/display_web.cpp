// display_web.cpp -- the display in a web browser: the game's 640x480 picture
// handed to the page, which scales it sharply into the largest 4:3 box of the
// window and switches the full screen; the page's keyboard focus and
// visibility stand for the window's.
#include "display.h"

#include "common.h"
#include "drivers_web.h"

#include <allegro.h>
#include <emscripten.h>

#include <cstdint>
#include <vector>

#define COLOURS (1 << SCREEN_DEPTH)
#define FOCUS_WATCHERS 4 // callbacks the game has on the keyboard's coming and going

static std::vector<uint32_t> s_Colours; // picture colour to the page's RGBA bytes
static std::vector<uint32_t> s_Shown;   // the picture as the page gets it
static int s_bFocused = 1;              // the page has the keyboard and is seen

static struct
{
    int nSwitch;         // SWITCH_IN or SWITCH_OUT
    void (*pCallback)(); // what the game has called then
} s_Watchers[FOCUS_WATCHERS];
static int s_nWatchers;

// The page draws the picture (RGBA bytes) and counts the frame and the clock.
EM_JS(void, JsShowPicture, (const uint32_t* pRgba, int nW, int nH, int nTicks),
      { Ruvo.show(HEAPU8.subarray(pRgba, pRgba + nW * nH * 4), nW, nH, nTicks); });

// The page tells of its focus: lost on blur or when hidden, back on focus.
EM_JS(void, JsWatchFocus, (void), {
    var tell = function(bIn)
    {
        Module['_ChangeFocus'](bIn);
    };
    window.addEventListener(
        'blur', function() { tell(0); });
    window.addEventListener(
        'focus', function() { tell(document.hidden ? 0 : 1); });
    document.addEventListener(
        'visibilitychange', function() { tell(!document.hidden && document.hasFocus() ? 1 : 0); });
});

extern "C" EMSCRIPTEN_KEEPALIVE void ChangeFocus(int bIn)
{
    if (bIn == s_bFocused)
        return;
    s_bFocused = bIn;
    for (int i = 0; i < s_nWatchers; i++)
        if (s_Watchers[i].nSwitch == (bIn ? SWITCH_IN : SWITCH_OUT))
            s_Watchers[i].pCallback();
}

void GuardDisplay()
{
    JsWatchFocus();
}

void WatchFocus(int nSwitch, void (*pCallback)())
{
    if (s_nWatchers < FOCUS_WATCHERS)
        s_Watchers[s_nWatchers++] = {nSwitch, pCallback};
}

int OpenDisplay()
{
    set_color_depth(SCREEN_DEPTH);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0) != 0)
        return ERR_GFX;
    set_window_title("Ruvo");
    s_Colours.resize(COLOURS);
    for (int c = 0; c < COLOURS; c++)
        s_Colours[c] = 0xFF000000u | getb16(c) << 16 | getg16(c) << 8 | getr16(c);
    s_Shown.resize(SCREEN_WIDTH * SCREEN_HEIGHT);
    return 0;
}

void PresentScreen()
{
    if (s_Shown.empty())
        return;
    uint32_t* pOut = s_Shown.data();
    for (int y = 0; y < SCREEN_HEIGHT; y++)
    {
        const uint16_t* pRow = (const uint16_t*)screen->line[y];
        for (int x = 0; x < SCREEN_WIDTH; x++)
            *pOut++ = s_Colours[pRow[x]];
    }
    JsShowPicture(s_Shown.data(), SCREEN_WIDTH, SCREEN_HEIGHT, retrace_count);
    // The page shows the picture, and takes keys, only in the browser's turn:
    // a loop that presents without waiting gets one here.
    if (!TakeBrowserTurn())
        SleepInBrowser(0);
}

void CloseDisplay()
{
    s_Shown.clear();
}

const char* DescribeDisplayFailure()
{
    return "this browser could not start the game";
}
