// bouncy_test.cpp -- bouncy text and cursors: where glyphs go, how slots and
// lines are numbered, the springs' snap bands and limits, the kick, and what
// is drawn, over the fixture data file's solid-colour glyphs.
#include "bouncy.h"
#include "common.h"
#include "datafile.h"
#include "headless.h"
#include "state.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace
{

#define CENTRE_X 320
#define CENTRE_Y 240
#define CURSOR_LIFT 15   // cursors are drawn this far above their point
#define CURSOR_SIZE 40   // the test's cursor picture
#define CURSOR_CYCLE 179 // cursor angles 0, 2, ... 356

const char* const FIXTURE_LEVEL = "legend\n. EMPTY\n@ DROID 1\nmap\n.@.\nend\n";

class BouncyTest : public FixtureDataTest
{
  protected:
    static void SetUpTestSuite()
    {
        LoadSuiteData(FIXTURE_LEVEL);
    }
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FixtureDataTest::SetUp());
        clear_bitmap(g_pBackBuffer);
        g_bRotate = -1;
        ResetBouncyText();
    }
    void TearDown() override
    {
        FixtureDataTest::TearDown();
        g_bRotate = -1;
    }

    static std::vector<int> GoalsX(int nFirst, int nEnd)
    {
        return std::vector<int>(g_nGotoX + nFirst, g_nGotoX + nEnd);
    }
    // Every cursor aims at one of the points (pX[i], pY[i]) of slots nFirst..nEnd-1.
    static void ExpectCursorsAimAt(const int* pX, const int* pY, int nFirst, int nEnd)
    {
        std::set<std::pair<int, int>> points;
        for (int i = nFirst; i < nEnd; i++)
            points.insert({pX[i], pY[i]});
        for (int k = 0; k < CURSOR_COUNT; k++)
            EXPECT_TRUE(points.count({g_nCursorGotoX[k], g_nCursorGotoY[k]})) << "cursor " << k;
    }
    // Puts cursors where the test can see each one alone, arrived, at rest.
    static void SpreadCursors()
    {
        for (int k = 0; k < CURSOR_COUNT; k++)
        {
            g_nCursorCurX[k] = g_nCursorGotoX[k] = 60 + 120 * (k % 5);
            g_nCursorCurY[k] = g_nCursorGotoY[k] = 80 + 110 * (k / 5);
            g_nCursorStepX[k] = g_nCursorStepY[k] = 0;
        }
    }
    // The cursor drawn at the centre of a bitmap twice its size.
    static BITMAP* DrawCursorAlone(int nAngle)
    {
        BITMAP* pAlone = create_bitmap(2 * CURSOR_SIZE, 2 * CURSOR_SIZE);
        clear_bitmap(pAlone);
        BITMAP* pCursor = (BITMAP*)g_pDataFile[DAT_CURSOR].dat;
        rotate_sprite(pAlone, pCursor, CURSOR_SIZE / 2, CURSOR_SIZE / 2, itofix(nAngle));
        return pAlone;
    }
    // Whether the back buffer around cursor k shows exactly pAlone.
    static bool CursorDrawnAs(int k, BITMAP* pAlone)
    {
        int x = g_nCursorCurX[k] - CURSOR_SIZE / 2;
        int y = g_nCursorCurY[k] - CURSOR_LIFT - CURSOR_SIZE / 2;
        for (int dy = 0; dy < pAlone->h; dy++)
            if (memcmp(pAlone->line[dy], (short*)g_pBackBuffer->line[y + dy] + x, pAlone->w * 2))
                return false;
        return true;
    }
};

struct PlaceCase
{
    const char* szText;
    int nX;
    int nAlign;
    std::vector<int> goalsX;
};

const PlaceCase s_Places[] = {
    {"HOW TO PLAY", 320, ALIGN_CENTRE, {8, 68, 128, 233, 293, 393, 453, 513, 573}},
    {"QUIT", 320, ALIGN_CENTRE, {205, 265, 325, 375}}, // "I" advances 50
    {" A ", 320, ALIGN_CENTRE, {290}},                 // spaces widen, take no slot
    {"MW", 320, ALIGN_CENTRE, {255, 320}},
    {"AB", 100, ALIGN_LEFT, {100, 160}},
    {"AB", 100, ALIGN_RIGHT, {-20, 40}},
    {"AB", 100, 7, {40, 100}},                 // any other alignment centres
    {"ABC", 101, ALIGN_CENTRE, {11, 71, 131}}, // width 180, pen 101 - 90
    {"A-b", 320, ALIGN_CENTRE, {250}},         // no glyph: a space's gap, no slot
};

