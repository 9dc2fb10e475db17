// mapview_test.cpp -- the open map as the player sees it, drawn headless on a
// memory bitmap: its layout and the droid's arrow against the directions of
// play, the whole planet inside the frame after a long exploration, and the
// numbers inside their own tiles at every tile size the map takes on the way.
// Every place is measured on the picture, where two drawings differ.
#include "bootlog.h"
#include "common.h"
#include "controls.h"
#include "game.h"
#include "headless.h"
#include "map.h"
#include "mapbuffer.h"
#include "mapview.h"
#include "pad.h"
#include "ruleharness.h"
#include "rules.h"
#include "state.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace
{

// A picture of the whole back buffer, pixel by pixel.
typedef std::vector<int> Picture;

// Where the pixels that changed between two pictures lie.
struct Change
{
    int nPixels = 0;
    double fX = 0, fY = 0; // their centre
    int nLeft = SCREEN_WIDTH, nRight = -1, nTop = SCREEN_HEIGHT, nBottom = -1;
    std::vector<int> colours; // each one's colour in the later picture
};

// The pixels of `after` that differ from `before`; of nColour only, unless -1.
Change Compare(const Picture& before, const Picture& after, int nColour = -1)
{
    Change change;
    for (int y = 0; y < SCREEN_HEIGHT; y++)
        for (int x = 0; x < SCREEN_WIDTH; x++)
        {
            int nNow = after[x + y * SCREEN_WIDTH];
            if (nNow == before[x + y * SCREEN_WIDTH] || (nColour != -1 && nNow != nColour))
                continue;
            change.nPixels++;
            change.fX += x;
            change.fY += y;
            change.nLeft = std::min(change.nLeft, x);
            change.nRight = std::max(change.nRight, x);
            change.nTop = std::min(change.nTop, y);
            change.nBottom = std::max(change.nBottom, y);
            change.colours.push_back(nNow);
        }
    if (change.nPixels)
    {
        change.fX /= change.nPixels;
        change.fY /= change.nPixels;
    }
    return change;
}

// The open map's drawing, over a back buffer of the screen's size.
class MapPictures
{
  public:
    // A frame of play with the map open: the droid looks around, then the
    // map is drawn.
    Picture Draw()
    {
        BITMAP* pMap = m_Map.DrawMap();
        Picture picture(SCREEN_WIDTH * SCREEN_HEIGHT);
        for (int y = 0; y < SCREEN_HEIGHT; y++)
            for (int x = 0; x < SCREEN_WIDTH; x++)
                picture[x + y * SCREEN_WIDTH] = getpixel(pMap, x, y);
        return picture;
    }

  private:
    MapBuffer m_Map;
};

// The droid at (4, 4) facing up and, two cells away in each direction, an item of a
// kind of its own: an object Up, fuel Right, refuel Down, return Left.
const char* const COMPASS_LEVEL = "legend\n. EMPTY\n# WALL 11\no OBJECT 0\nf FUEL\nr REFUEL\n"
                                  "h RETURN\n@ DROID 0\nmap\n"
                                  "#########\n"
                                  "#.......#\n"
                                  "#...o...#\n"
                                  "#.......#\n"
                                  "#.h.@.f.#\n"
                                  "#.......#\n"
                                  "#...r...#\n"
                                  "#.......#\n"
                                  "#########\n"
                                  "end\n";
// The way a player reads the screen, + for right and down.
struct Compass
{
    int nDir;
    int nCol, nRow;    // the item that way
    const char* szWay; // on the screen
    int nSignX, nSignY;
};

// As on the playfield: Up leads to the upper right, Right to the lower right.
const Compass s_Compass[] = {{DIR_UP, 4, 2, "upper right", 1, -1},
                             {DIR_RIGHT, 6, 4, "lower right", 1, 1},
                             {DIR_DOWN, 4, 6, "lower left", -1, 1},
                             {DIR_LEFT, 2, 4, "upper left", -1, -1}};

class MapLayoutTest : public TempDirRulesTest
{
  protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TempDirRulesTest::SetUp());
        ASSERT_TRUE(StartGame(COMPASS_LEVEL));
        Picture all = m_Map.Draw();
        // Each item's tile: what changes when that item alone is gone.
        for (const Compass& way : s_Compass)
        {
            int nType = CellType(way.nCol, way.nRow), nParam = CellParam(way.nCol, way.nRow);
            PutCell(way.nCol, way.nRow, CELL_EMPTY, 0);
            m_Items[way.nDir] = Compare(m_Map.Draw(), all);
            PutCell(way.nCol, way.nRow, nType, nParam);
            ASSERT_GT(m_Items[way.nDir].nPixels, 0) << "the item " << way.szWay << " is drawn";
            m_fDroidX += m_Items[way.nDir].fX / 4;
            m_fDroidY += m_Items[way.nDir].fY / 4;
        }
    }
    MapPictures m_Map;
    Change m_Items[4];                   // the items' tiles, by Direction from the droid
    double m_fDroidX = 0, m_fDroidY = 0; // the droid's tile: the items stand around it
};

