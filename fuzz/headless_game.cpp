// headless_game.cpp -- the game without a display, driven one frame at a time
// on a clock of its own, drawing into memory bitmaps.
#include "bootlog.h"
#include "common.h"
#include "game.h"
#include "headless_game.h"

#include "anim.h"
#include "datwriter.h"
#include "loop.h"
#include "presses.h"
#include "rules.h"
#include "scratch.h"
#include "shell.h"
#include "state.h"

#include <cstdlib>
#include <string>

static int s_nClock = 0; // the simulated retrace counter

static void LoadData()
{
    const char* szRunDir = getenv("RUVO_RUN_DIR");
    std::string szPath = std::string(szRunDir ? szRunDir : "run") + "/ruvo.dat";
    packfile_password(RUVO_DATA_PASSWORD);
    g_pDataFile = load_datafile(szPath.c_str());
    packfile_password(NULL);
    Require(g_pDataFile != NULL, "ruvo.dat loaded (set RUVO_RUN_DIR)");
}

void StartHeadlessGame()
{
    Require(InitDataWriter() == 0, "library started without a display");
    g_bInitialised = -1; // no boot log without a screen
    g_bSound = 0;
    SetTextMode(0);
    LoadData();
    g_pBackBuffer = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    // Whatever still draws on the screen draws here.
    screen = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    Require(g_pBackBuffer && screen, "bitmaps made");
    set_trans_blender(0, 0, 0, 0);
    Require(LoadSprites() == 0, "animations built");
    RestartGame();
}

void RestartGame()
{
    Require(BeginNewGame() == 0, "new game set up");
    g_enuGameState = GAME_PLAYING;
    g_bMenu = 0;
}

static void AdvanceClock(int nTicks)
{
    s_nClock += nTicks;
    g_nTimer = retrace_count = s_nClock;
}

// The rest of a pass of the main loop, once the command is chosen.
static int RunRulesAndDraw()
{
    int nResult = Process();
    Actions();
    ClearBackBuffer();
    DrawFrame();
    return nResult;
}

int RunFrame(int nCmd, int nTicks)
{
    AdvanceClock(nTicks);
    // The main loop reads no input while the droid moves.
    g_nCurCmd = g_bMoving ? CMD_NONE : nCmd;
    g_nPressTick = g_nTimer;
    return RunRulesAndDraw();
}

int RunInputFrame(int nTicks)
{
    AdvanceClock(nTicks);
    ReadInput();
    return RunRulesAndDraw();
}

void StopHeadlessGame()
{
    Terminate();
}
