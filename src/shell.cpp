// shell.cpp -- start-up with the boot log's background and header, the
// switches, sound and music, and shutdown.
#include "shell.h"

#include "anim.h"
#include "bootlog.h"
#include "common.h"
#include "display.h"
#include "pad.h"
#include "state.h"

#include <cstdio>
#include <cstring>

#define GRADIENT_STEP 0.4 // blue lost per column of the boot background
#define BAND_HEIGHT 12    // the two bands over the top and bottom of the gradient
#define BAND_STEP 21      // colour gained per row of a band
// The library's timer thread sleeps until its next timer is due; with none of
// the game's own it wakes only every other retrace and retrace_count moves in
// steps of 2, so vsync returns every second retrace. A timer at twice the
// retrace rate keeps the count stepping one retrace at a time.
#define CLOCK_NUDGE_BPS 140

struct OsName
{
    int nType;
    const char* szLine;
};

static const OsName s_OsNames[] = {
    {OSTYPE_UNKNOWN, "Operating System: Unknown"},
    {OSTYPE_WIN3, "Operating System: Microsoft Windows 3.1"},
    {OSTYPE_WIN95, "Operating System: Microsoft Windows 95"},
    {OSTYPE_WIN98, "Operating System: Microsoft Windows 98"},
    {OSTYPE_WINNT, "Operating System: Microsoft Windows NT"},
    {OSTYPE_WIN2000, "Operating System: Microsoft Windows 2000"},
    {OSTYPE_WINME, "Operating System: Microsoft Windows ME"},
    {OSTYPE_WINXP, "Operating System: Microsoft Windows XP"},
    {OSTYPE_WIN2003, "Operating System: Microsoft Windows Server 2003"},
    {OSTYPE_WINVISTA, "Operating System: Microsoft Windows Vista"},
    // The library tells no later version apart: Windows 8, 10 and 11 say 6.2.
    {OSTYPE_WIN7, "Operating System: Microsoft Windows 7 or later"},
    {OSTYPE_OS2, "Operating System: OS2"},
    {OSTYPE_WARP, "Operating System: OS2 Warp"},
    {OSTYPE_DOSEMU, "Operating System: DOS Environment"},
    {OSTYPE_OPENDOS, "Operating System: Open DOS"},
    {OSTYPE_LINUX, "Operating System: Linux"},
    {OSTYPE_FREEBSD, "Operating System: FreeBSD"},
    {OSTYPE_UNIX, "Operating System: Unknown Unix Variant"},
    {OSTYPE_BEOS, "Operating System: BeOS"},
    {OSTYPE_QNX, "Operating System: QNX"},
    {OSTYPE_MACOS, "Operating System: Macintosh Operating System"},
};

int CmdLine(int argc, char* argv[])
{
    for (int i = 0; i < argc; i++)
    {
        if (!stricmp(argv[i], "-NOSOUND"))
            g_bSound = 0;
        else if (!stricmp(argv[i], "-NOROTATE"))
            g_bRotate = 0;
        else if (!stricmp(argv[i], "-NOVSYNC"))
            g_bVsync = 0;
        else if (!stricmp(argv[i], "-WINDOW"))
            g_bWindow = -1;
        else if (!stricmp(argv[i], "-NOJOYSTICK"))
            g_bPadOff = -1;
    }
    return 0;
}

// A library step failed: its message goes on the boot log and into szLastError.
static int FailStep()
{
    snprintf(szLastError, sizeof szLastError, "%s", allegro_error);
    BootFailure(szLastError, makecol(255, 255, 255));
    return ERR_ALLEGRO;
}

// Does nothing: its only work is to wake the library's timer thread.
static void NudgeClock() {}

static void DrawBootBackground()
{
    for (int x = 0; x < SCREEN_WIDTH; x++)
        rectfill(screen, x, 0, x, SCREEN_HEIGHT, makecol(0, 0, 255 - (int)(x * GRADIENT_STEP)));
    for (int i = 0; i < BAND_HEIGHT; i++)
    {
        rectfill(screen, 0, i, SCREEN_WIDTH, i, makecol(63, 63, BAND_STEP * i));
        int nY = SCREEN_HEIGHT - BAND_HEIGHT + i;
        rectfill(screen, 0, nY, SCREEN_WIDTH, nY, makecol(BAND_STEP * i, 63, 63));
    }
}