TEST_F(MapLayoutTest, EachDirectionLeadsTheWayItDoesOnThePlayfield)
{
    for (const Compass& way : s_Compass)
    {
        double fDX = m_Items[way.nDir].fX - m_fDroidX, fDY = m_Items[way.nDir].fY - m_fDroidY;
        EXPECT_GT(fDX * way.nSignX, 0) << "direction " << way.nDir << " leads " << way.szWay;
        EXPECT_GT(fDY * way.nSignY, 0) << "direction " << way.nDir << " leads " << way.szWay;
        // A step across the grid is twice as wide on the screen as it is high.
        EXPECT_NEAR(2.0, std::fabs(fDX / fDY), 0.25) << "direction " << way.nDir;
    }
}

// Wherever the droid stands, the marks that point at it leave the map's
// title, its count of places and its prompt alone, in the keyboard's, the
// pad's and the touch screen's words: the droid's pale yellow shows in the
// text's rows only as the title "MAP", the same for every place of the droid,
// and the count ends well before the prompt begins.
TEST_F(MapLayoutTest, TheDroidsMarksNeverTouchTheTitleOrThePrompt)
{
    const int TEXT_TOP = 10, TEXT_ROWS = 8, TITLE_LEFT = 12, TITLE_RIGHT = 36;
    const int TOUCH_PROMPT_LEFT = SCREEN_WIDTH - 12 - 29 * 8; // wider than 29 letters
    const int TEXT_GAP = 16;                                  // two letters between texts
    const int nDroid = makecol(255, 255, 127), nCount = makecol(255, 255, 255);
    const int nPrompt = makecol(0, 255, 0);
    g_PadLayout = ChoosePadLayout("Microsoft X-Box 360 pad", 11);
    const struct
    {
        const char* szInput;
        int bPad, bTouch;
    } inputs[] = {{"keyboard", 0, 0}, {"pad", -1, 0}, {"touch", 0, -1}};
    int nStartX = g_nDroidX, nStartY = g_nDroidY;
    for (const auto& input : inputs)
    {
        g_bPadInput = input.bPad;
        g_bTouchInput = input.bTouch;
        std::vector<int> firstTitle;
        for (int nRow = 1; nRow <= 7; nRow++)
            for (int nCol = 1; nCol <= 7; nCol++)
            {
                if (CellType(nCol, nRow) != CELL_EMPTY && CellType(nCol, nRow) != CELL_DROID)
                    continue;
                SCOPED_TRACE(testing::Message()
                             << input.szInput << ", the droid at " << nCol << ", " << nRow);
                g_nDroidX = nCol, g_nDroidY = nRow;
                Picture map = m_Map.Draw();
                std::vector<int> title;
                int nStray = 0, nCountRight = 0, nPromptLeft = SCREEN_WIDTH;
                for (int y = TEXT_TOP; y < TEXT_TOP + TEXT_ROWS; y++)
                    for (int x = 0; x < SCREEN_WIDTH; x++)
                    {
                        int nColour = map[x + y * SCREEN_WIDTH];
                        if (x >= TITLE_LEFT && x < TITLE_RIGHT)
                            title.push_back(nColour);
                        else
                            nStray += nColour == nDroid;
                        if (nColour == nCount)
                            nCountRight = std::max(nCountRight, x);
                        if (nColour == nPrompt)
                            nPromptLeft = std::min(nPromptLeft, x);
                    }
                if (firstTitle.empty())
                    firstTitle = title;
                EXPECT_TRUE(title == firstTitle) << "a mark on the title";
                EXPECT_EQ(0, nStray) << "a mark among the texts";
                EXPECT_LT(nCountRight + TEXT_GAP, nPromptLeft) << "the count runs into the prompt";
                // The prompt stands right-aligned: the touch screen's words,
                // "TAP HERE OR <MAP>: BACK TO PLAY", reach further left.
                EXPECT_EQ(input.bTouch != 0, nPromptLeft < TOUCH_PROMPT_LEFT);
            }
    }
    g_nDroidX = nStartX, g_nDroidY = nStartY;
    g_bPadInput = 0;
    g_bTouchInput = 0;
}

