// playfield_test.cpp -- the playfield drawn from a small grid over the
// fixture data file, whose solid-colour pictures show where each cell landed,
// how it was lit and which cell covers which.
#include "anim.h"
#include "bootlog.h"
#include "common.h"
#include "game.h"
#include "headless.h"
#include "playfield.h"
#include "settings.h"
#include "state.h"

#include <cstring>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace
{

#define GRID_SIZE 15
#define DROID_CELL 7     // the droid's column and row in the test grid
#define DROID_WINDOW 4   // the droid's window column and row
#define ANIM_STAND_UP 29 // standing droid animations, one per direction
#define ANIM_WALK_UP (ANIM_STAND_UP + ANIM_MOVING_OFFSET)
#define SPRITE_W 80 // fixture cell pictures
#define SPRITE_H 100
#define WIDE_SPRITE_W 120 // a picture wider than the cells' spacing

const char* const FIXTURE_LEVEL = "legend\n. EMPTY\n@ DROID 1\nmap\n...\n.@.\n...\nend\n";

// Data-file objects of the still wall looks 1 to 8.
const int WALL_OBJECTS[] = {157, 158, 160, 161, 162, 163, 164, 165};

class PlayfieldTest : public FixtureDataTest
{
  protected:
    static void SetUpTestSuite()
    {
        LoadSuiteData(FIXTURE_LEVEL);
    }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FixtureDataTest::SetUp());
        g_bInitialised = -1;
        g_lpCMaze = new CMaze(GRID_SIZE, GRID_SIZE);
        Reset();
    }

    // An empty grid with the droid standing in its middle facing up, fresh
    // animations and a black back buffer.
    static void Reset()
    {
        ASSERT_EQ(0, LoadSprites());
        clear_bitmap(g_pBackBuffer);
        for (int nRow = 0; nRow < GRID_SIZE; nRow++)
            for (int nCol = 0; nCol < GRID_SIZE; nCol++)
                PutCell(nCol, nRow, CELL_EMPTY, 0);
        g_nDroidX = g_nDroidY = DROID_CELL;
        g_enuGameState = GAME_PLAYING;
        g_bMenu = 0;
        g_nTimer = 1000;
        SetDroid(DIR_UP, 0);
        SetMove(0.0f, 0.0f, 0.0f);
    }

    void TearDown() override
    {
        delete g_lpCMaze;
        g_lpCMaze = NULL;
        delete g_pAnim;
        g_pAnim = NULL;
        FixtureDataTest::TearDown();
        g_bMoving = 0;
    }

    static void PutCell(int nCol, int nRow, int nType, int nParam)
    {
        g_lpCMaze->SetCell(nCol, nRow, LAYER_TYPE, nType);
        g_lpCMaze->SetCell(nCol, nRow, LAYER_PARAM, nParam);
    }
    // Puts a cell at window column c, row r around the droid.
    static void PutWindowCell(int c, int r, int nType, int nParam)
    {
        PutCell(DROID_CELL + c - DROID_WINDOW, DROID_CELL + r - DROID_WINDOW, nType, nParam);
    }
    // A still wall whose picture is WALL_OBJECTS[nLook - 1].
    static void PutWall(int c, int r, int nLook)
    {
        PutWindowCell(c, r, CELL_WALL, nLook);
    }
    static void SetDroid(int nDir, int bMoving)
    {
        g_nDroidDir = nDir;
        g_bMoving = bMoving;
        PutWindowCell(DROID_WINDOW, DROID_WINDOW, CELL_DROID, nDir);
    }
    static void SetMove(float fX, float fY, float fShade)
    {
        g_fDroidXStep = fX;
        g_fDroidYStep = fY;
        g_fShadeStep = fShade;
    }
    static int Pixel(int x, int y)
    {
        return getpixel(g_pBackBuffer, x, y);
    }
    // The colour a lit draw gives object nObject's picture at light nLight.
    static int LitColour(int nObject, int nLight)
    {
        BITMAP* pOne = create_bitmap(1, 1);
        clear_bitmap(pOne);
        set_trans_blender(0, 0, 0, 0);
        draw_lit_rle_sprite(pOne, (RLE_SPRITE*)g_pDataFile[nObject].dat, 0, 0, nLight);
        int nColour = getpixel(pOne, 0, 0);
        destroy_bitmap(pOne);
        return nColour;
    }
    // The top-left corner of a picture of nColour stands exactly at (x, y);
    // outside the back buffer getpixel reads -1.
    static void ExpectCornerAt(int x, int y, int nColour, const std::string& szWhat)
    {
        EXPECT_EQ(nColour, Pixel(x, y)) << szWhat << " at (" << x << ", " << y << ")";
        EXPECT_NE(nColour, Pixel(x - 1, y)) << szWhat << " left of (" << x << ", " << y << ")";
        EXPECT_NE(nColour, Pixel(x, y - 1)) << szWhat << " above (" << x << ", " << y << ")";
    }
};

