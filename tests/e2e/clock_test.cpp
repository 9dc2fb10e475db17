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
// A loaded machine can starve the library's timer thread for a while: the
// clock is judged by the best of a few samples. A clock that steps by 2
// does so in every one of them.
const int SAMPLES = 5;
const int RETRACES_PER_SECOND = 70;
const int RATE_TOLERANCE = 10;       // retraces per second either way
const double MIN_SINGLE_STEPS = 0.9; // share of changes that are steps of 1

struct ClockSample
{
    int nChanges = 0, nSingleSteps = 0;
    double dRate = 0; // retraces per second

    bool IsSteady() const
    {
        return nChanges > 0 && nSingleSteps >= MIN_SINGLE_STEPS * nChanges &&
               dRate >= RETRACES_PER_SECOND - RATE_TOLERANCE &&
               dRate <= RETRACES_PER_SECOND + RATE_TOLERANCE;
    }
};

// Watches retrace_count for SAMPLE_MILLIS; a busy poll sees every change.
ClockSample SampleClock()
{
    typedef std::chrono::steady_clock Clock;
    ClockSample sample;
    Clock::time_point start = Clock::now();
    Clock::time_point end = start + std::chrono::milliseconds(SAMPLE_MILLIS);
    int nFirst = retrace_count, nLast = nFirst;
    while (Clock::now() < end)
    {
        int nNow = retrace_count;
        if (nNow == nLast)
            continue;
        sample.nChanges++;
        sample.nSingleSteps += nNow - nLast == 1;
        nLast = nNow;
    }
    double dSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    sample.dRate = (nLast - nFirst) / dSeconds;
    return sample;
}

TEST(Clock, StepsOneRetraceAtATime)
{
    TestDisplay();
    g_bSound = 0;
    ASSERT_EQ(0, Initialise()) << szLastError;
    ClockSample sample;
    for (int i = 0; i < SAMPLES && !sample.IsSteady(); i++)
        sample = SampleClock();
    Terminate();

    ASSERT_GT(sample.nChanges, 0);
    EXPECT_GE(sample.nSingleSteps, MIN_SINGLE_STEPS * sample.nChanges)
        << sample.nSingleSteps << " of " << sample.nChanges << " changes were steps of 1";
    EXPECT_NEAR(RETRACES_PER_SECOND, sample.dRate, RATE_TOLERANCE);
}

} // namespace
