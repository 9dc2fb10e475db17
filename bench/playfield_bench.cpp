// playfield_bench.cpp -- the playfield drawn over a grid with something in
// every cell, so that every window cell costs a sprite: standing (49 unlit)
// and in the middle of a move (56, the two edges lit).
#include "anim.h"
#include "bootlog.h"
#include "common.h"
#include "datafile.h"
#include "game.h"
#include "playfield.h"
#include "state.h"

#include <benchmark/benchmark.h>

#define GRID_SIZE 21
#define GRID_CENTRE 10

// One of every look the playfield can show, repeated across the grid.
static const MazeCell s_Looks[] = {
    {CELL_WALL, 0},         {CELL_WALL, 1},   {CELL_WALL, 5},       {CELL_WALL, 11},
    {CELL_WALL, 12},        {CELL_WALL, 15},  {CELL_FORCEFIELD, 0}, {CELL_TELEPORT_KEY, 0},
    {CELL_TELEPORT_PAD, 0}, {CELL_FUEL, 0},   {CELL_COMPUTER, 0},   {CELL_CHIP, 0},
    {CELL_OBJECT, 0},       {CELL_OBJECT, 2}, {CELL_OBJECT, 4},     {CELL_REFUEL, 0},
    {CELL_RETURN, 0},
};

static void FillGrid()
{
    delete g_lpCMaze;
    g_lpCMaze = new CMaze(GRID_SIZE, GRID_SIZE);
    const int nLooks = sizeof s_Looks / sizeof *s_Looks;
    for (int nRow = 0; nRow < GRID_SIZE; nRow++)
        for (int nCol = 0; nCol < GRID_SIZE; nCol++)
        {
            const MazeCell& look = s_Looks[(nCol * 7 + nRow * 3) % nLooks];
            g_lpCMaze->SetCell(nCol, nRow, LAYER_TYPE, look.nType);
            g_lpCMaze->SetCell(nCol, nRow, LAYER_PARAM, look.nParam);
        }
    g_nDroidX = g_nDroidY = GRID_CENTRE;
    g_lpCMaze->SetCell(GRID_CENTRE, GRID_CENTRE, LAYER_TYPE, CELL_DROID);
    g_lpCMaze->SetCell(GRID_CENTRE, GRID_CENTRE, LAYER_PARAM, DIR_RIGHT);
}

static void RunCompile(benchmark::State& state, int bMoving)
{
    g_bInitialised = -1;
    if (LoadSprites() != 0)
    {
        state.SkipWithError("cannot build the animations");
        return;
    }
    FillGrid();
    g_enuGameState = GAME_PLAYING;
    g_bMenu = 0;
    g_nDroidDir = DIR_RIGHT;
    g_bMoving = bMoving;
    g_fDroidXStep = bMoving ? -20.0f : 0.0f;
    g_fDroidYStep = bMoving ? -10.0f : 0.0f;
    g_fShadeStep = bMoving ? 128.0f : 0.0f;
    g_nTimer = 1;
    for (auto _ : state)
    {
        Compile();
        g_nTimer++;
        benchmark::ClobberMemory();
    }
}

static void BM_CompileStanding(benchmark::State& state)
{
    RunCompile(state, 0);
}
BENCHMARK(BM_CompileStanding);

static void BM_CompileMoving(benchmark::State& state)
{
    RunCompile(state, -1);
}
BENCHMARK(BM_CompileMoving);

// One cell sprite drawn lit at light 0 against the plain draw that Compile
// uses for unlit cells instead: the pixels are the same, the cost is not.
static void RunDroidDraw(benchmark::State& state, int bLit)
{
    RLE_SPRITE* pSprite = (RLE_SPRITE*)g_pDataFile[DAT_DROID_RIGHT].dat;
    set_trans_blender(0, 0, 0, 0);
    for (auto _ : state)
    {
        if (bLit)
            draw_lit_rle_sprite(g_pBackBuffer, pSprite, 280, 160, 0);
        else
            draw_rle_sprite(g_pBackBuffer, pSprite, 280, 160);
        benchmark::ClobberMemory();
    }
}

static void BM_DrawCellPlain(benchmark::State& state)
{
    RunDroidDraw(state, 0);
}
BENCHMARK(BM_DrawCellPlain);

static void BM_DrawCellLitZero(benchmark::State& state)
{
    RunDroidDraw(state, -1);
}
BENCHMARK(BM_DrawCellLitZero);