static void DrawBootHeader()
{
    char szLine[128];
    int nWhite = makecol(255, 255, 255);
    snprintf(szLine, sizeof szLine, "%64s: Version %01d.%02d%c", " ", RUVO_VERSION_MAJOR,
             RUVO_VERSION_MINOR, ' ');
    DrawText(screen, szLine, 0, g_nTextY, nWhite);
    snprintf(szLine, sizeof szLine, " %s", "Ruvo - an isometric maze adventure");
    DrawText(screen, szLine, 0, g_nTextY, nWhite);
    g_nTextY += 2 * BOOT_LINE_STEP;
    DrawText(screen, "Please wait - Initialising System", 0, g_nTextY, nWhite);
    g_nTextY += BOOT_LINE_STEP;
    for (const OsName& os : s_OsNames)
        if (os.nType == os_type)
            DrawText(screen, os.szLine, 0, g_nTextY, nWhite);
    g_nTextY += 2 * BOOT_LINE_STEP;
    snprintf(szLine, sizeof szLine, "Platform: %s, Allegro 4", RUVO_PLATFORM);
    DrawText(screen, szLine, 0, g_nTextY, nWhite);
    g_nTextY += 2 * BOOT_LINE_STEP;
}

int Initialise()
{
    if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0)
    {
        // Without a display the library fails without saying why.
        snprintf(szLastError, sizeof szLastError, "%s",
                 *allegro_error ? allegro_error : DescribeDisplayFailure());
        return ERR_ALLEGRO;
    }
    GuardDisplay();
    if (InitGraphics() != 0)
    {
        snprintf(szLastError, sizeof szLastError, "%s", allegro_error);
        return ERR_GFX;
    }
    DrawBootBackground();
    if (!g_bInitialised)
        DrawBootHeader();

    BootLabel("Initialising Keyboard:");
    if (install_keyboard() != 0)
        return FailStep();
    BootSuccess();
    three_finger_flag = -1;
    key_led_flag = 0;

    BootLabel("Initialising System Timers:");
    if (install_timer() != 0 || install_int_ex(NudgeClock, BPS_TO_TIMER(CLOCK_NUDGE_BPS)) != 0)
        return FailStep();
    BootSuccess();

    if (g_bSound)
    {
        BootLabel("Initialising Sound Engine:");
        if (InitSound() != 0)
            return FailStep();
        BootSuccess();
    }
    return 0;
}

int InitGraphics()
{
    if (OpenDisplay() != 0)
        return ERR_GFX;
    if (g_pBackBuffer)
        destroy_bitmap(g_pBackBuffer);
    g_pBackBuffer = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    if (!g_pBackBuffer)
        return ERR_GFX;
    clear(g_pBackBuffer);
    return 0;
}

int InitSound()
{
    if (install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, "") != 0)
        return ERR_SOUND;
    g_pMusic = load_midi("music.mid");
    // The instrument set must be read now: once the data password is set,
    // the synthesiser could no longer open it when the music starts.
    if (g_pMusic)
        load_midi_patches();
    return 0;
}

void Terminate()
{
    delete g_pAnim;
    g_pAnim = NULL;
    delete g_lpCMaze;
    g_lpCMaze = NULL;
    if (g_pDataFile)
        unload_datafile(g_pDataFile);
    g_pDataFile = NULL;
    if (g_pBackBuffer)
        destroy_bitmap(g_pBackBuffer);
    g_pBackBuffer = NULL;
    if (g_pCopy)
        destroy_bitmap(g_pCopy);
    g_pCopy = NULL;
    if (g_pMusic)
        destroy_midi(g_pMusic);
    g_pMusic = NULL;
    remove_int(NudgeClock);
    remove_timer();
    remove_keyboard();
    CloseDisplay();
    allegro_exit();
}