TEST_F(BouncyTest, GlyphsGoToTheirCellsOfTheLine)
{
    for (const PlaceCase& pc : s_Places)
    {
        ResetBouncyText();
        EXPECT_EQ(0, PlaceBouncyText(pc.szText, pc.nX, 100, pc.nAlign));
        EXPECT_EQ(pc.goalsX, GoalsX(0, g_nEndHere)) << "\"" << pc.szText << "\"";
    }
}

TEST_F(BouncyTest, AGlyphStartsAtTheCentreSpinningTowardItsGoal)
{
    struct StartCase
    {
        const char* szText;
        int nY;
        int nObject, nStepX, nStepY;
    };
    const StartCase cases[] = {
        {"K", 100, 70, -10, -10}, // x 290, above the centre
        {"7", 400, 57, -10, 10},
        {"0", 240, DAT_GLYPH_DIGIT, -10, -10}, // on the centre counts as not below it
        {"  Z", 300, DAT_GLYPH_LETTER + 25, 10, 10},
    };
    for (const StartCase& sc : cases)
    {
        ResetBouncyText();
        PlaceBouncyText(sc.szText, CENTRE_X, sc.nY, ALIGN_CENTRE);
        ASSERT_EQ(1, g_nEndHere) << sc.szText;
        EXPECT_EQ(sc.nObject, g_nTextSprites[0]) << sc.szText;
        EXPECT_EQ(CENTRE_X, g_nCurX[0]);
        EXPECT_EQ(CENTRE_Y, g_nCurY[0]);
        EXPECT_EQ(360, g_nCurRotate[0]);
        EXPECT_EQ(sc.nY, g_nGotoY[0]);
        EXPECT_EQ(0, g_nGotoRotate[0]);
        EXPECT_EQ(sc.nStepX, g_nStepX[0]) << sc.szText;
        EXPECT_EQ(sc.nStepY, g_nStepY[0]) << sc.szText;
        EXPECT_EQ(-45, g_nStepRotate[0]);
    }
}

TEST_F(BouncyTest, LinesNumberTheirSlotsOnFromTheLastLine)
{
    g_nExamineTimer = 500;
    PlaceBouncyText("AB", 320, 100, ALIGN_CENTRE);
    PlaceBouncyText("C DE", 320, 200, ALIGN_CENTRE);
    EXPECT_EQ(2, g_nStartHere);
    EXPECT_EQ(5, g_nEndHere);
    EXPECT_EQ(2, g_nCursors);
    EXPECT_EQ(0, g_oCursors[0].nFirst);
    EXPECT_EQ(2, g_oCursors[0].nEnd);
    EXPECT_EQ(2, g_oCursors[1].nFirst);
    EXPECT_EQ(5, g_oCursors[1].nEnd);
    EXPECT_EQ(200, g_nGotoY[2]);

    ResetBouncyText();
    EXPECT_EQ(0, g_nStartHere);
    EXPECT_EQ(0, g_nEndHere);
    EXPECT_EQ(0, g_nCursors);
    EXPECT_EQ(0, g_nExamineTimer);
    EXPECT_EQ(200, g_nGotoY[2]); // slots keep their contents
    EXPECT_EQ(5, g_oCursors[1].nEnd);
}