struct Spot
{
    int c, r; // window cell
    int x, y; // top-left corner on the screen
};

// The window's corners, and cells just outside it on each side.
const Spot s_Corners[] = {{1, 1, 280, 40}, {7, 1, 520, 160}, {1, 7, 40, 160}, {7, 7, 280, 280}};
const Spot s_Beyond[] = {{4, 0, 440, 80}, {8, 4, 440, 240}, {4, 8, 120, 240}, {0, 4, 120, 80}};

TEST_F(PlayfieldTest, StandingDrawsTheSevenBySevenWindowAroundTheDroid)
{
    for (int nDir = DIR_UP; nDir <= DIR_LEFT; nDir++)
    {
        clear_bitmap(g_pBackBuffer);
        SetDroid(nDir, 0);
        for (int i = 0; i < 4; i++)
        {
            PutWall(s_Corners[i].c, s_Corners[i].r, i + 1);
            PutWall(s_Beyond[i].c, s_Beyond[i].r, i + 5);
        }
        EXPECT_EQ(0, Compile());
        std::string szDir = "facing " + std::to_string(nDir);
        for (int i = 0; i < 4; i++)
        {
            ExpectCornerAt(s_Corners[i].x, s_Corners[i].y, FixtureColour(WALL_OBJECTS[i]),
                           szDir + " corner " + std::to_string(i));
            EXPECT_EQ(0, Pixel(s_Beyond[i].x, s_Beyond[i].y)) << szDir << " beyond " << i;
        }
        ExpectCornerAt(280, 160, FixtureColour(g_pAnim->GetFrame(ANIM_STAND_UP + nDir)),
                       szDir + " droid");
    }
}

TEST_F(PlayfieldTest, NothingIsDrawnOutsideTheGrid)
{
    g_nDroidX = g_nDroidY = 0; // the window reaches four cells past the grid's corner
    PutCell(0, 0, CELL_DROID, DIR_UP);
    PutCell(2, 0, CELL_WALL, 1);
    EXPECT_EQ(0, Compile());
    int nDrawn = 0;
    for (int y = 0; y < SCREEN_HEIGHT; y++)
        for (int x = 0; x < SCREEN_WIDTH; x++)
            nDrawn += Pixel(x, y) != 0;
    EXPECT_EQ(2 * SPRITE_W * SPRITE_H, nDrawn); // only the droid and the wall
    ExpectCornerAt(360, 200, FixtureColour(WALL_OBJECTS[0]), "wall");
}

struct MoveCase
{
    int nDir;
    int nIncoming;    // index in s_Beyond of the cell that fades in
    int nOutC, nOutR; // a cell of the edge that fades out
};

const MoveCase s_Moves[] = {
    {DIR_UP, 0, 4, 7}, {DIR_RIGHT, 1, 1, 4}, {DIR_DOWN, 2, 4, 1}, {DIR_LEFT, 3, 7, 5}};

