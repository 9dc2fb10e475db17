// display_x11.cpp -- the display on X11 and XWayland: a managed window the size
// of the primary monitor, made full screen by the window manager or shrunk to
// a window (Alt+Enter and F11 switch between the two), the picture scaled
// into it by a sharp filter, and a quick end when the X server goes.
#include "display.h"

#include "common.h"

#include <X11/extensions/Xrandr.h>
#include <allegro.h>
#include <xalleg.h>

#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

// Exported by the library but not in its public header: pushes a rectangle of
// its screen to the X server, converting it first when the formats differ.
extern "C" void _xwin_update_screen(int nX, int nY, int nW, int nH);

#define NET_WM_STATE_REMOVE 0 // EWMH: remove the named state
#define NET_WM_STATE_ADD 1    // EWMH: add the named state
#define NET_WM_SOURCE_APP 1   // EWMH: the request comes from an application
#define WEIGHT_ONE 256        // a blend weight of one whole pixel
#define COLOURS (1 << SCREEN_DEPTH)
#define PICTURE_ROW_BYTES (SCREEN_WIDTH * sizeof(uint16_t))
#define RANDR_MONITORS_MINOR 5 // the first RandR 1.x that tells of monitors

// One pixel of the scaled picture along one axis: it shows source pixel nA,
// blended towards nB by nWeight / WEIGHT_ONE where the two meet.
struct Tap
{
    int nA, nB;
    int nWeight;
};

// A monitor's place on the X screen, which spans all of them.
struct Monitor
{
    int nX, nY;
    int nW, nH;
};

static BITMAP* s_pWindow;    // the library's screen: the whole monitor, in either mode
static BITMAP* s_pPicture;   // the game's screen, 640x480 at 16 bits
static BITMAP* s_pShown;     // the picture as last presented
static int s_nBoxX, s_nBoxY; // where the scaled picture starts in the window
static int s_nBoxW, s_nBoxH; // its size
static std::vector<Tap> s_Columns, s_Rows;
static std::vector<uint32_t> s_Colours;  // picture colour to window pixel
static std::vector<uint8_t> s_Scaled;    // each picture row scaled across, window pixels
static bool s_bWholeFrame;               // the next present redraws every row
static Monitor s_Monitor;                // where the game shows
static bool s_bFullScreen;               // full screen, else the -WINDOW window
static std::atomic<bool> s_bSwitchAsked; // the player pressed Alt+Enter or F11

// Sharp bilinear: each source pixel is blown up by the whole part of the scale
// and only the seams between pixels are blended, so the picture keeps its hard
// edges at any size without the uneven pixel widths of plain nearest scaling.
static std::vector<Tap> MakeTaps(int nSource, int nScaled)
{
    int nWhole = nScaled / nSource > 1 ? nScaled / nSource : 1;
    int nLast = nSource * nWhole - 1;
    std::vector<Tap> taps(nScaled);
    for (int o = 0; o < nScaled; o++)
    {
        double fAt = (o + 0.5) * (nSource * nWhole) / nScaled - 0.5;
        int j = fAt < 0 ? 0 : (int)fAt;
        int j1 = j < nLast ? j + 1 : nLast;
        int nWeight = fAt < 0 ? 0 : (int)((fAt - j) * WEIGHT_ONE + 0.5);
        Tap& tap = taps[o];
        tap.nA = j / nWhole;
        tap.nB = j1 / nWhole;
        tap.nWeight = tap.nA == tap.nB ? 0 : nWeight;
        if (tap.nWeight >= WEIGHT_ONE)
            tap = Tap{tap.nB, tap.nB, 0};
    }
    return taps;
}

static inline uint32_t Blend(uint32_t a, uint32_t b, int w)
{
    uint32_t rb = ((a & 0xFF00FF) * (WEIGHT_ONE - w) + (b & 0xFF00FF) * w) >> 8;
    uint32_t g = ((a & 0x00FF00) * (WEIGHT_ONE - w) + (b & 0x00FF00) * w) >> 8;
    return (rb & 0xFF00FF) | (g & 0x00FF00);
}