TEST_F(BouncyTest, SlotsStopAt999AndLinesAfterTheHundredthAreNotRecorded)
{
    std::string szLong(997, 'A');
    PlaceBouncyText(szLong.c_str(), 320, 100, ALIGN_LEFT);
    PlaceBouncyText("BCD", 320, 200, ALIGN_LEFT); // only "B" and "C" fit
    EXPECT_EQ(997, g_nStartHere);
    EXPECT_EQ(999, g_nEndHere);
    EXPECT_EQ(DAT_GLYPH_LETTER + 2, g_nTextSprites[998]);
    EXPECT_EQ(999, g_oCursors[1].nEnd);
    ExpectCursorsAimAt(g_nGotoX, g_nGotoY, 997, 999);

    PlaceBouncyText("EF", 320, 300, ALIGN_LEFT); // nothing left: no glyph, cursors stay
    EXPECT_EQ(999, g_nStartHere);
    EXPECT_EQ(999, g_nEndHere);
    ExpectCursorsAimAt(g_nGotoX, g_nGotoY, 997, 999);

    ResetBouncyText();
    for (int n = 0; n < TEXT_LINES + 5; n++)
        PlaceBouncyText("A", 320, n, ALIGN_LEFT);
    EXPECT_EQ(TEXT_LINES + 5, g_nCursors);
    EXPECT_EQ(TEXT_LINES - 1, g_oCursors[TEXT_LINES - 1].nFirst);
    EXPECT_EQ(TEXT_LINES, g_oCursors[TEXT_LINES - 1].nEnd);
    ExpectCursorsAimAt(g_nGotoX, g_nGotoY, TEXT_LINES + 4, TEXT_LINES + 5); // still aimed
}

TEST_F(BouncyTest, TheFirstLineGathersTheCursorsAtTheCentre)
{
    SpreadCursors();
    g_nCursorStepX[3] = 7;
    PlaceBouncyText("HOW TO PLAY", 320, 20, ALIGN_CENTRE);
    for (int k = 0; k < CURSOR_COUNT; k++)
    {
        EXPECT_EQ(CENTRE_X, g_nCursorCurX[k]);
        EXPECT_EQ(CENTRE_Y, g_nCursorCurY[k]);
        EXPECT_EQ(0, g_nCursorStepX[k]);
        EXPECT_EQ(0, g_nCursorStepY[k]);
    }
    ExpectCursorsAimAt(g_nGotoX, g_nGotoY, 0, 9);

    SpreadCursors();
    g_nCursorStepX[3] = 7;
    PlaceBouncyText("QUIT", 320, 385, ALIGN_CENTRE);
    EXPECT_EQ(7, g_nCursorStepX[3]); // later lines leave positions and speeds alone
    EXPECT_EQ(60 + 120 * 3, g_nCursorCurX[3]);
    ExpectCursorsAimAt(g_nGotoX, g_nGotoY, 9, 13);
}

TEST_F(BouncyTest, ALineWithoutGlyphsLeavesTheCursorsAlone)
{
    PlaceBouncyText("   ", 320, 100, ALIGN_CENTRE);
    EXPECT_EQ(1, g_nCursors);
    EXPECT_EQ(0, g_nEndHere);
    SpreadCursors();
    g_nCursorLine = 3;
    for (int nLine : {0, -1, TEXT_LINES})
    {
        PlaceCursors(nLine);
        EXPECT_EQ(3, g_nCursorLine);
        EXPECT_EQ(60, g_nCursorGotoX[0]);
        EXPECT_EQ(80, g_nCursorGotoY[0]);
    }
    PlaceBouncyText("  ", 320, 100, ALIGN_CENTRE);
    EXPECT_EQ(60, g_nCursorGotoX[0]);
}

TEST_F(BouncyTest, PlaceCursorsAimsAtWhereTheLinesGlyphsAreNow)
{
    PlaceBouncyText("AB", 320, 130, ALIGN_CENTRE);
    PlaceBouncyText("CDE", 320, 215, ALIGN_CENTRE);
    for (int i = 0; i < g_nEndHere; i++)
    {
        g_nCurX[i] = 1000 + i;
        g_nCurY[i] = 2000 + i;
    }
    PlaceCursors(0);
    EXPECT_EQ(0, g_nCursorLine);
    ExpectCursorsAimAt(g_nCurX, g_nCurY, 0, 2);
    PlaceCursors(1);
    EXPECT_EQ(1, g_nCursorLine);
    ExpectCursorsAimAt(g_nCurX, g_nCurY, 2, 5);
}

