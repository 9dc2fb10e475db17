// grid_test.cpp -- the floor grid with real key presses: off in a new game,
// G showing it around the droid, and a new run of the game showing it from
// the start, as the player left it; the save slot keeps its bytes.
#include "harness.h"
#include "slot.h"

#include <gtest/gtest.h>

namespace
{

#define GRID_WAIT_MILLIS 5000
#define GRID_MIN_PIXELS 300 // several floor cells' outlines around the start

const int PLAYFIELD_BOTTOM = 360; // above the pockets and the panel

// Pixels of the grid's colour in the playfield.
int GridPixels(const Shot& shot)
{
    return shot.Count(0, 0, shot.nWidth - 1, PLAYFIELD_BOTTOM, Rgb565(34, 42, 70));
}

bool ShowsGrid(const Shot& shot, int nWithout)
{
    return GridPixels(shot) > nWithout + GRID_MIN_PIXELS;
}

TEST(FloorGrid, GShowsItAndANewRunRemembersIt)
{
    RunDir dir;
    int nWithout = 0;
    Slot before;
    {
        Game game(dir, {"-nosound"});
        ASSERT_NO_FATAL_FAILURE(StartNewGame(game, "grid-boot"));
        ASSERT_TRUE(SaveAndRead(dir, before));
        nWithout = GridPixels(Grab("grid-off"));
        PressKey("g");
        EXPECT_TRUE(WaitForScreen([&](const Shot& s) { return ShowsGrid(s, nWithout); },
                                  GRID_WAIT_MILLIS, "grid-on"));
        Slot after;
        ASSERT_TRUE(SaveAndRead(dir, after));
        EXPECT_EQ(before.bytes.size(), after.bytes.size()) << "the slot keeps its size";
        EXPECT_EQ(WithoutFuel(before), WithoutFuel(after)) << "and holds the game alone";
        EXPECT_EQ("RUVO SETTINGS 1\nGRID 1\n", ReadWholeFile(dir.Path("settings")));
        AbandonAndQuit(game);
    }
    Game game(dir, {"-nosound"});
    ASSERT_NO_FATAL_FAILURE(StartNewGame(game, "grid-again-boot"));
    EXPECT_TRUE(WaitForScreen([&](const Shot& s) { return ShowsGrid(s, nWithout); },
                              GRID_WAIT_MILLIS, "grid-remembered"));
    PressKey("g");
    EXPECT_TRUE(WaitForScreen([&](const Shot& s) { return !ShowsGrid(s, nWithout); },
                              GRID_WAIT_MILLIS, "grid-off-again"));
    EXPECT_EQ("RUVO SETTINGS 1\nGRID 0\n", ReadWholeFile(dir.Path("settings")));
    AbandonAndQuit(game);
}

} // namespace