const double MAX_ARROW_DEGREES = 25; // between the arrow and the way to the faced cell

TEST_F(MapLayoutTest, TheDroidsArrowPointsWhereItFaces)
{
    for (const Compass& way : s_Compass)
    {
        g_nDroidDir = way.nDir;
        Picture facing = m_Map.Draw();
        g_nDroidDir = (way.nDir + 2) % 4;
        Picture away = m_Map.Draw();
        // The droid's colour is the one its tile shows; its arrow, in that
        // colour, is what changes when it turns about.
        int nDroid = facing[(int)m_fDroidX + (int)m_fDroidY * SCREEN_WIDTH];
        Change arrow = Compare(away, facing, nDroid);
        ASSERT_GT(arrow.nPixels, 0) << "facing " << way.szWay << ": no arrow";
        double fAX = arrow.fX - m_fDroidX, fAY = arrow.fY - m_fDroidY;
        double fIX = m_Items[way.nDir].fX - m_fDroidX, fIY = m_Items[way.nDir].fY - m_fDroidY;
        // Towards the faced item; the next way round lies some 50 degrees off.
        double fCos = (fAX * fIX + fAY * fIY) / std::hypot(fAX, fAY) / std::hypot(fIX, fIY);
        EXPECT_LT(std::acos(std::min(1.0, fCos)) * 180 / M_PI, MAX_ARROW_DEGREES)
            << "facing " << way.szWay;
    }
}

// The inside of the frame drawn round the map, found on the picture: from
// the middle of each side of the screen, the first run of colour.
struct Inside
{
    int nLeft, nTop, nRight, nBottom;
};

// Where the first run of colour from (x, y) onwards ends; the middle of the
// screen when there is none.
int FrameEdge(const Picture& map, int x, int y, int nStepX, int nStepY)
{
    int nMiddle = nStepX ? SCREEN_WIDTH / 2 : SCREEN_HEIGHT / 2;
    int nFrame = 0;
    for (int i = 0; i < nMiddle; i++, x += nStepX, y += nStepY)
    {
        int nColour = map[x + y * SCREEN_WIDTH];
        if (nFrame && nColour != nFrame)
            return nStepX ? x : y;
        nFrame = nFrame ? nFrame : nColour;
    }
    return nMiddle;
}

Inside FindInside(const Picture& map)
{
    return {FrameEdge(map, 0, SCREEN_HEIGHT / 2, 1, 0), FrameEdge(map, SCREEN_WIDTH / 2, 0, 0, 1),
            FrameEdge(map, SCREEN_WIDTH - 1, SCREEN_HEIGHT / 2, -1, 0),
            FrameEdge(map, SCREEN_WIDTH / 2, SCREEN_HEIGHT - 1, 0, -1)};
}

