// map_test.cpp -- the map with real key presses: the hint when play starts,
// M opening and closing it, the life support waiting while it is open, the
// map growing as the droid walks, its marks of what is not yet seen, and the
// same map after SAVE GAME, quitting, a new run and LOAD GAME.
#include "harness.h"
#include "slot.h"

#include "map.h"
#include "mapview.h"
#include "maze.h"
#include "save.h"
#include "state.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <unistd.h>

#define OPEN_MILLIS 6000 // the map stays open this long: 26 fuel units if the clock ran
#define FUEL_SLACK 12    // units the few frames of play around the map may take

namespace
{

const char* const HINT = "PRESS <M> FOR THE MAP, <G> FOR THE FLOOR GRID";
const int HINT_X = 140, HINT_Y = 14;   // centred
const int CLOSE_X = 452, CLOSE_Y = 10; // "M OR ESC: BACK TO PLAY", right-aligned
const int POCKETS_TOP = 367, POCKETS_BOTTOM = 473, POCKETS_RIGHT = 448;

// Pixels of the map's tiles that are not black: what has been seen.
int SeenPixels(const Shot& shot)
{
    return (MAP_AREA_RIGHT - MAP_AREA_LEFT + 1) * (MAP_AREA_BOTTOM - MAP_AREA_TOP + 1) -
           shot.Count(MAP_AREA_LEFT, MAP_AREA_TOP, MAP_AREA_RIGHT, MAP_AREA_BOTTOM, 0);
}

// What has been seen, counted in the droid's own tiles: the seen part fills
// the area however much it holds, its tiles shrinking as it grows.
double SeenTiles(const Shot& shot)
{
    int nDroid = shot.Count(MAP_AREA_LEFT, MAP_AREA_TOP, MAP_AREA_RIGHT, MAP_AREA_BOTTOM,
                            Rgb565(255, 255, 127));
    return nDroid ? (double)SeenPixels(shot) / nDroid : 0.0;
}

// The five pocket boxes of the panel, empty at the start of a game.
bool SamePockets(const Shot& a, const Shot& b)
{
    for (int y = POCKETS_TOP; y <= POCKETS_BOTTOM; y++)
        for (int x = 0; x <= POCKETS_RIGHT; x++)
            if (a.At(x, y) != b.At(x, y))
                return false;
    return true;
}

Shot OpenMap(const char* szName)
{
    PressKey("m");
    Shot shot;
    EXPECT_TRUE(WaitForScreen(
        [&](const Shot& s)
        {
            shot = s;
            return IsMapOpen(s);
        },
        MAP_WAIT_MILLIS, szName));
    return shot;
}

void CloseMap(const char* szKey, const char* szName)
{
    PressKey(szKey);
    EXPECT_TRUE(
        WaitForScreen([](const Shot& s) { return !IsMapOpen(s); }, MAP_WAIT_MILLIS, szName));
}

// Walks the droid two cells along the first way from the start that is free
// for two cells, whatever the level around the start, and with bBack set
// walks it back. Returns the cells walked out.
int WalkTwo(const Slot& start, bool bBack)
{
    int nCol = start.block[WORD_DROID_X], nRow = start.block[WORD_DROID_Y];
    for (int d = 0; d < 4; d++)
        if (start.Type(nCol + STEPS[d][0], nRow + STEPS[d][1]) == CELL_EMPTY &&
            start.Type(nCol + 2 * STEPS[d][0], nRow + 2 * STEPS[d][1]) == CELL_EMPTY)
        {
            for (int i = 0; i < (bBack ? 4 : 2); i++)
            {
                HoldKey(ARROWS[i < 2 ? d : (d + 2) % 4], ARROW_HOLD_MILLIS);
                SleepMillis(MOVE_MILLIS);
            }
            return 2;
        }
    return 0;
}

TEST(Map, OpensAndClosesWithTheClockStoppedAndGrowsAsTheDroidWalks)
{
    RunDir dir;
    Game game(dir, {"-nosound"});
    ASSERT_NO_FATAL_FAILURE(StartNewGame(game, "map-boot"));
    // A newcomer is told of the map when play starts.
    EXPECT_TRUE(WaitForScreen([](const Shot& s)
                              { return HasText(s, HINT, HINT_X, HINT_Y, Rgb565(0, 255, 0)); },
                              MAP_WAIT_MILLIS, "map-hint"));
    Shot play = Grab("map-play");
    Shot first = OpenMap("map-first");
    EXPECT_GT(SeenPixels(first), 0);
    EXPECT_TRUE(HasText(first, "M OR ESC: BACK TO PLAY", CLOSE_X, CLOSE_Y, Rgb565(0, 255, 0)));
    // Other keys do nothing on the map; Esc closes it, back to play.
    PressKey("Return");
    PressKey("x");
    EXPECT_TRUE(IsMapOpen(Grab("map-after-keys")));
    CloseMap("Escape", "map-closed-by-esc");
    Shot back = Grab("map-back");
    EXPECT_TRUE(SamePockets(play, back)) << "the panel of play is back";

    Slot before;
    ASSERT_TRUE(SaveAndRead(dir, before));
    OpenMap("map-waiting");
    SleepMillis(OPEN_MILLIS);
    CloseMap("m", "map-closed-by-m");
    Slot after;
    ASSERT_TRUE(SaveAndRead(dir, after));
    EXPECT_LE(before.block[WORD_FUEL] - after.block[WORD_FUEL], FUEL_SLACK)
        << "the life support waited while the map was open";

    ASSERT_EQ(2, WalkTwo(after, false)) << "no way two cells long from the start";
    Shot grown = OpenMap("map-grown");
    EXPECT_GT(SeenTiles(grown), SeenTiles(first) + 1) << "the cells seen on the way";
    CloseMap("m", "map-closed-again");
    AbandonAndQuit(game);
}

TEST(Map, IsTheSameAfterSavingQuittingAndLoadingInANewRun)
{
    RunDir dir;
    Shot saved;
    {
        Game game(dir, {"-nosound"});
        ASSERT_NO_FATAL_FAILURE(StartNewGame(game, "map-save-boot"));
        Slot start;
        ASSERT_TRUE(SaveAndRead(dir, start));
        // Out and home again: at home, the droid alone sees less than the map holds.
        ASSERT_EQ(2, WalkTwo(start, true)) << "no way two cells long from the start";
        saved = OpenMap("map-saved");
        CloseMap("m", "map-saved-closed");
        Slot slot;
        ASSERT_TRUE(SaveAndRead(dir, slot)) << "the slot keeps its format";
        EXPECT_EQ(start.bytes.size(), slot.bytes.size()) << "and its size (21196 for the planet)";
        EXPECT_EQ(8 + 2 * (slot.bytes.size() - SAVE_BLOCK_BYTES),
                  ReadWholeFile(dir.Path("savegame.map")).size())
            << "the memory beside it: a header, then the cells seen and the forcefields seen, "
               "each the grid's size";
        AbandonAndQuit(game);
    }
    Game game(dir, {"-nosound"});
    ASSERT_NO_FATAL_FAILURE(StartNewGame(game, "map-load-boot"));
    ChooseGameEntry(MENU_LOAD);
    Shot loaded = OpenMap("map-loaded");
    EXPECT_EQ(saved.pixels, loaded.pixels) << "the map drawn before the save, pixel for pixel";
    CloseMap("m", "map-loaded-closed");
    AbandonAndQuit(game);
}

} // namespace