TEST_F(BouncyTest, ANewlySelectedLineIsKickedOnce)
{
    PlaceBouncyText("AB", 320, 130, ALIGN_CENTRE);
    PlaceBouncyText("CDE", 320, 215, ALIGN_CENTRE);
    auto settle = []
    {
        for (int i = 0; i < g_nEndHere; i++)
            g_nCurRotate[i] = g_nStepRotate[i] = 0;
    };
    PlaceCursors(1);
    settle();
    PlaceCursors(0);
    for (int i = 0; i < 2; i++)
    {
        EXPECT_EQ(10, g_nCurRotate[i]);
        EXPECT_GE(g_nStepRotate[i], 0);
        EXPECT_LT(g_nStepRotate[i], 20);
    }
    EXPECT_EQ(0, g_nCurRotate[2]); // the other line stays still
    settle();
    PlaceCursors(0);
    EXPECT_EQ(0, g_nCurRotate[0]) << "kicked twice";
    PlaceCursors(1);
    EXPECT_EQ(10, g_nCurRotate[2]);
    EXPECT_EQ(0, g_nCurRotate[0]);
}

// Places four lines at rest, selects line 0 and then line 2, and ends the
// process with 0 only when line 0 kept still and line 2 wobbled.
void SelectLinesAndExit()
{
    const char* const szLines[] = {"AB", "CD", "EF", "GH"};
    for (int i = 0; i < 4; i++)
        PlaceBouncyText(szLines[i], 320, 130 + 85 * i, ALIGN_CENTRE);
    for (int i = 0; i < g_nEndHere; i++)
        g_nCurRotate[i] = g_nStepRotate[i] = 0;
    PlaceCursors(0);
    if (g_nCurRotate[0] != 0 || g_nCurRotate[1] != 0)
    {
        fprintf(stderr, "the first selection of line 0 wobbled it\n");
        exit(1);
    }
    PlaceCursors(2);
    if (g_nCurRotate[4] != 10 || g_nCurRotate[5] != 10)
    {
        fprintf(stderr, "newly selected line 2 did not wobble\n");
        exit(2);
    }
    exit(0);
}

// The last line kicked starts as line 0, so the first selection after
// start-up wobbles any line but line 0. A fresh process starts up anew.
TEST_F(BouncyTest, TheFirstSelectionAfterStartUpWobblesAnyLineButTheFirst)
{
    std::string szStyle = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(SelectLinesAndExit(), testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, szStyle);
}

struct SpringCase
{
    const char* szName;
    int nDX, nDY;       // start offset from the goal
    int nStepX, nStepY; // start velocity
    int nEndDX, nEndDY; // offset after one frame
    int nEndStepX, nEndStepY;
};

// Every case is one where the random limit cannot change the outcome.
const SpringCase s_Springs[] = {
    {"20 off on both axes snaps", 20, -20, 3, 4, 0, 0, 3, 4},
    {"21 off on one axis is steered", 21, 0, 0, 0, 16, 0, -5, 0},
    {"steered from below", 0, -21, 0, 0, 0, -16, 0, 5},
    {"too fast falls back to 5", 100, -100, -200, 200, 95, -95, -5, 5},
    {"within band on one axis keeps its speed", 50, 10, 0, 3, 45, 13, -5, 3},
};

TEST_F(BouncyTest, GlyphsSteerWithinTheirBandsAndSnapInside)
{
    const int nGoalX = 300, nGoalY = 200;
    for (const SpringCase& sc : s_Springs)
    {
        ResetBouncyText();
        PlaceBouncyText("A", nGoalX, nGoalY, ALIGN_LEFT);
        g_nCurX[0] = nGoalX + sc.nDX;
        g_nCurY[0] = nGoalY + sc.nDY;
        g_nStepX[0] = sc.nStepX;
        g_nStepY[0] = sc.nStepY;
        DoBouncyText();
        EXPECT_EQ(nGoalX + sc.nEndDX, g_nCurX[0]) << sc.szName;
        EXPECT_EQ(nGoalY + sc.nEndDY, g_nCurY[0]) << sc.szName;
        EXPECT_EQ(sc.nEndStepX, g_nStepX[0]) << sc.szName;
        EXPECT_EQ(sc.nEndStepY, g_nStepY[0]) << sc.szName;
    }
}

enum SpringKind
{
    GLYPH_X,
    GLYPH_Y,
    GLYPH_TURN,
    CURSOR_X
};

struct LimitCase
{
    const char* szName;
    SpringKind nKind;
    int nSide; // +1: below its goal, sped up; -1: above it, sped down
    int nPast; // 0: exactly at the limit drawn this frame, 1: one past it
};