TEST_F(PlayfieldTest, MovingWidensTheWindowAndFadesItsEdges)
{
    const float fShade = 100.7f; // the edges at lights 155 and 100
    for (const MoveCase& mc : s_Moves)
    {
        Reset();
        SetDroid(mc.nDir, -1);
        SetMove(0.0f, 0.0f, fShade);
        for (int i = 0; i < 4; i++)
            PutWall(s_Beyond[i].c, s_Beyond[i].r, i + 1);
        PutWall(mc.nOutC, mc.nOutR, 5);
        PutWall(4, 2, 6); // inside, on no edge
        EXPECT_EQ(0, Compile());
        std::string szDir = "moving " + std::to_string(mc.nDir);
        for (int i = 0; i < 4; i++)
        {
            int nExpected = i == mc.nIncoming ? LitColour(WALL_OBJECTS[i], 155) : 0;
            EXPECT_EQ(nExpected, Pixel(s_Beyond[i].x, s_Beyond[i].y)) << szDir << " beyond " << i;
        }
        int nOutX = 280 + 40 * (mc.nOutC - mc.nOutR), nOutY = 20 * (mc.nOutC + mc.nOutR);
        EXPECT_EQ(LitColour(WALL_OBJECTS[4], 100), Pixel(nOutX, nOutY)) << szDir << " outgoing";
        EXPECT_EQ(FixtureColour(WALL_OBJECTS[5]), Pixel(360, 120)) << szDir << " inside";
        ExpectCornerAt(280, 160, FixtureColour(g_pAnim->GetFrame(ANIM_WALK_UP + mc.nDir)),
                       szDir + " droid");
    }
}

struct ShadeCase
{
    float fShade;
    int nIncoming, nOutgoing; // light levels of the two edges
};

// Truncation toward zero and clamping, at values where a lit draw shows the
// difference: light levels change the picture only every eight steps.
const ShadeCase s_Shades[] = {
    {0.0f, 255, 0},     {6.9f, 249, 6},   {8.5f, 247, 8},
    {100.7f, 155, 100}, {256.0f, 0, 255}, {300.0f, 0, 255},
};

TEST_F(PlayfieldTest, EdgeLightsAreTruncatedAndClamped)
{
    SetDroid(DIR_DOWN, -1);
    PutWall(4, 8, 1); // incoming row 8
    PutWall(4, 1, 2); // outgoing row 1
    for (const ShadeCase& sc : s_Shades)
    {
        clear_bitmap(g_pBackBuffer);
        SetMove(0.0f, 0.0f, sc.fShade);
        Compile();
        EXPECT_EQ(LitColour(WALL_OBJECTS[0], sc.nIncoming), Pixel(120, 240))
            << "shade " << sc.fShade;
        EXPECT_EQ(LitColour(WALL_OBJECTS[1], sc.nOutgoing), Pixel(400, 100))
            << "shade " << sc.fShade;
    }
}

struct SlideCase
{
    int nDir;
    float fX, fY;
    int c, r; // the cell watched
    int x, y; // its top-left corner
};

const SlideCase s_Slides[] = {
    {DIR_RIGHT, -20.0f, -10.0f, 1, 1, 260, 30},
    {DIR_LEFT, 12.6f, 6.3f, 7, 7, 292, 286},
    {DIR_UP, -41.5f, 0.7f, 1, 7, -1, 160}, // truncated toward zero, not down
    {DIR_DOWN, 1.9f, -40.9f, 1, 1, 281, 0},
};