namespace
{

// The tiles of the open map, placed from the droid's own tile as the map lays
// out its neighbours.
struct MapTiles
{
    int nHalf = 0, nX = 0, nY = 0; // half a tile's width; the droid tile's top-left corner

    explicit MapTiles(const Shot& shot)
    {
        int nLeft = MAP_AREA_RIGHT + 1, nRight = -1, nTop = MAP_AREA_BOTTOM + 1;
        for (int y = MAP_AREA_TOP; y <= MAP_AREA_BOTTOM; y++)
            for (int x = MAP_AREA_LEFT; x <= MAP_AREA_RIGHT; x++)
                if (shot.At(x, y) == Rgb565(255, 255, 127))
                {
                    nLeft = std::min(nLeft, x), nRight = std::max(nRight, x);
                    nTop = std::min(nTop, y);
                }
        nHalf = (nRight - nLeft + 1) / 2;
        nX = nLeft, nY = nTop;
    }
    // Whether the middle of the tile nAhead cells from the droid in
    // Direction d shows the dots of a cell not yet seen.
    bool IsMarked(const Shot& shot, int d, int nAhead) const
    {
        int dc = nAhead * STEPS[d][0], dr = nAhead * STEPS[d][1];
        int x = nX + nHalf * (dc - dr) + nHalf, y = nY + nHalf / 2 * (dc + dr) + nHalf / 2;
        return shot.Count(x - nHalf / 2, y - nHalf / 8, x + nHalf / 2, y + nHalf / 8,
                          Rgb565(150, 150, 200)) > 0;
    }
};

// The first way from the start free for five cells: two to walk, and three
// more that the droid sees from where it stops.
int FindLongWay(const Slot& start)
{
    int nCol = start.block[WORD_DROID_X], nRow = start.block[WORD_DROID_Y];
    for (int d = 0; d < 4; d++)
    {
        int nFree = 0;
        while (nFree < 5 && start.Type(nCol + (nFree + 1) * STEPS[d][0],
                                       nRow + (nFree + 1) * STEPS[d][1]) == CELL_EMPTY)
            nFree++;
        if (nFree == 5)
            return d;
    }
    return -1;
}

TEST(Map, MarksWhatIsNotYetSeenPastTheEdgeUntilTheDroidLooksThere)
{
    RunDir dir;
    Game game(dir, {"-nosound"});
    ASSERT_NO_FATAL_FAILURE(StartNewGame(game, "marks-boot"));
    Slot start;
    ASSERT_TRUE(SaveAndRead(dir, start));
    int d = FindLongWay(start);
    ASSERT_GE(d, 0) << "no way five cells long from the start";
    // The droid sees three cells each way: the fourth cell ahead is marked,
    // floor three cells ahead leading to it.
    Shot first = OpenMap("marks-first");
    MapTiles tiles(first);
    ASSERT_GT(tiles.nHalf, 2) << "the droid's tile is found";
    EXPECT_TRUE(tiles.IsMarked(first, d, VIEW_RADIUS + 1));
    EXPECT_FALSE(tiles.IsMarked(first, d, VIEW_RADIUS)) << "seen floor is not marked";
    CloseMap("m", "marks-first-closed");
    Slot closed;
    ASSERT_TRUE(SaveAndRead(dir, closed));
    EXPECT_EQ(start.bytes.size(), closed.bytes.size());
    EXPECT_EQ(start.cells, closed.cells) << "the marks leave the grid in the slot alone";

    // Two cells on, the droid has looked where the mark was: the mark has
    // moved on to the new edge, two cells further.
    ASSERT_EQ(2, WalkTwo(start, false));
    Slot there;
    ASSERT_TRUE(SaveAndRead(dir, there));
    ASSERT_EQ(start.block[WORD_DROID_X] + 2 * STEPS[d][0], there.block[WORD_DROID_X]);
    ASSERT_EQ(start.block[WORD_DROID_Y] + 2 * STEPS[d][1], there.block[WORD_DROID_Y]);
    Shot walked = OpenMap("marks-walked");
    MapTiles moved(walked);
    EXPECT_FALSE(moved.IsMarked(walked, d, VIEW_RADIUS + 1 - 2)) << "the old mark is gone";
    EXPECT_TRUE(moved.IsMarked(walked, d, VIEW_RADIUS + 1));
    CloseMap("m", "marks-walked-closed");
    AbandonAndQuit(game);
}

} // namespace