// The game's own planet, explored further and further from the start.
class LargeMapTest : public GameDataSuite<RulesTest>
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(s_pData != NULL);
        g_pDataFile = s_pData;
        g_bInitialised = -1;
        ASSERT_EQ(0, BeginNewGame());
        g_enuGameState = GAME_PLAYING;
        g_lpCMaze->GetMazeSize(&m_nWidth, &m_nHeight);
    }
    // Looks around from every cell within nReach of the start, the cells of
    // m_Walked, and comes back to the start. Returns the bounds of what was seen.
    Inside Explore(int nReach)
    {
        int nStartX = g_nDroidXOrig, nStartY = g_nDroidYOrig;
        m_Walked = {std::max(0, nStartX - nReach), std::max(0, nStartY - nReach),
                    std::min(m_nWidth - 1, nStartX + nReach),
                    std::min(m_nHeight - 1, nStartY + nReach)};
        ForgetMap();
        for (int nRow = m_Walked.nTop; nRow <= m_Walked.nBottom; nRow++)
            for (int nCol = m_Walked.nLeft; nCol <= m_Walked.nRight; nCol++)
            {
                g_nDroidX = nCol, g_nDroidY = nRow;
                RememberSight();
            }
        g_nDroidX = nStartX, g_nDroidY = nStartY;
        Inside seen = {m_nWidth, m_nHeight, -1, -1};
        for (int nRow = 0; nRow < m_nHeight; nRow++)
            for (int nCol = 0; nCol < m_nWidth; nCol++)
                if (GetMapCell(nCol, nRow, LAYER_TYPE) != MAP_UNSEEN)
                {
                    seen.nLeft = std::min(seen.nLeft, nCol);
                    seen.nRight = std::max(seen.nRight, nCol);
                    seen.nTop = std::min(seen.nTop, nRow);
                    seen.nBottom = std::max(seen.nBottom, nRow);
                }
        return seen;
    }
    // The map once the droid has seen (nCol, nRow) hold nType with nParam
    // from (nFromCol, nFromRow), a place it has explored; the grid keeps its
    // own cell.
    Picture SeenAs(int nCol, int nRow, int nType, int nParam, int nFromCol, int nFromRow)
    {
        int nOldType = CellType(nCol, nRow), nOldParam = CellParam(nCol, nRow);
        int nX = g_nDroidX, nY = g_nDroidY;
        PutCell(nCol, nRow, nType, nParam);
        g_nDroidX = nFromCol, g_nDroidY = nFromRow;
        RememberSight();
        g_nDroidX = nX, g_nDroidY = nY;
        Picture picture = m_Map.Draw();
        PutCell(nCol, nRow, nOldType, nOldParam);
        return picture;
    }
    // The tile of the seen cell (nCol, nRow): what changes on the map when
    // floor there turns into an object, as the droid sees it again from
    // (nFromCol, nFromRow). Both lead on, so the marks of what is not yet
    // seen beside it stay as they are.
    Change TileOf(int nCol, int nRow, int nFromCol, int nFromRow)
    {
        Picture floor = SeenAs(nCol, nRow, CELL_EMPTY, 0, nFromCol, nFromRow);
        return Compare(floor, SeenAs(nCol, nRow, CELL_OBJECT, 0, nFromCol, nFromRow));
    }
    MapPictures m_Map;
    int m_nWidth = 0, m_nHeight = 0;
    Inside m_Walked; // where the droid looked from
};

// The corners of what was seen are the map's outermost tiles: top, right,
// left and bottom on the screen.
TEST_F(LargeMapTest, UpToTheWholePlanetTheMapFitsInsideItsFrame)
{
    for (int nReach : {4, 12, 20, 30, std::max(m_nWidth, m_nHeight)})
    {
        Inside seen = Explore(nReach);
        Inside inside = FindInside(m_Map.Draw());
        // Each corner, and the corner of the walk it was seen from.
        const int nCorners[4][4] = {{seen.nLeft, seen.nTop, m_Walked.nLeft, m_Walked.nTop},
                                    {seen.nRight, seen.nTop, m_Walked.nRight, m_Walked.nTop},
                                    {seen.nLeft, seen.nBottom, m_Walked.nLeft, m_Walked.nBottom},
                                    {seen.nRight, seen.nBottom, m_Walked.nRight, m_Walked.nBottom}};
        std::vector<int> colours;
        for (const auto& corner : nCorners)
        {
            Change tile = TileOf(corner[0], corner[1], corner[2], corner[3]);
            SCOPED_TRACE(testing::Message() << "explored " << nReach << " cells from the start, "
                                            << "corner (" << corner[0] << ", " << corner[1] << ")");
            ASSERT_GT(tile.nPixels, 0) << "the corner is not on the map";
            EXPECT_GE(tile.nLeft, inside.nLeft);
            EXPECT_GE(tile.nTop, inside.nTop);
            EXPECT_LT(tile.nRight, inside.nRight);
            EXPECT_LT(tile.nBottom, inside.nBottom);
            // Plain on black, as every tile: not dimmed under the legend.
            colours.insert(colours.end(), tile.colours.begin(), tile.colours.end());
        }
        for (int nColour : colours)
            ASSERT_EQ(colours[0], nColour) << "explored " << nReach << ": a corner is covered";
    }
}

