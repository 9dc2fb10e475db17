// display_web.cpp -- the display in a web browser: the rows of the game's
// 640x480 picture that changed handed to the page, which scales it sharply
// into the largest 4:3 box of the window and switches the full screen; the
// page's keyboard focus and visibility stand for the window's.
#include "display.h"

#include "common.h"
#include "drivers_web.h"

#include <allegro.h>
#include <emscripten.h>

#include <cstdint>
#include <cstring>
#include <vector>

#define FOCUS_WATCHERS 4 // callbacks the game has on the keyboard's coming and going
#define PICTURE_ROW_BYTES (SCREEN_WIDTH * sizeof(uint16_t))

static std::vector<uint16_t> s_Shown; // the picture as the page last got it, 5-6-5
static int s_bWholeFrame;             // the page gets every row of the next frame
static int s_bFocused = 1;            // the page has the keyboard and is seen

static struct
{
    int nSwitch;         // SWITCH_IN or SWITCH_OUT
    void (*pCallback)(); // what the game has called then
} s_Watchers[FOCUS_WATCHERS];
static int s_nWatchers;

// The page takes nCount rows of 5-6-5 words from the game's memory at once.
EM_JS(void, JsPaintRows, (const uint16_t* pRows, int nFirst, int nCount, int nWidth), {
    Ruvo.paint(HEAPU16.subarray(pRows >> 1, (pRows >> 1) + nCount * nWidth), nFirst, nCount);
});

// The page counts the frame and the clock; it answers whether it wants
// every row of the next frame.
EM_JS(int, JsShowFrame, (int nTicks), { return Ruvo.show(nTicks) ? 1 : 0; });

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
    s_Shown.assign(SCREEN_WIDTH * SCREEN_HEIGHT, 0);
    s_bWholeFrame = 1;
    return 0;
}

static void PaintRows(int nFirst, int nCount)
{
    if (nCount > 0)
        JsPaintRows((const uint16_t*)screen->line[nFirst], nFirst, nCount, SCREEN_WIDTH);
}

// Hands the page each run of rows that changed since the last present. The
// screen is one block of memory, row after row, so a run goes in one call.
void PresentScreen()
{
    if (s_Shown.empty())
        return;
    int nRunStart = 0, nRunLength = 0;
    for (int y = 0; y < SCREEN_HEIGHT; y++)
    {
        uint16_t* pShown = &s_Shown[y * SCREEN_WIDTH];
        if (!s_bWholeFrame && memcmp(screen->line[y], pShown, PICTURE_ROW_BYTES) == 0)
        {
            PaintRows(nRunStart, nRunLength);
            nRunLength = 0;
            continue;
        }
        memcpy(pShown, screen->line[y], PICTURE_ROW_BYTES);
        if (nRunLength++ == 0)
            nRunStart = y;
    }
    PaintRows(nRunStart, nRunLength);
    s_bWholeFrame = JsShowFrame(retrace_count);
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
