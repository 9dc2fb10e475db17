// pad_bench.cpp -- the pad's share of a frame: the look for a pad plugged in,
// here made on every frame (the game makes it every two seconds), and the
// pad's words put into the keys page's texts. Where the frame is the screen's
// 1/70 s, 1 % of it is about 140 us.
#include "controls.h"
#include "pad.h"

#include <allegro.h>
#include <benchmark/benchmark.h>

// Ticks that make every poll a look for a pad: two seconds.
#define RESCAN_TICKS 140

// The library's clock is moved on two seconds before each poll, so every
// poll looks for a pad: the most a frame ever spends on the pad without one.
static void BM_PollPadLookingEveryFrame(benchmark::State& state)
{
    g_bPadOff = 0;
    for (auto _ : state)
    {
        retrace_count += RESCAN_TICKS;
        PollPad();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PollPadLookingEveryFrame);

// The texts of the keys page, the most a screen names, in a pad's words.
static void BM_ShownKeysOfTheKeysPage(benchmark::State& state)
{
    static const char* const szTexts[] = {
        "<ARROW KEYS>",
        "<SPACE>",
        "<BACKSPACE>",
        "<TAB>",
        "<ENTER>",
        "<X>",
        "Press <ENTER> to continue",
        "During the game, pressing <ESC> will bring up the menu."};
    g_PadLayout = ChoosePadLayout("Sony Interactive Entertainment Wireless Controller", 13);
    g_bPadInput = -1;
    for (auto _ : state)
        for (const char* szText : szTexts)
            benchmark::DoNotOptimize(ShownKeys(szText));
    g_bPadInput = 0;
}
BENCHMARK(BM_ShownKeysOfTheKeysPage);