// 565 pixels, spread so that each field has room to multiply by a weight of
// five bits: green moves to the high half, red and blue stay in the low.
static inline uint16_t Blend(uint16_t a, uint16_t b, int w)
{
    const uint32_t nMask = 0x07E0F81F;
    uint32_t w5 = (uint32_t)w >> 3;
    uint32_t xa = (a | ((uint32_t)a << 16)) & nMask;
    uint32_t xb = (b | ((uint32_t)b << 16)) & nMask;
    uint32_t x = ((xa * (32 - w5) + xb * w5) >> 5) & nMask;
    return (uint16_t)(x | (x >> 16));
}

template <typename P> static void ScaleRow(int y)
{
    const uint16_t* pSrc = (const uint16_t*)s_pPicture->line[y];
    P* pDst = (P*)&s_Scaled[(size_t)y * s_nBoxW * sizeof(P)];
    for (int x = 0; x < s_nBoxW; x++)
    {
        const Tap& tap = s_Columns[x];
        P a = (P)s_Colours[pSrc[tap.nA]];
        pDst[x] = tap.nWeight ? Blend(a, (P)s_Colours[pSrc[tap.nB]], tap.nWeight) : a;
    }
}

template <typename P> static void DrawRow(int nRow)
{
    const Tap& tap = s_Rows[nRow];
    P* pDst = (P*)s_pWindow->line[s_nBoxY + nRow] + s_nBoxX;
    const P* pA = (const P*)&s_Scaled[(size_t)tap.nA * s_nBoxW * sizeof(P)];
    if (!tap.nWeight)
    {
        memcpy(pDst, pA, s_nBoxW * sizeof(P));
        return;
    }
    const P* pB = (const P*)&s_Scaled[(size_t)tap.nB * s_nBoxW * sizeof(P)];
    for (int x = 0; x < s_nBoxW; x++)
        pDst[x] = Blend(pA[x], pB[x], tap.nWeight);
}

static void PushRows(int nFirst, int nCount)
{
    if (nCount > 0)
        _xwin_update_screen(s_nBoxX, s_nBoxY + nFirst, s_nBoxW, nCount);
}

// Rescales the rows that changed since the last present and pushes each run
// of changed window rows to the server at once.
template <typename P> static void Present()
{
    bool bChanged[SCREEN_HEIGHT];
    for (int y = 0; y < SCREEN_HEIGHT; y++)
    {
        bChanged[y] =
            s_bWholeFrame || memcmp(s_pPicture->line[y], s_pShown->line[y], PICTURE_ROW_BYTES) != 0;
        if (!bChanged[y])
            continue;
        memcpy(s_pShown->line[y], s_pPicture->line[y], PICTURE_ROW_BYTES);
        ScaleRow<P>(y);
    }
    s_bWholeFrame = false;
    int nRunStart = 0, nRunLength = 0;
    for (int nRow = 0; nRow < s_nBoxH; nRow++)
    {
        if (!bChanged[s_Rows[nRow].nA] && !bChanged[s_Rows[nRow].nB])
        {
            PushRows(nRunStart, nRunLength);
            nRunLength = 0;
            continue;
        }
        DrawRow<P>(nRow);
        if (nRunLength++ == 0)
            nRunStart = nRow;
    }
    PushRows(nRunStart, nRunLength);
}

// Whatever the library is doing when the X connection breaks, its own exit
// would wait on a lock the dead connection holds: report and leave at once.
static int OnDisplayLost(Display* pDisplay)
{
    char szReason[128];
    snprintf(szReason, sizeof szReason, "connection to X display \"%s\" lost",
             DisplayString(pDisplay));
    ReportError(ERR_ALLEGRO, szReason);
    _exit(ERR_ALLEGRO);
}

void GuardDisplay()
{
    XSetIOErrorHandler(OnDisplayLost);
    // The library's handlers shut it down first, which can block for good on
    // the display's lock; the save never needs them, being replaced whole.
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
    signal(SIGHUP, SIG_DFL);
    signal(SIGQUIT, SIG_DFL);
}

// The window stays the same across a switch, and so do its callbacks.
void WatchFocus(int nSwitch, void (*pCallback)())
{
    set_display_switch_callback(nSwitch, pCallback);
}

const char* DescribeDisplayFailure()
{
    static char szReason[128];
    const char* szName = getenv("DISPLAY");
    if (!szName || !*szName)
        return "no X display: DISPLAY is not set";
    snprintf(szReason, sizeof szReason, "cannot open X display \"%s\"", szName);
    return szReason;
}