TEST_F(PlayfieldTest, TheWorldSlidesAndTheDroidStays)
{
    for (const SlideCase& sc : s_Slides)
    {
        Reset();
        SetDroid(sc.nDir, -1);
        SetMove(sc.fX, sc.fY, 0.0f);
        PutWall(sc.c, sc.r, 1);
        Compile();
        std::string szCase = "moving " + std::to_string(sc.nDir);
        int nColour = FixtureColour(WALL_OBJECTS[0]);
        // The right and bottom edges pin the position even when the top-left is off screen.
        int nRight = sc.x + SPRITE_W - 1, nBottom = sc.y + SPRITE_H - 1;
        EXPECT_EQ(nColour, Pixel(nRight, nBottom)) << szCase;
        EXPECT_NE(nColour, Pixel(nRight + 1, nBottom)) << szCase;
        EXPECT_NE(nColour, Pixel(nRight, nBottom + 1)) << szCase;
        if (sc.x >= 0 && sc.y >= 0)
            ExpectCornerAt(sc.x, sc.y, nColour, szCase);
        ExpectCornerAt(280, 160, FixtureColour(g_pAnim->GetFrame(ANIM_WALK_UP + sc.nDir)),
                       szCase + " droid");
    }
}

TEST_F(PlayfieldTest, AWalkingDroidShowsItsWalkingAnimation)
{
    const int nWalkRightSecond = 24, nStandRight = 23;
    SetDroid(DIR_RIGHT, -1);
    SetMove(-20.0f, -10.0f, 128.0f);
    g_nTimer = 1000;
    Compile(); // stamps the animations
    g_nTimer = 1015;
    Compile();
    ExpectCornerAt(280, 160, FixtureColour(nWalkRightSecond), "walking");
    SetDroid(DIR_RIGHT, 0);
    SetMove(0.0f, 0.0f, 0.0f);
    Compile();
    ExpectCornerAt(280, 160, FixtureColour(nStandRight), "standing");
}

struct OrderCase
{
    int nDir;
    int bLaterColumnOnTop; // column by column: the cell to the right is drawn last
};

const OrderCase s_Orders[] = {{DIR_UP, 1}, {DIR_DOWN, 1}, {DIR_RIGHT, 0}, {DIR_LEFT, 0}};

// Only cells one column right and one row up of each other are drawn in a
// different order by the two orders; they overlap only with a picture wider
// than 80 pixels, so one wall gets a wider picture.
TEST_F(PlayfieldTest, PaintersOrderFollowsTheFacing)
{
    BITMAP* pWide = create_bitmap(WIDE_SPRITE_W, SPRITE_H);
    clear_to_color(pWide, FixtureColour(WALL_OBJECTS[0]));
    RLE_SPRITE* pWideRle = get_rle_sprite(pWide);
    void* pNarrow = g_pDataFile[WALL_OBJECTS[0]].dat;
    g_pDataFile[WALL_OBJECTS[0]].dat = pWideRle;
    for (const OrderCase& oc : s_Orders)
    {
        clear_bitmap(g_pBackBuffer);
        SetDroid(oc.nDir, 0);
        PutWall(2, 3, 1); // at (240, 100), 120 wide
        PutWall(3, 2, 2); // at (320, 100)
        Compile();
        int nOnTop = oc.bLaterColumnOnTop ? WALL_OBJECTS[1] : WALL_OBJECTS[0];
        EXPECT_EQ(FixtureColour(nOnTop), Pixel(330, 150)) << "facing " << oc.nDir;
    }
    g_pDataFile[WALL_OBJECTS[0]].dat = pNarrow;
    destroy_rle_sprite(pWideRle);
    destroy_bitmap(pWide);
}

// The window of a frame, by facing and movement.
struct WindowCase
{
    int nDir;
    int bMoving;
    int nFirstCol, nLastCol, nFirstRow, nLastRow;
};

const WindowCase s_Windows[] = {
    {DIR_UP, 0, 1, 7, 1, 7},    {DIR_RIGHT, 0, 1, 7, 1, 7}, {DIR_DOWN, 0, 1, 7, 1, 7},
    {DIR_LEFT, 0, 1, 7, 1, 7},  {DIR_UP, -1, 1, 7, 0, 7},   {DIR_RIGHT, -1, 1, 8, 1, 7},
    {DIR_DOWN, -1, 1, 7, 1, 8}, {DIR_LEFT, -1, 0, 7, 1, 7},
};

