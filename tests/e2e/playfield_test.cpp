// playfield_test.cpp -- the playfield of a real game on screen: the droid at
// its fixed place, the level's cells around it where the projection puts
// them, and one move sliding the world by a cell, over solid fixture pictures.
#include "bouncyline.h"
#include "harness.h"
#include "headless.h"
#include "levelsrc.h"

#include <gtest/gtest.h>

namespace
{

const int SETTLE_MILLIS = 10000; // menu words and moves finish well within this
const int DROID_RIGHT = 23;      // the droid standing, facing right
const int DROID_X = 280, DROID_Y = 160;

// Four still walls around the droid, none of them drawn over it before or
// after the move; the object and the computer lie out of view.
const char LEVEL[] = "legend\n"
                     ". EMPTY\n"
                     "@ DROID 1\n"
                     "C COMPUTER\n"
                     "o OBJECT 0\n"
                     "a WALL 1\n"
                     "b WALL 2\n"
                     "c WALL 3\n"
                     "d WALL 4\n"
                     "map\n"
                     ".........o\n"
                     ".a.....b..\n"
                     ".......d..\n"
                     "....@.....\n"
                     "..........\n"
                     ".c........\n"
                     ".........C\n"
                     "end\n";

struct WallSpot
{
    int nObject;       // the wall's picture
    int x, y;          // its top-left corner with the droid at its start
    bool bStaysInView; // still in the window one cell to the right
};

const WallSpot WALLS[] = {
    {157, 240, 60, false}, {158, 480, 180, true}, {160, 80, 140, false}, {161, 440, 200, true}};
const int CELL_DX = 40, CELL_DY = 20; // a move to the right shifts the world by this, up-left

// A picture of nColour has its top-left corner exactly at (x, y).
bool HasCorner(const Shot& shot, int x, int y, int nColour)
{
    return shot.At(x, y) == nColour && shot.At(x - 1, y) != nColour && shot.At(x, y - 1) != nColour;
}

// The droid in place and the walls at their start; after one move to the
// right, the walls still in view shifted by a cell and the others gone.
bool ShowsField(const Shot& shot, bool bMoved)
{
    if (!HasCorner(shot, DROID_X, DROID_Y, FixtureColour(DROID_RIGHT)))
        return false;
    for (const WallSpot& wall : WALLS)
    {
        int nColour = FixtureColour(wall.nObject);
        bool bAsExpected = !bMoved ? HasCorner(shot, wall.x, wall.y, nColour)
                           : wall.bStaysInView
                               ? HasCorner(shot, wall.x - CELL_DX, wall.y - CELL_DY, nColour)
                               : shot.Count(0, 0, shot.nWidth - 1, shot.nHeight - 1, nColour) == 0;
        if (!bAsExpected)
            return false;
    }
    return true;
}

bool HasSettledLine(const Shot& shot, const char* szText, int y)
{
    for (const GlyphCell& cell : BouncyLineCells(szText, y))
        if (shot.At(cell.nX + 30, cell.nY + 32) != FixtureColour(cell.nObject))
            return false;
    return true;
}

TEST(PlayfieldScenario, DrawsTheLevelAroundTheDroidAndSlidesItOnAMove)
{
    RunDir dir(false, false);
    std::vector<unsigned char> level;
    std::string error;
    ASSERT_TRUE(CompileLevel(LEVEL, level, error)) << error;
    ASSERT_EQ(0, WriteFixtureData(dir.Path("ruvo.dat"), level, RUVO_DATA_PASSWORD));
    Game game(dir, {"-nosound"});
    ASSERT_TRUE(WaitForKeyPrompt(game, "playfield-boot"));
    PassIntro();

    PressKey("Escape");
    ASSERT_TRUE(WaitForScreen([](const Shot& s) { return HasSettledLine(s, "QUIT", 385); },
                              SETTLE_MILLIS, "playfield-title-menu"));
    PressKey("Return"); // NEW GAME
    ASSERT_TRUE(WaitForScreen([](const Shot& s) { return ShowsField(s, false); }, SETTLE_MILLIS,
                              "playfield-start"));

    HoldKey("Right", 100); // facing right already: one cell to the right
    EXPECT_TRUE(WaitForScreen([](const Shot& s) { return ShowsField(s, true); }, SETTLE_MILLIS,
                              "playfield-after-move"));
}

} // namespace