const LimitCase s_Limits[] = {
    {"glyph x, sped up to the limit", GLYPH_X, 1, 0},
    {"glyph x, sped up past the limit", GLYPH_X, 1, 1},
    {"glyph x, sped down to the limit", GLYPH_X, -1, 0},
    {"glyph x, sped down past the limit", GLYPH_X, -1, 1},
    {"glyph y, sped up past the limit", GLYPH_Y, 1, 1},
    {"glyph y, sped down to the limit", GLYPH_Y, -1, 0},
    {"glyph y, sped down past the limit", GLYPH_Y, -1, 1},
    {"turn, sped up to the limit", GLYPH_TURN, 1, 0},
    {"turn, sped up past the limit", GLYPH_TURN, 1, 1},
    {"turn, sped down past the limit", GLYPH_TURN, -1, 1},
    {"cursor, sped up to the limit", CURSOR_X, 1, 0},
    {"cursor, sped up past the limit", CURSOR_X, 1, 1},
    {"cursor, sped down past the limit", CURSOR_X, -1, 1},
};

// Each frame draws a fresh speed limit: a glyph's r = rand() % 100 allows
// speeds up to 100 - r (down to r - 100), a cursor's r = rand() % 40 up to
// 40 - r, a turn's r = rand() % 60 up to 60 - r; past it a glyph or cursor
// falls back to its acceleration, a turn to a fresh 1..20. The draws are
// foreseen by seeding the generator the same way twice.
TEST_F(BouncyTest, ASpeedPastTheLimitDrawnThisFrameFallsBack)
{
    const int nGoalX = 300, nGoalY = 200, nAway = 100;
    for (unsigned nSeed = 1; nSeed <= 5; nSeed++)
        for (const LimitCase& lc : s_Limits)
        {
            SCOPED_TRACE(testing::Message() << lc.szName << ", seed " << nSeed);
            int nAccel = 5, nRange = 100, *pStep = g_nStepX;
            if (lc.nKind == GLYPH_TURN)
            {
                nAccel = 1;
                nRange = 60;
                pStep = g_nStepRotate;
            }
            else if (lc.nKind == CURSOR_X)
            {
                nAccel = 8;
                nRange = 40;
                pStep = g_nCursorStepX;
            }
            else if (lc.nKind == GLYPH_Y)
                pStep = g_nStepY;
            srand(nSeed);
            int nLimit = nRange - rand() % nRange;
            int nRebound = rand() % 60 / 3 + 1;
            // The speed this frame's acceleration brings to the limit, or one past it.
            int nSpeed = lc.nSide * (nLimit + lc.nPast);
            int nExpected =
                lc.nPast ? lc.nSide * (lc.nKind == GLYPH_TURN ? nRebound : nAccel) : nSpeed;

            ResetBouncyText();
            PlaceBouncyText("A", nGoalX, nGoalY, ALIGN_LEFT);
            g_nCurX[0] = nGoalX - (lc.nKind == GLYPH_X ? lc.nSide * nAway : 0);
            g_nCurY[0] = nGoalY - (lc.nKind == GLYPH_Y ? lc.nSide * nAway : 0);
            g_nCurRotate[0] = lc.nKind == GLYPH_TURN ? -lc.nSide * nAway : 0;
            g_nStepX[0] = g_nStepY[0] = g_nStepRotate[0] = 0;
            // Cursor 0, the first steered, far to one side of its target.
            g_nCursorGotoX[0] = nGoalX;
            g_nCursorGotoY[0] = g_nCursorCurY[0] = nGoalY;
            g_nCursorCurX[0] = nGoalX - lc.nSide * nAway;
            pStep[0] = nSpeed - lc.nSide * nAccel;
            srand(nSeed);
            if (lc.nKind == CURSOR_X)
                DoCursors();
            else
                DoBouncyText();
            EXPECT_EQ(nExpected, pStep[0]);
        }
}

