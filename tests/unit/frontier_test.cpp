// frontier_test.cpp -- the map's marks of what is not yet seen, drawn headless
// on a memory bitmap: on which cells they lie, how they give way to what the
// droid sees, how the title counts their places, and that they stay inside
// the frame on the whole planet. Tiles are found on the picture from the
// droid's own tile, as the map lays its neighbours out.
#include "bootlog.h"
#include "common.h"
#include "game.h"
#include "headless.h"
#include "map.h"
#include "mapbuffer.h"
#include "mapview.h"
#include "ruleharness.h"
#include "rules.h"
#include "screencheck.h"
#include "state.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

const int PLACES_X = 60, TITLE_Y = 10; // the count, after "MAP"
const int LEGEND_TOP = 428;            // the legend's backing, below the map's area

int MarkColour()
{
    return makecol(150, 150, 200);
}

int DroidColour()
{
    return makecol(255, 255, 127);
}

// The open map drawn into a back buffer of its own, read tile by tile.
class MapOnBitmap
{
  public:
    // A frame of play with the map open: the droid looks, the map is drawn,
    // and the droid's tile is found.
    void Draw()
    {
        BITMAP* pMap = m_Map.DrawMap();
        int nLeft = SCREEN_WIDTH, nRight = -1, nTop = SCREEN_HEIGHT;
        for (int y = MAP_AREA_TOP; y <= MAP_AREA_BOTTOM; y++)
            for (int x = MAP_AREA_LEFT; x <= MAP_AREA_RIGHT; x++)
                if (getpixel(pMap, x, y) == DroidColour())
                {
                    nLeft = std::min(nLeft, x), nRight = std::max(nRight, x);
                    nTop = std::min(nTop, y);
                }
        m_nHalf = (nRight - nLeft + 1) / 2;
        m_nDroidX = nLeft, m_nDroidY = nTop;
    }
    // Pixels of nColour in the middle of the tile of cell (nCol, nRow): the
    // half of its diamond around its centre, where no neighbour reaches.
    int CountInTile(int nCol, int nRow, int nColour) const
    {
        int dc = nCol - g_nDroidX, dr = nRow - g_nDroidY;
        int xMid = m_nDroidX + m_nHalf * (dc - dr) + m_nHalf;
        int yMid = m_nDroidY + m_nHalf / 2 * (dc + dr) + m_nHalf / 2;
        int nCount = 0;
        for (int y = yMid - m_nHalf / 8; y <= yMid + m_nHalf / 8; y++)
            for (int x = xMid - m_nHalf / 2; x < xMid + m_nHalf / 2; x++)
                nCount += getpixel(m_Map.Bitmap(), x, y) == nColour;
        return nCount;
    }
    bool IsMarked(int nCol, int nRow) const
    {
        return CountInTile(nCol, nRow, MarkColour()) > 0;
    }
    BITMAP* Bitmap() const
    {
        return m_Map.Bitmap();
    }
    int Half() const
    {
        return m_nHalf;
    }

  private:
    MapBuffer m_Map;
    int m_nHalf = 0;                  // half the width of a tile
    int m_nDroidX = 0, m_nDroidY = 0; // the droid tile's top-left corner
};

// The droid at (5, 4) sees the cells from (2, 1) to (8, 7). On the edge of
// that square lie the computer, a wall, an object and a forcefield.
const char* const EDGE_LEVEL = "legend\n. EMPTY\n# WALL 11\nC COMPUTER\n@ DROID 0\no OBJECT 0\n"
                               "1 FORCEFIELD 1\nmap\n"
                               "#############\n"
                               "#...........#\n"
                               "#.......1...#\n"
                               "#...........#\n"
                               "#.C..@..#...#\n"
                               "#.......o...#\n"
                               "#...........#\n"
                               "#...........#\n"
                               "#############\n"
                               "end\n";