// Painter's order: facing right or left, row by row; facing up or down,
// column by column; each from low index to high.
std::vector<std::pair<int, int>> PaintersOrder(const WindowCase& wc)
{
    std::vector<std::pair<int, int>> cells;
    if (wc.nDir == DIR_RIGHT || wc.nDir == DIR_LEFT)
    {
        for (int r = wc.nFirstRow; r <= wc.nLastRow; r++)
            for (int c = wc.nFirstCol; c <= wc.nLastCol; c++)
                cells.push_back({c, r});
    }
    else
    {
        for (int c = wc.nFirstCol; c <= wc.nLastCol; c++)
            for (int r = wc.nFirstRow; r <= wc.nLastRow; r++)
                cells.push_back({c, r});
    }
    return cells;
}

// Two walls get pictures so big that, wherever in the window they stand,
// both cover one probe point: the one drawn later shows there. Each cell of
// the order must be drawn, and drawn after the cell before it.
TEST_F(PlayfieldTest, EveryCellOfTheWindowIsVisitedInPaintersOrder)
{
    const int nProbeX = 600, nProbeY = 320; // the far corner of the window's top-left corners
    const int nBigW = 660, nBigH = 340;
    const float fShade = 100.7f; // edges lit 155 and 100: still told apart by colour
    std::vector<RLE_SPRITE*> bigs;
    void* pNarrow[2];
    for (int i = 0; i < 2; i++)
    {
        BITMAP* pBig = create_bitmap(nBigW, nBigH);
        clear_to_color(pBig, FixtureColour(WALL_OBJECTS[i]));
        bigs.push_back(get_rle_sprite(pBig));
        destroy_bitmap(pBig);
        pNarrow[i] = g_pDataFile[WALL_OBJECTS[i]].dat;
        g_pDataFile[WALL_OBJECTS[i]].dat = bigs[i];
    }
    // The colours wall i shows at the probe, unlit or on a fading edge.
    auto shows = [&](int i)
    {
        int nColour = Pixel(nProbeX, nProbeY);
        return nColour == FixtureColour(WALL_OBJECTS[i]) ||
               nColour == LitColour(WALL_OBJECTS[i], 155) ||
               nColour == LitColour(WALL_OBJECTS[i], 100);
    };
    PutWindowCell(DROID_WINDOW, DROID_WINDOW, CELL_EMPTY, 0);
    for (const WindowCase& wc : s_Windows)
    {
        g_nDroidDir = wc.nDir;
        g_bMoving = wc.bMoving;
        SetMove(0.0f, 0.0f, wc.bMoving ? fShade : 0.0f);
        std::vector<std::pair<int, int>> order = PaintersOrder(wc);
        for (size_t i = 0; i + 1 < order.size(); i++)
        {
            auto a = order[i], b = order[i + 1];
            PutWall(a.first, a.second, 1);
            clear_bitmap(g_pBackBuffer);
            Compile();
            bool bFirstDrawn = shows(0);
            PutWall(b.first, b.second, 2);
            clear_bitmap(g_pBackBuffer);
            Compile();
            bool bSecondOver = shows(1);
            PutWindowCell(a.first, a.second, CELL_EMPTY, 0);
            PutWindowCell(b.first, b.second, CELL_EMPTY, 0);
            if (bFirstDrawn && bSecondOver)
                continue;
            ADD_FAILURE() << "facing " << wc.nDir << (wc.bMoving ? ", moving" : ", standing")
                          << ": (" << b.first << ", " << b.second << ") is not drawn right after ("
                          << a.first << ", " << a.second << ")";
            break;
        }
    }
    for (int i = 0; i < 2; i++)
    {
        g_pDataFile[WALL_OBJECTS[i]].dat = pNarrow[i];
        destroy_rle_sprite(bigs[i]);
    }
}