TEST_F(BouncyTest, AnglesSnapWithinFiveAndTurnBackOutside)
{
    struct TurnCase
    {
        int nAngle, nStep;
        int nMinStep, nMaxStep; // angular speed after one frame; 0..0 snapped
    };
    const TurnCase cases[] = {
        {5, 9, 9, 9},         {-5, -9, -9, -9},   {6, 0, -20, -1},   {-6, 0, 1, 20},
        {200, -100, -20, -1}, {-200, 100, 1, 20}, {100, 30, 29, 29},
    };
    for (const TurnCase& tc : cases)
    {
        ResetBouncyText();
        PlaceBouncyText("A", 300, 200, ALIGN_LEFT);
        g_nCurX[0] = 300;
        g_nCurY[0] = 200;
        g_nCurRotate[0] = tc.nAngle;
        g_nStepRotate[0] = tc.nStep;
        DoBouncyText();
        std::string szCase =
            "angle " + std::to_string(tc.nAngle) + " speed " + std::to_string(tc.nStep);
        EXPECT_GE(g_nStepRotate[0], tc.nMinStep) << szCase;
        EXPECT_LE(g_nStepRotate[0], tc.nMaxStep) << szCase;
        int bSnapped = tc.nAngle >= -5 && tc.nAngle <= 5;
        EXPECT_EQ(bSnapped ? 0 : tc.nAngle + g_nStepRotate[0], g_nCurRotate[0]) << szCase;
    }
}

TEST_F(BouncyTest, ASpinTooFastReboundsToARandomSpeed)
{
    PlaceBouncyText("A", 300, 200, ALIGN_LEFT);
    std::set<int> speeds;
    for (int n = 0; n < 100; n++)
    {
        g_nCurRotate[0] = 200;
        g_nStepRotate[0] = -100;
        DoBouncyText();
        speeds.insert(g_nStepRotate[0]);
    }
    EXPECT_GE(*speeds.begin(), -20);
    EXPECT_LE(*speeds.rbegin(), -1);
    EXPECT_GT(speeds.size(), 5u);
}

TEST_F(BouncyTest, CursorsSteerAndOneArrivalRetargetsTheSwarm)
{
    PlaceBouncyText("AB", 320, 130, ALIGN_CENTRE);
    PlaceCursors(0);
    for (int k = 0; k < CURSOR_COUNT; k++)
    {
        g_nCursorGotoX[k] = 600;
        g_nCursorGotoY[k] = 20;
        g_nCursorCurX[k] = 100;
        g_nCursorCurY[k] = 400;
        g_nCursorStepX[k] = 0;
        g_nCursorStepY[k] = -100;
    }
    g_nCursorCurX[5] = 590; // arrived: stays, and sends every cursor to the line
    g_nCursorCurY[5] = 35;
    DoCursors();
    for (int k = 0; k < 5; k++)
    {
        EXPECT_EQ(108, g_nCursorCurX[k]) << "cursor " << k;
        EXPECT_EQ(392, g_nCursorCurY[k]) << "cursor " << k; // too fast: back to 8
    }
    EXPECT_EQ(590, g_nCursorCurX[5]);
    EXPECT_EQ(35, g_nCursorCurY[5]);
    ExpectCursorsAimAt(g_nCurX, g_nCurY, 0, 2);
    for (int k = 6; k < CURSOR_COUNT; k++)
    {
        // Retargeted to the centre, where the glyphs still are: within
        // reach on x, still far above on y.
        EXPECT_EQ(100 + 8, g_nCursorCurX[k]) << "cursor " << k;
        EXPECT_EQ(400 - 8, g_nCursorCurY[k]) << "cursor " << k;
    }
}

TEST_F(BouncyTest, GlyphsAreDrawnAtTheirPositionTurnedOrNot)
{
    PlaceBouncyText("AK", 100, 100, ALIGN_LEFT);
    for (int bRotate : {-1, 0})
    {
        g_bRotate = bRotate;
        clear_bitmap(g_pBackBuffer);
        g_nCurX[1] = 400;
        g_nCurY[1] = 300;
        g_nCurRotate[1] = 60;
        int nBefore = g_nCurRotate[0];
        DoBouncyText();
        EXPECT_NE(nBefore, g_nCurRotate[0]) << "angles turn even when drawn upright";
        BITMAP* pExpected = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
        clear_bitmap(pExpected);
        for (int i = 0; i < 2; i++)
        {
            BITMAP* pGlyph = (BITMAP*)g_pDataFile[g_nTextSprites[i]].dat;
            if (bRotate)
                rotate_sprite(pExpected, pGlyph, g_nCurX[i], g_nCurY[i], itofix(g_nCurRotate[i]));
            else
                draw_sprite(pExpected, pGlyph, g_nCurX[i], g_nCurY[i]);
        }
        int nDiffer = 0;
        for (int y = 0; y < SCREEN_HEIGHT; y++)
            nDiffer += memcmp(pExpected->line[y], g_pBackBuffer->line[y], SCREEN_WIDTH * 2) != 0;
        EXPECT_EQ(0, nDiffer) << "rotate " << bRotate;
        destroy_bitmap(pExpected);
    }
}