// Sets the sizes the window manager may give the window.
static void SetSizeHints(long nFlags, int nMinW, int nMinH, int nMaxW, int nMaxH)
{
    XSizeHints* pHints = XAllocSizeHints();
    if (!pHints)
        return;
    pHints->flags = nFlags;
    pHints->min_width = nMinW;
    pHints->min_height = nMinH;
    pHints->max_width = nMaxW;
    pHints->max_height = nMaxH;
    XSetWMNormalHints(_xwin.display, _xwin.wm_window, pHints);
    XFree(pHints);
}

// Asks the window manager to add or remove the window's full-screen state.
static void SendFullScreenState(long nAction)
{
    Display* pDisplay = _xwin.display;
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = _xwin.wm_window;
    event.xclient.message_type = XInternAtom(pDisplay, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = nAction;
    event.xclient.data.l[1] = XInternAtom(pDisplay, "_NET_WM_STATE_FULLSCREEN", False);
    event.xclient.data.l[3] = NET_WM_SOURCE_APP;
    XSendEvent(pDisplay, DefaultRootWindow(pDisplay), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

// Puts the window on the monitor at its size and asks the window manager to
// show it full screen there; compositors give the keyboard to such a window,
// never to an unmanaged one. A window manager fills the monitor a window
// stands on.
static void AskFullScreen(int nW, int nH)
{
    // The library fixes the window's size, and a window manager may refuse
    // to make such a window full screen unless it is the size of the whole X
    // screen, which spans every monitor.
    SetSizeHints(PMinSize, SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0);
    XMoveResizeWindow(_xwin.display, _xwin.wm_window, s_Monitor.nX, s_Monitor.nY, nW, nH);
    SendFullScreenState(NET_WM_STATE_ADD);
}

// Asks the window manager to let the window go from full screen and gives it
// the fixed size of the -WINDOW window.
static void AskWindow(int nW, int nH)
{
    SendFullScreenState(NET_WM_STATE_REMOVE);
    SetSizeHints(PMinSize | PMaxSize, nW, nH, nW, nH);
    XResizeWindow(_xwin.display, _xwin.wm_window, nW, nH);
}

static void MakeColourTable(int nDepth)
{
    s_Colours.resize(COLOURS);
    for (int c = 0; c < COLOURS; c++)
        s_Colours[c] = makecol_depth(nDepth, getr16(c), getg16(c), getb16(c));
}

// The monitor the game shows on: the primary one, else the first; the whole
// X screen when the server tells of no monitors.
static Monitor ChooseMonitor()
{
    Display* pDisplay = _xwin.display;
    Monitor monitor = {0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
    get_desktop_resolution(&monitor.nW, &monitor.nH);
    int nEvent, nError, nMajor, nMinor;
    if (!XRRQueryExtension(pDisplay, &nEvent, &nError) ||
        !XRRQueryVersion(pDisplay, &nMajor, &nMinor) ||
        (nMajor == 1 && nMinor < RANDR_MONITORS_MINOR))
        return monitor;
    int nCount = 0;
    XRRMonitorInfo* pInfo = XRRGetMonitors(pDisplay, DefaultRootWindow(pDisplay), True, &nCount);
    for (int i = 0; i < nCount; i++)
        if (i == 0 || pInfo[i].primary)
            monitor = Monitor{pInfo[i].x, pInfo[i].y, pInfo[i].width, pInfo[i].height};
    if (pInfo)
        XRRFreeMonitors(pInfo);
    return monitor;
}

// The full-screen window's size: the monitor's, or the picture's on a smaller one.
static void FullScreenSize(int* pW, int* pH)
{
    *pW = s_Monitor.nW, *pH = s_Monitor.nH;
    if (*pW < SCREEN_WIDTH || *pH < SCREEN_HEIGHT)
        *pW = SCREEN_WIDTH, *pH = SCREEN_HEIGHT;
}

// The -WINDOW window's size: the largest whole multiple of the picture that
// fits on the monitor.
static void WindowSize(int* pW, int* pH)
{
    FullScreenSize(pW, pH);
    int nScale =
        *pW * SCREEN_HEIGHT < *pH * SCREEN_WIDTH ? *pW / SCREEN_WIDTH : *pH / SCREEN_HEIGHT;
    *pW = SCREEN_WIDTH * nScale;
    *pH = SCREEN_HEIGHT * nScale;
}

// The largest box of the picture's shape that fits the window, centred.
static void PlacePicture(int nW, int nH)
{
    s_nBoxW = nW, s_nBoxH = nH;
    if (nW * SCREEN_HEIGHT > nH * SCREEN_WIDTH)
        s_nBoxW = nH * SCREEN_WIDTH / SCREEN_HEIGHT;
    else
        s_nBoxH = nW * SCREEN_HEIGHT / SCREEN_WIDTH;
    s_nBoxX = (nW - s_nBoxW) / 2;
    s_nBoxY = (nH - s_nBoxH) / 2;
    s_Columns = MakeTaps(SCREEN_WIDTH, s_nBoxW);
    s_Rows = MakeTaps(SCREEN_HEIGHT, s_nBoxH);
}

// Full screen or in the window, as s_bFullScreen says: asks the window
// manager, places the picture in the new size and shows it there whole.
static void ShowMode()
{
    int nW, nH;
    XLockDisplay(_xwin.display);
    if (s_bFullScreen)
    {
        FullScreenSize(&nW, &nH);
        AskFullScreen(nW, nH);
    }
    else
    {
        WindowSize(&nW, &nH);
        AskWindow(nW, nH);
    }
    XFlush(_xwin.display);
    XUnlockDisplay(_xwin.display);
    PlacePicture(nW, nH);
    s_Scaled.resize((size_t)SCREEN_HEIGHT * s_nBoxW * (bitmap_color_depth(s_pWindow) / 8));
    clear(s_pWindow);
    _xwin_update_screen(0, 0, nW, nH);
    s_bWholeFrame = true;
}

// Takes Alt+Enter and F11 out of the game's keys: they switch between full
// screen and the window at the next present, on the game's own thread.
static int ReadSwitchKey(int nKey)
{
    int nScancode = nKey >> 8;
    if (nScancode == KEY_F11 || (nScancode == KEY_ENTER && (key_shifts & KB_ALT_FLAG)))
    {
        s_bSwitchAsked = true;
        return 0;
    }
    return nKey;
}

void PresentScreen()
{
    if (!s_pWindow)
        return;
    if (s_bSwitchAsked.exchange(false))
    {
        s_bFullScreen = !s_bFullScreen;
        ShowMode();
    }
    if (bitmap_color_depth(s_pWindow) == 32)
        Present<uint32_t>();
    else
        Present<uint16_t>();
}

// A window at the desktop's own depth needs no conversion on every frame.
static int OpenWindow(int nW, int nH)
{
    int nDepth = desktop_color_depth();
    if (nDepth == 32 || nDepth == 16)
    {
        set_color_depth(nDepth);
        if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, nW, nH, 0, 0) == 0)
            return 0;
    }
    set_color_depth(SCREEN_DEPTH);
    return set_gfx_mode(GFX_AUTODETECT_WINDOWED, nW, nH, 0, 0);
}

// The library's screen always covers the whole monitor, so that switching
// between full screen and the window only resizes the window the player sees.
int OpenDisplay()
{
    CloseDisplay();
    s_Monitor = ChooseMonitor();
    int nW, nH;
    FullScreenSize(&nW, &nH);
    // The class ties the window to the desktop entry's icon and name.
    xwin_set_window_name("ruvo", "Ruvo");
    set_window_title("Ruvo");
    if (OpenWindow(nW, nH) != 0)
        return ERR_GFX;
    s_pWindow = screen;
    MakeColourTable(bitmap_color_depth(s_pWindow));
    set_color_depth(SCREEN_DEPTH);
    s_pPicture = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    s_pShown = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    if (!s_pPicture || !s_pShown)
    {
        CloseDisplay();
        return ERR_GFX;
    }
    s_bFullScreen = !g_bWindow;
    s_bSwitchAsked = false;
    ShowMode();
    clear(s_pPicture);
    screen = s_pPicture;
    keyboard_callback = ReadSwitchKey;
    return 0;
}

void CloseDisplay()
{
    keyboard_callback = NULL;
    if (s_pWindow)
        screen = s_pWindow;
    s_pWindow = NULL;
    if (s_pPicture)
        destroy_bitmap(s_pPicture);
    if (s_pShown)
        destroy_bitmap(s_pShown);
    s_pPicture = s_pShown = NULL;
}
