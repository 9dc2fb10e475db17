// clock_test.cpp -- the game's clock as start-up leaves it on a real display:
// retrace_count must step one retrace at a time, or vsync returns only every
// other retrace and the game draws half its frames.
#include "common.h"
#include "harness.h"
#include "shell.h"

#include <chrono>
#include <gtest/gtest.h>

namespace
{

const int SAMPLE_MILLIS = 1000;
const int RETRACES_PER_SECOND = 70;
const int RATE_TOLERANCE = 10;       // retraces per second either way
const double MIN_SINGLE_STEPS = 0.9; // share of changes that are steps of 1

TEST(Clock, StepsOneRetraceAtATime)
{
    TestDisplay();
    g_bSound = 0;
    ASSERT_EQ(0, Initialise()) << szLastError;

    // A busy poll sees every change of the counter.
    typedef std::chrono::steady_clock Clock;
    Clock::time_point start = Clock::now();
    Clock::time_point end = start + std::chrono::milliseconds(SAMPLE_MILLIS);
    int nFirst = retrace_count, nLast = nFirst;
    int nChanges = 0, nSingleSteps = 0;
    while (Clock::now() < end)
    {
        int nNow = retrace_count;
        if (nNow == nLast)
            continue;
        nChanges++;
        nSingleSteps += nNow - nLast == 1;
        nLast = nNow;
    }
    double dSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    Terminate();

    ASSERT_GT(nChanges, 0);
    EXPECT_GE(nSingleSteps, MIN_SINGLE_STEPS * nChanges)
        << nSingleSteps << " of " << nChanges << " changes were steps of 1";
    EXPECT_NEAR(RETRACES_PER_SECOND, (nLast - nFirst) / dSeconds, RATE_TOLERANCE);
}

} // namespace