TEST_F(BouncyTest, GlyphsArriveAndStayWithinABoundedTime)
{
    const int nFrameLimit = 300; // about four seconds at 70 frames a second
    srand(1);
    PlaceBouncyText("HOW TO PLAY", 320, 20, ALIGN_CENTRE);
    PlaceBouncyText("W", 320, 440, ALIGN_LEFT);
    int nFrame = 0;
    auto allHome = []
    {
        for (int i = 0; i < g_nEndHere; i++)
            if (g_nCurX[i] != g_nGotoX[i] || g_nCurY[i] != g_nGotoY[i] || g_nCurRotate[i] != 0)
                return false;
        return true;
    };
    while (!allHome() && nFrame < nFrameLimit)
    {
        DoBouncyText();
        nFrame++;
    }
    EXPECT_LT(nFrame, nFrameLimit);
    for (int n = 0; n < 50; n++)
        DoBouncyText();
    EXPECT_TRUE(allHome());
}

// Cursor angles run through 0, 2, ... 356 and back to 0, one value per cursor
// drawn, carried on from frame to frame. The test's cursor is an L, so that
// every angle of a half turn looks different.
TEST_F(BouncyTest, CursorAnglesRunThroughTheirCycle)
{
    BITMAP* pL = create_bitmap(CURSOR_SIZE, CURSOR_SIZE);
    clear_to_color(pL, bitmap_mask_color(pL));
    rectfill(pL, 0, 0, CURSOR_SIZE - 1, 3, makecol(250, 250, 0));
    rectfill(pL, 0, 0, 3, CURSOR_SIZE / 2, makecol(0, 250, 250));
    void* pFixtureCursor = g_pDataFile[DAT_CURSOR].dat;
    g_pDataFile[DAT_CURSOR].dat = pL;
    std::vector<BITMAP*> alone;
    for (int a = 0; a < CURSOR_CYCLE; a++)
        alone.push_back(DrawCursorAlone(2 * a));

    PlaceBouncyText(" ", 320, 100, ALIGN_CENTRE); // no glyphs: arrivals retarget nothing
    g_nCursorLine = 0;
    SpreadCursors();
    const int nFrames = CURSOR_CYCLE / CURSOR_COUNT + 2; // wraps at least once
    std::vector<std::vector<bool>> matches(nFrames * CURSOR_COUNT, std::vector<bool>(CURSOR_CYCLE));
    for (int f = 0; f < nFrames; f++)
    {
        clear_bitmap(g_pBackBuffer);
        DoCursors();
        for (int k = 0; k < CURSOR_COUNT; k++)
            for (int a = 0; a < CURSOR_CYCLE; a++)
                matches[f * CURSOR_COUNT + k][a] = CursorDrawnAs(k, alone[a]);
    }
    int nStarts = 0;
    for (int nStart = 0; nStart < CURSOR_CYCLE; nStart++)
    {
        bool bAll = true;
        for (size_t n = 0; n < matches.size() && bAll; n++)
            bAll = matches[n][(nStart + n) % CURSOR_CYCLE];
        nStarts += bAll;
    }
    EXPECT_GT(nStarts, 0);

    g_bRotate = 0;
    clear_bitmap(g_pBackBuffer);
    DoCursors();
    for (int k = 0; k < CURSOR_COUNT; k++)
        EXPECT_TRUE(CursorDrawnAs(k, alone[0])) << "upright cursor " << k;

    g_pDataFile[DAT_CURSOR].dat = pFixtureCursor;
    for (BITMAP* pAlone : alone)
        destroy_bitmap(pAlone);
    destroy_bitmap(pL);
}

} // namespace
