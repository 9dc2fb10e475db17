// bench_main.cpp -- runs the benchmarks headless over the real data file and
// reports each one's cost as a ratio to clearing and presenting one frame.
#include "common.h"
#include "datwriter.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

#define BASELINE_NAME "BM_ClearAndBlit"

// The yardstick: one 640x480 16-bit frame cleared and blitted, as the main
// loop does every frame.
static void BM_ClearAndBlit(benchmark::State& state)
{
    BITMAP* pScreen = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    for (auto _ : state)
    {
        clear_bitmap(g_pBackBuffer);
        blit(g_pBackBuffer, pScreen, 0, 0, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
        benchmark::ClobberMemory();
    }
    destroy_bitmap(pScreen);
}
BENCHMARK(BM_ClearAndBlit);

// The console report, followed by every benchmark's CPU time per iteration
// divided by the yardstick's, from the same run.
class RatioReporter : public benchmark::ConsoleReporter
{
  public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                m_Costs[run.benchmark_name()] = run.cpu_accumulated_time / run.iterations;
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        auto baseline = m_Costs.find(BASELINE_NAME);
        if (baseline == m_Costs.end())
            return;
        printf("\nCost in frames cleared and blitted (%s = %.1f us):\n", BASELINE_NAME,
               baseline->second * 1e6);
        for (const auto& cost : m_Costs)
            printf("  %-40s %6.2f\n", cost.first.c_str(), cost.second / baseline->second);
    }

  private:
    std::map<std::string, double> m_Costs; // seconds of CPU per iteration
};

static DATAFILE* LoadRunData()
{
    packfile_password(RUVO_DATA_PASSWORD);
    DATAFILE* pData = load_datafile(RUVO_RUN_DIR "/ruvo.dat");
    packfile_password(NULL);
    return pData;
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (InitDataWriter() != 0)
    {
        fprintf(stderr, "cannot start the library headless\n");
        return 1;
    }
    g_pDataFile = LoadRunData();
    g_pBackBuffer = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    if (!g_pDataFile || !g_pBackBuffer)
    {
        fprintf(stderr, "cannot load %s/ruvo.dat\n", RUVO_RUN_DIR);
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    destroy_bitmap(g_pBackBuffer);
    unload_datafile(g_pDataFile);
    return 0;
}
