// main.cpp -- the game's entry: start-up in order, the main loop, shutdown,
// and the one error line of a failed run.
#include "anim.h"
#include "bootlog.h"
#include "common.h"
#include "controls.h"
#include "datacheck.h"
#include "display.h"
#include "loop.h"
#include "pad.h"
#include "rules.h"
#include "settings.h"
#include "shell.h"
#include "state.h"
#include "title.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#define KEY_PROMPT_Y 470
#define KEY_PROMPT_H 8 // the built-in font's height
#define DATA_FILE "./ruvo.dat"

// Loads ruvo.dat behind its password, built one character at a time.
static int LoadDataFile()
{
    char szPassword[5];
    szPassword[0] = RUVO_DATA_PASSWORD[0];
    szPassword[1] = RUVO_DATA_PASSWORD[1];
    szPassword[2] = RUVO_DATA_PASSWORD[2];
    szPassword[3] = RUVO_DATA_PASSWORD[3];
    szPassword[4] = '\0';
    packfile_password(szPassword);
    // The library's loader writes past its buffers on a cut or damaged file.
    if (!CheckDataFile(DATA_FILE))
        return ERR_DATAFILE;
    g_pDataFile = load_datafile(DATA_FILE);
    // The game reads its objects by position, trusting their kinds.
    if (g_pDataFile && !CheckGameObjects(g_pDataFile))
    {
        unload_datafile(g_pDataFile);
        g_pDataFile = NULL;
    }
    return g_pDataFile ? 0 : ERR_DATAFILE;
}

// The boot log's last line, over pUnder, the background it covers: in the
// words of a touch screen once the player has touched it.
static void DrawProceedLine(BITMAP* pUnder)
{
    const char* szLine = "Press any key to proceed";
    if (g_bTouchInput)
        szLine = "Tap the picture to proceed";
    else if (IsPadInUse())
        szLine = "Press any key or button to proceed";
    if (pUnder)
        blit(pUnder, screen, 0, 0, 0, KEY_PROMPT_Y, SCREEN_WIDTH, KEY_PROMPT_H);
    DrawTextCentre(screen, szLine, SCREEN_WIDTH / 2, KEY_PROMPT_Y, makecol(255, 255, 255));
    PresentScreen();
}

// Any key, or any button of a pad plugged in, passes the boot log.
static void WaitForKey()
{
    PollPad();
    BITMAP* pUnder = create_bitmap(SCREEN_WIDTH, KEY_PROMPT_H);
    if (pUnder)
        blit(screen, pUnder, 0, KEY_PROMPT_Y, 0, 0, SCREEN_WIDTH, KEY_PROMPT_H);
    int bTouched = g_bTouchInput;
    DrawProceedLine(pUnder);
    // Presenting while it waits lets Alt+Enter and F11 switch the display here too.
    while (!keypressed() && !TakePadPress())
    {
        if (bTouched != g_bTouchInput)
        {
            bTouched = g_bTouchInput;
            DrawProceedLine(pUnder);
        }
        PresentScreen();
        rest(1);
        PollPad();
    }
    if (pUnder)
        destroy_bitmap(pUnder);
    SetTextMode(0);
    g_bPadInput = keypressed() ? 0 : -1;
    clear_keybuf();
    ClearPadPresses();
    g_bInitialised = -1;
}

int main(int argc, char* argv[])
{
    CmdLine(argc, argv);
    srand(time(NULL));
    SetTextMode(-1);
    int nResult = Initialise();
    if (nResult == 0)
        nResult = LoadDataFile();
    if (nResult == 0)
        nResult = BeginNewGame();
    if (nResult == 0)
        nResult = LoadSprites();
    if (nResult == 0)
    {
        LoadSettings();
        WaitForKey();
        nResult = Intro();
    }
    if (nResult == 0)
        nResult = GoRuvo();
    Terminate();
    if (nResult != 0)
        ReportError(nResult, szLastError);
    return nResult;
}
END_OF_MAIN()
