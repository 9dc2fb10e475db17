// frames_bench.cpp -- one whole frame of each state of the game on the real
// level, as the main loop draws it into the back buffer (clear included),
// and the start-up work between the graphics mode and the key wait.
#include "anim.h"
#include "bootlog.h"
#include "common.h"
#include "datacheck.h"
#include "game.h"
#include "loop.h"
#include "panel.h"
#include "rules.h"
#include "screens.h"
#include "state.h"

#include <benchmark/benchmark.h>

#define DATA_FILE RUVO_RUN_DIR "/ruvo.dat"
#define HALF_MOVE_X (-20.0f) // world offset half-way through a move right
#define HALF_MOVE_Y (-10.0f)
#define HALF_SHADE 128.0f
#define PANEL_SHOWN 0

// A new game on the real level, in nState, the menu open or not.
static bool SetUpState(benchmark::State& state, int nState, int bMenu)
{
    g_bInitialised = -1;
    if (LoadSprites() != 0 || BeginNewGame() != 0)
    {
        state.SkipWithError("cannot set a game up on ruvo.dat");
        return false;
    }
    g_enuGameState = nState;
    g_bMenu = bMenu;
    g_bMenuShown = 0;
    g_bInstructionsShown = 0;
    g_nCurPage = 0;
    g_nStatPos = PANEL_SHOWN;
    g_enuStatState = STAT_SHOWN;
    g_nTimer = 1;
    return true;
}

// Frames as the main loop draws them: clear, then the state or the menu.
static void RunFrames(benchmark::State& state)
{
    for (auto _ : state)
    {
        ClearBackBuffer();
        DrawFrame();
        g_nTimer++;
        benchmark::ClobberMemory();
    }
}

static void BM_FramePlayingStanding(benchmark::State& state)
{
    if (SetUpState(state, GAME_PLAYING, 0))
        RunFrames(state);
}
BENCHMARK(BM_FramePlayingStanding);

static void BM_FramePlayingMoving(benchmark::State& state)
{
    if (!SetUpState(state, GAME_PLAYING, 0))
        return;
    g_nDroidDir = DIR_RIGHT;
    g_bMoving = -1;
    g_fDroidXStep = HALF_MOVE_X;
    g_fDroidYStep = HALF_MOVE_Y;
    g_fShadeStep = HALF_SHADE;
    RunFrames(state);
    g_bMoving = 0;
}
BENCHMARK(BM_FramePlayingMoving);

// The status panel alone, fully shown, over a cleared frame.
static void BM_Panel(benchmark::State& state)
{
    if (!SetUpState(state, GAME_PLAYING, 0))
        return;
    for (auto _ : state)
    {
        CompileStats();
        g_nTimer++;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Panel);

static void BM_FrameMenu(benchmark::State& state)
{
    if (SetUpState(state, GAME_PLAYING, -1))
        RunFrames(state);
}
BENCHMARK(BM_FrameMenu);

static void BM_FrameInstructionPage(benchmark::State& state)
{
    if (SetUpState(state, GAME_INSTRUCTIONS, 0))
        RunFrames(state);
}
BENCHMARK(BM_FrameInstructionPage);

static void BM_FrameTitle(benchmark::State& state)
{
    if (SetUpState(state, GAME_TITLE, 0))
        RunFrames(state);
}
BENCHMARK(BM_FrameTitle);

// Start-up from the graphics mode to the key wait: the data file checked and
// loaded, a new game set up, the animations built.
static void BM_StartUpToKeyWait(benchmark::State& state)
{
    g_bInitialised = -1;
    DATAFILE* pKept = g_pDataFile;
    packfile_password(RUVO_DATA_PASSWORD);
    for (auto _ : state)
    {
        g_pDataFile = CheckDataFile(DATA_FILE) ? load_datafile(DATA_FILE) : NULL;
        if (!g_pDataFile || BeginNewGame() != 0 || LoadSprites() != 0)
        {
            state.SkipWithError("start-up failed");
            break;
        }
        unload_datafile(g_pDataFile);
    }
    packfile_password(NULL);
    g_pDataFile = pKept;
}
BENCHMARK(BM_StartUpToKeyWait)->Unit(benchmark::kMillisecond);

static void BM_LoadDataFile(benchmark::State& state)
{
    packfile_password(RUVO_DATA_PASSWORD);
    for (auto _ : state)
        unload_datafile(load_datafile(DATA_FILE));
    packfile_password(NULL);
}
BENCHMARK(BM_LoadDataFile)->Unit(benchmark::kMillisecond);

static void BM_CheckDataFile(benchmark::State& state)
{
    packfile_password(RUVO_DATA_PASSWORD);
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckDataFile(DATA_FILE));
    packfile_password(NULL);
}
BENCHMARK(BM_CheckDataFile)->Unit(benchmark::kMillisecond);