// --- numbers on the map, at every tile size -------------------------------

// Whether pixel (x, y) lies on the tile whose top-left corner is (xTile,
// yTile): a diamond nHalf high, whose rows i and nHalf - 1 - i reach
// 2 * (i + 1) pixels either side of its middle.
bool OnTile(int x, int y, int xTile, int yTile, int nHalf)
{
    int nRow = y - yTile;
    if (nRow < 0 || nRow >= nHalf)
        return false;
    int nReach = 2 * (std::min(nRow, nHalf - 1 - nRow) + 1);
    return x >= xTile + nHalf - nReach && x < xTile + nHalf + nReach;
}

// The cells that carry a number, with one digit as on the game's planet and
// two as a larger level may give them.
struct NumberedCell
{
    int nType, nNumber;
    const char* szName;
};
const NumberedCell s_Numbered[] = {
    {CELL_CHIP, 5, "chip 5"},          {CELL_TELEPORT_PAD, 3, "pad 3"},
    {CELL_FORCEFIELD, 4, "field 4"},   {CELL_CHIP, 12, "chip 12"},
    {CELL_TELEPORT_PAD, 27, "pad 27"}, {CELL_FORCEFIELD, 18, "field 18"}};

// As the planet is explored in growing squares the tiles shrink step by step
// from the largest to the smallest; at each size a number written on a cell
// among seen neighbours, away from the droid, keeps every one of its pixels
// on that cell's own tile. The number is the black that appears where an
// object on the cell turns into the numbered kind: all of them lead on, so
// the marks of what is not yet seen stay as they are.
TEST_F(LargeMapTest, AtEveryTileSizeEachNumberLiesInsideItsOwnTile)
{
    const int nCol = g_nDroidXOrig + 2, nRow = g_nDroidYOrig + 1; // two steps from the droid
    const int nBlack = makecol(0, 0, 0);
    std::vector<int> sizes;
    for (int nReach = 0; nReach <= std::max(m_nWidth, m_nHeight); nReach++)
    {
        Explore(nReach);
        Change tile = TileOf(nCol, nRow, g_nDroidXOrig, g_nDroidYOrig);
        ASSERT_GT(tile.nPixels, 0) << "explored " << nReach << ": the cell is not on the map";
        int nHalf = (tile.nRight - tile.nLeft + 1) / 2;
        if (!sizes.empty() && nHalf == sizes.back())
            continue;
        ASSERT_TRUE(sizes.empty() || nHalf < sizes.back()) << "explored " << nReach;
        sizes.push_back(nHalf);
        Picture plain = SeenAs(nCol, nRow, CELL_OBJECT, 0, g_nDroidXOrig, g_nDroidYOrig);
        for (const NumberedCell& cell : s_Numbered)
        {
            SCOPED_TRACE(testing::Message() << cell.szName << " on tiles of half-width " << nHalf
                                            << " (explored " << nReach << " cells out)");
            Picture numbered =
                SeenAs(nCol, nRow, cell.nType, cell.nNumber, g_nDroidXOrig, g_nDroidYOrig);
            int nInk = 0, nOutside = 0, xOut = -1, yOut = -1;
            for (int y = 0; y < SCREEN_HEIGHT; y++)
                for (int x = 0; x < SCREEN_WIDTH; x++)
                {
                    int nAt = x + y * SCREEN_WIDTH;
                    if (numbered[nAt] != nBlack || plain[nAt] == nBlack)
                        continue;
                    nInk++;
                    if (OnTile(x, y, tile.nLeft, tile.nTop, nHalf))
                        continue;
                    if (!nOutside++)
                        xOut = x, yOut = y;
                }
            EXPECT_EQ(0, nOutside) << "of " << nInk << " pixels of the number, over a neighbour; "
                                   << "the first at (" << xOut << ", " << yOut << ")";
            if (sizes.size() == 1)
                ASSERT_GT(nInk, 0) << "the largest tiles show the number";
        }
    }
    EXPECT_GT(sizes.size(), 2u) << "the map keeps one tile size as it grows";
}

} // namespace