TEST_F(PlayfieldTest, CellsWithoutAnAnimationDrawNothing)
{
    SetDroid(DIR_UP, -1);
    PutWindowCell(2, 2, CELL_DROID, 9); // would borrow a wall's look if offset blindly
    PutWindowCell(6, 2, 11, 0);
    PutWindowCell(2, 6, CELL_OBJECT, 7);
    Compile();
    EXPECT_EQ(0, Pixel(280, 80));
    EXPECT_EQ(0, Pixel(440, 160));
    EXPECT_EQ(0, Pixel(120, 160));
}

struct AdvanceCase
{
    int nState;
    int bMenu;
    int bAdvances;
};

const AdvanceCase s_Advances[] = {
    {GAME_PLAYING, 0, 1}, {GAME_PLAYING, -1, 0}, {GAME_OVER, 0, 0}, {GAME_WON, 0, 0}};

TEST_F(PlayfieldTest, AnimationsAdvanceOnlyInPlayWithTheMenuClosed)
{
    const int nWallLook0 = 0; // 115, 118, 116, 117 every 20 ticks
    for (const AdvanceCase& ac : s_Advances)
    {
        Reset();
        PutWall(4, 2, 0);
        g_enuGameState = ac.nState;
        g_bMenu = ac.bMenu;
        for (int nTime = 1000; nTime <= 1100; nTime += 50)
        {
            g_nTimer = nTime;
            clear_bitmap(g_pBackBuffer);
            Compile();
        }
        int nFrame = ac.bAdvances ? 116 : 115; // two changes after the stamp
        EXPECT_EQ(nFrame, g_pAnim->GetFrame(nWallLook0)) << "state " << ac.nState;
        EXPECT_EQ(FixtureColour(nFrame), Pixel(360, 120)) << "state " << ac.nState;
    }
}

// Unlit cells are drawn with the plain RLE draw: for every picture of the
// game it must give exactly the pixels of a lit draw at light 0.
// A wall in the window cell below the droid is drawn after it and covers
// the lower half of its picture: the droid shows through there, faintly,
// with a bright outline along its covered edge; nothing changes where no
// cell covers it.
TEST_F(PlayfieldTest, TheDroidShowsThroughWhatCoversIt)
{
    const int nDroid = 25; // the fixture picture of the droid standing up
    const int nWall = FixtureColour(WALL_OBJECTS[0]);
    const int nOutline = makecol(150, 245, 255);
    PutWall(4, 5, 1); // at (240, 180): covers x 280..319, y 180..259 of the droid
    Compile();
    EXPECT_EQ(FixtureColour(nDroid), Pixel(280, 170)); // above the wall: the droid
    EXPECT_EQ(FixtureColour(nDroid), Pixel(340, 200)); // beside the wall: the droid
    EXPECT_EQ(nOutline, Pixel(280, 200));              // its left edge, covered
    EXPECT_NE(nOutline, Pixel(300, 200));              // inside: no outline
    EXPECT_NE(nWall, Pixel(300, 200));                 // the droid shows through
    EXPECT_NE(FixtureColour(nDroid), Pixel(300, 200)); // but the wall is in front
    EXPECT_EQ(nWall, Pixel(250, 200));                 // the wall beside the droid
    clear_bitmap(g_pBackBuffer);
    PutWindowCell(4, 5, CELL_EMPTY, 0);
    Compile();
    EXPECT_EQ(FixtureColour(nDroid), Pixel(280, 200)); // uncovered: no outline
}

// Pixels of the floor diamond's outline of window cell (1, 1), whose picture
// would stand at (280, 40): its top, its left corner and its bottom; and of
// window cell (7, 1) at (520, 160): its right corner, beside no other cell
// of the window.
const int FIRST_CELL_OUTLINE[][2] = {{318, 100}, {321, 100}, {280, 119}, {280, 120}, {320, 139}};
const int CORNER_CELL_RIGHT[2] = {599, 239};