// The marks, by hand: every unseen cell beside seen floor, an item or a
// forcefield, walls of the border included; none beside the computer or the
// wall, none on a corner.
const char* const EDGE_MARKS[] = {"..+++++++....", ".+.......+...", ".+.......+...",
                                  ".+.......+...", ".............", ".+.......+...",
                                  ".+.......+...", ".+.......+...", "..+++++++...."};

class FrontierTest : public TempDirRulesTest
{
  protected:
    MapOnBitmap m_Map;
};

TEST_F(FrontierTest, MarksLieOnTheUnseenCellsBesideSeenFloorAndNowhereElse)
{
    ASSERT_TRUE(StartGame(EDGE_LEVEL));
    m_Map.Draw();
    ASSERT_GE(m_Map.Half(), 8) << "the small planet's tiles are large";
    // One cell round the grid as well: nothing outside it is ever marked.
    for (int nRow = -1; nRow <= 9; nRow++)
        for (int nCol = -1; nCol <= 13; nCol++)
        {
            bool bInside = nRow >= 0 && nRow < 9 && nCol >= 0 && nCol < 13;
            EXPECT_EQ(bInside && EDGE_MARKS[nRow][nCol] == '+', m_Map.IsMarked(nCol, nRow))
                << "cell (" << nCol << ", " << nRow << ")";
        }
    // Two places: the marks above the droid's row, and those below it, each
    // joined round its corners.
    EXPECT_TRUE(HasText(m_Map.Bitmap(), "2 PLACES NOT YET SEEN", PLACES_X, TITLE_Y,
                        makecol(255, 255, 255), false));
}

TEST_F(FrontierTest, AMarkGivesWayToWhatTheDroidSeesThere)
{
    ASSERT_TRUE(StartGame(EDGE_LEVEL));
    m_Map.Draw();
    ASSERT_TRUE(m_Map.IsMarked(9, 1));
    ASSERT_TRUE(m_Map.IsMarked(5, 0));
    int nFloor = makecol(44, 52, 84), nSlab = makecol(140, 140, 150);
    // A step to the right: the column of marks is seen floor, and the edge
    // moves on with the droid.
    g_nDroidX = 6;
    m_Map.Draw();
    EXPECT_FALSE(m_Map.IsMarked(9, 1));
    EXPECT_GT(m_Map.CountInTile(9, 1, nFloor), 0);
    EXPECT_TRUE(m_Map.IsMarked(10, 1));
    // A step up: the marks above were the planet's wall, and show it.
    g_nDroidY = 3;
    m_Map.Draw();
    EXPECT_FALSE(m_Map.IsMarked(5, 0));
    EXPECT_GT(m_Map.CountInTile(5, 0, nSlab), 0);
}

// A hall walked from end to end, and three corridors off it that end one
// cell short of the pockets of floor that hold the objects.
const char* const POCKETS_LEVEL = "legend\n. EMPTY\n# WALL 11\nC COMPUTER\n@ DROID 0\no OBJECT 0\n"
                                  "map\n"
                                  "###############\n"
                                  "#.............#\n"
                                  "#.............#\n"
                                  "#.....C@......#\n"
                                  "#.............#\n"
                                  "#.............#\n"
                                  "###.###.###.###\n"
                                  "###.###.###.###\n"
                                  "###.###.###.###\n"
                                  "###.###.###.###\n"
                                  "##.o.#.o.#.o.##\n"
                                  "###############\n"
                                  "end\n";

TEST_F(FrontierTest, ThreePocketsJustPastTheEdgeAreThreePlaces)
{
    ASSERT_TRUE(StartGame(POCKETS_LEVEL));
    int nX = g_nDroidX, nY = g_nDroidY;
    for (int nRow = 1; nRow <= 5; nRow++)
        for (int nCol = 1; nCol <= 13; nCol++)
        {
            g_nDroidX = nCol, g_nDroidY = nRow;
            RememberSight();
        }
    g_nDroidX = nX, g_nDroidY = nY;
    m_Map.Draw();
    EXPECT_TRUE(HasText(m_Map.Bitmap(), "3 PLACES NOT YET SEEN", PLACES_X, TITLE_Y,
                        makecol(255, 255, 255), false));
    for (int nCol : {3, 7, 11})
    {
        EXPECT_TRUE(m_Map.IsMarked(nCol, 9)) << "the corridor's end at column " << nCol;
        EXPECT_EQ(MAP_UNSEEN, GetMapCell(nCol, 10, LAYER_TYPE)) << "the object is not seen";
    }
    // Down one corridor: that place is seen, with its object.
    g_nDroidX = 3, g_nDroidY = 8;
    m_Map.Draw();
    EXPECT_TRUE(HasText(m_Map.Bitmap(), "2 PLACES NOT YET SEEN", PLACES_X, TITLE_Y,
                        makecol(255, 255, 255), false));
    EXPECT_EQ(CELL_OBJECT, GetMapCell(3, 10, LAYER_TYPE));
}