class FloorGridTest : public PlayfieldTest
{
  protected:
    void TearDown() override
    {
        g_bFloorGrid = 0;
        PlayfieldTest::TearDown();
    }
    static void Draw(int bGrid)
    {
        g_bFloorGrid = bGrid;
        clear_bitmap(g_pBackBuffer);
        Compile();
    }
};

TEST_F(FloorGridTest, OutlinesFloorCellsFaintlyOnlyWhenTurnedOn)
{
    Draw(0);
    for (const auto& p : FIRST_CELL_OUTLINE)
        EXPECT_EQ(0, Pixel(p[0], p[1])) << "off: the floor is black, as it always was";
    Draw(-1);
    int nGrid = Pixel(FIRST_CELL_OUTLINE[0][0], FIRST_CELL_OUTLINE[0][1]);
    EXPECT_NE(0, nGrid);
    EXPECT_LT(getr(nGrid) + getg(nGrid) + getb(nGrid), 3 * 64) << "faint";
    for (const auto& p : FIRST_CELL_OUTLINE)
        EXPECT_EQ(nGrid, Pixel(p[0], p[1])) << p[0] << ", " << p[1];
    EXPECT_EQ(0, Pixel(320, 120)) << "inside the cell: the black floor";
    EXPECT_EQ(0, Pixel(317, 100)) << "a line two pixels across a row";
    EXPECT_EQ(nGrid, Pixel(CORNER_CELL_RIGHT[0], CORNER_CELL_RIGHT[1]));

    // A cell that is not floor and draws nothing keeps the black.
    PutWindowCell(7, 1, 11, 0);
    Draw(-1);
    EXPECT_EQ(0, Pixel(CORNER_CELL_RIGHT[0], CORNER_CELL_RIGHT[1]));
    // Under an item the floor is outlined, seen where the item leaves it.
    PutWindowCell(7, 1, CELL_OBJECT, 7); // an object without a picture
    Draw(-1);
    EXPECT_EQ(nGrid, Pixel(CORNER_CELL_RIGHT[0], CORNER_CELL_RIGHT[1]));
}

TEST_F(FloorGridTest, LiesUnderTheDroidAndEverythingElse)
{
    PutWall(4, 2, 1); // at (360, 120), beside no other picture
    Draw(-1);
    const int nDroid = FixtureColour(25); // the picture of the droid standing up
    const int nWall = FixtureColour(WALL_OBJECTS[0]);
    // The droid's picture, over its own floor and its neighbours', is whole.
    for (int y = 160; y < 160 + SPRITE_H; y++)
        for (int x = 280; x < 280 + SPRITE_W; x++)
            ASSERT_EQ(nDroid, Pixel(x, y)) << x << ", " << y;
    // So is the wall's, over the outlines of the floor around it.
    for (int y = 120; y < 120 + SPRITE_H; y++)
        for (int x = 360; x < 360 + SPRITE_W; x++)
            ASSERT_EQ(nWall, Pixel(x, y)) << x << ", " << y;
}

TEST_F(FloorGridTest, SlidesWithTheWorldAndFadesWithItsEdges)
{
    SetDroid(DIR_RIGHT, -1);
    SetMove(-20.0f, -10.0f, 128.0f);
    Draw(-1);
    // Window cell (1, 1) slid by (-20, -10); column 1 fades out, half lit.
    int nHalfLit = Pixel(FIRST_CELL_OUTLINE[0][0] - 20, FIRST_CELL_OUTLINE[0][1] - 10);
    EXPECT_EQ(0, Pixel(FIRST_CELL_OUTLINE[0][0], FIRST_CELL_OUTLINE[0][1]));
    EXPECT_NE(0, nHalfLit);
    // Column 2 keeps the grid's colour: window cell (2, 1), to the lower right.
    int nFull = Pixel(FIRST_CELL_OUTLINE[0][0] - 20 + 40, FIRST_CELL_OUTLINE[0][1] - 10 + 20);
    EXPECT_GT(getb(nFull), getb(nHalfLit)) << "the outgoing edge is dimmer";
}

// The outline lies on every pixel of the droid's edge that the wall covers,
// and nowhere else: not where the wall's edge crosses the droid, not on the
// droid's edges in the open.
TEST_F(PlayfieldTest, TheOutlineRunsAllAlongTheCoveredEdge)
{
    const int nDroid = FixtureColour(25); // the fixture picture of the droid standing up
    const int nOutline = makecol(150, 245, 255);
    Compile();
    std::vector<int> uncovered(SCREEN_WIDTH * SCREEN_HEIGHT);
    int nLeft = SCREEN_WIDTH, nRight = -1, nTop = SCREEN_HEIGHT, nBottom = -1;
    for (int y = 0; y < SCREEN_HEIGHT; y++)
        for (int x = 0; x < SCREEN_WIDTH; x++)
            if ((uncovered[x + y * SCREEN_WIDTH] = Pixel(x, y)) == nDroid)
            {
                nLeft = std::min(nLeft, x), nRight = std::max(nRight, x);
                nTop = std::min(nTop, y), nBottom = std::max(nBottom, y);
            }
    ASSERT_LE(nLeft, nRight) << "the droid is drawn";
    clear_bitmap(g_pBackBuffer);
    PutWall(4, 5, 1); // covers the lower left of the droid
    Compile();
    int nEdge = 0, nMissing = 0, nStray = 0;
    std::pair<int, int> missing, stray; // the first of each
    for (int y = 0; y < SCREEN_HEIGHT; y++)
        for (int x = 0; x < SCREEN_WIDTH; x++)
        {
            bool bDroid = uncovered[x + y * SCREEN_WIDTH] == nDroid;
            bool bOnEdge = bDroid && (x == nLeft || x == nRight || y == nTop || y == nBottom);
            bool bCoveredEdge = bOnEdge && Pixel(x, y) != nDroid;
            nEdge += bCoveredEdge;
            if (bCoveredEdge && Pixel(x, y) != nOutline && !nMissing++)
                missing = {x, y};
            if (!bCoveredEdge && Pixel(x, y) == nOutline && !nStray++)
                stray = {x, y};
        }
    EXPECT_GT(nEdge, 0) << "the wall covers part of the droid's edge";
    EXPECT_EQ(0, nMissing) << "no outline at (" << missing.first << ", " << missing.second << ")";
    EXPECT_EQ(0, nStray) << "an outline at (" << stray.first << ", " << stray.second << ")";
}

TEST(LitDraw, LightZeroGivesThePixelsOfAPlainDraw)
{
    DATAFILE* pGame = LoadGameData();
    ASSERT_TRUE(pGame != NULL);
    BITMAP* pLit = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    BITMAP* pPlain = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    int nCompared = 0;
    for (int n = 0; n < DAT_OBJECT_COUNT; n++)
    {
        if (GetDataKind(n) != KIND_RLE)
            continue;
        for (BITMAP* pBmp : {pLit, pPlain})
            for (int y = 0; y < SCREEN_HEIGHT; y++) // a busy background shows see-through pixels
                hline(pBmp, 0, y, SCREEN_WIDTH - 1, FixtureColour(y));
        set_trans_blender(0, 0, 0, 0);
        draw_lit_rle_sprite(pLit, (RLE_SPRITE*)pGame[n].dat, 7, 3, 0);
        draw_rle_sprite(pPlain, (RLE_SPRITE*)pGame[n].dat, 7, 3);
        int nDiffer = 0;
        for (int y = 0; y < SCREEN_HEIGHT; y++)
            nDiffer += memcmp(pLit->line[y], pPlain->line[y], SCREEN_WIDTH * 2) != 0;
        EXPECT_EQ(0, nDiffer) << "object " << n;
        nCompared++;
    }
    EXPECT_GT(nCompared, 100);
    destroy_bitmap(pLit);
    destroy_bitmap(pPlain);
    unload_datafile(pGame);
}

} // namespace