TEST_F(FrontierTest, AFloorNoDroidCanReachLeavesNoMark)
{
    // From the end of its short corridor the droid sees the floor of a
    // closed room across the wall; what lies past that floor is out of
    // sight from anywhere the droid can go, so the map says all is seen.
    ASSERT_TRUE(StartGame("legend\n. EMPTY\n# WALL 11\nC COMPUTER\n@ DROID 0\nmap\n"
                          "############\n"
                          "#C.@#.....##\n"
                          "#####.....##\n"
                          "############\n"
                          "end\n"));
    m_Map.Draw();
    EXPECT_EQ(CELL_EMPTY, GetMapCell(6, 1, LAYER_TYPE));
    EXPECT_EQ(MAP_UNSEEN, GetMapCell(7, 1, LAYER_TYPE));
    EXPECT_FALSE(m_Map.IsMarked(7, 1));
    EXPECT_FALSE(m_Map.IsMarked(7, 2));
    EXPECT_TRUE(HasText(m_Map.Bitmap(), "THE WHOLE REACHABLE PLANET IS SEEN", PLACES_X, TITLE_Y,
                        makecol(255, 255, 255), false));
}

// The game's own planet, explored further and further from the start: the
// marks widen the fit by at most a tile and stay inside the frame.
class LargeFrontierTest : public GameDataSuite<RulesTest>
{
  protected:
    MapOnBitmap m_Map;
};

TEST_F(LargeFrontierTest, OnTheWholePlanetEveryMarkStaysInsideTheFrame)
{
    ASSERT_TRUE(s_pData != NULL);
    g_pDataFile = s_pData;
    g_bInitialised = -1;
    ASSERT_EQ(0, BeginNewGame());
    g_enuGameState = GAME_PLAYING;
    int nWidth, nHeight;
    g_lpCMaze->GetMazeSize(&nWidth, &nHeight);
    int nStartX = g_nDroidX, nStartY = g_nDroidY;
    for (int nReach : {2, 10, 18, 26})
    {
        SCOPED_TRACE(testing::Message() << "explored " << nReach << " cells from the start");
        for (int nRow = std::max(0, nStartY - nReach); nRow <= nStartY + nReach && nRow < nHeight;
             nRow++)
            for (int nCol = std::max(0, nStartX - nReach);
                 nCol <= nStartX + nReach && nCol < nWidth; nCol++)
            {
                g_nDroidX = nCol, g_nDroidY = nRow;
                RememberSight();
            }
        g_nDroidX = nStartX, g_nDroidY = nStartY;
        m_Map.Draw();
        int nMarks = 0;
        for (int y = 0; y < SCREEN_HEIGHT; y++)
            for (int x = 0; x < SCREEN_WIDTH; x++)
                if (getpixel(m_Map.Bitmap(), x, y) == MarkColour() && y < LEGEND_TOP)
                {
                    nMarks++;
                    ASSERT_GE(x, MAP_AREA_LEFT);
                    ASSERT_LE(x, MAP_AREA_RIGHT);
                    ASSERT_GE(y, MAP_AREA_TOP);
                    ASSERT_LE(y, MAP_AREA_BOTTOM);
                }
        EXPECT_GT(nMarks, 0) << "the edge of what was seen is marked";
    }
}

} // namespace
