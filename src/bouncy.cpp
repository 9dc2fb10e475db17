// bouncy.cpp -- the bouncy text: glyph slots placed line by line, their
// springy flight from the screen centre, and the cursor swarm.
#include "bouncy.h"

#include "common.h"
#include "datafile.h"
#include "state.h"

#include <cstdlib>

#define TEXT_END_LIMIT 999 // g_nEndHere never passes this
#define CENTRE_X 320       // where every glyph starts, and the first cursors
#define CENTRE_Y 240
#define START_ROTATE 360 // a glyph starts 1.4 turns out of true
#define START_STEP 10    // a glyph's first speed on each axis
#define START_TURN 45    // and its first angular speed
#define KICK_ROTATE 10   // a newly selected line's glyphs tip this far
#define KICK_SPIN 20     // with an angular speed below this
#define CURSOR_LIFT 15   // a cursor is drawn this far above its point
#define CURSOR_TURN 2    // cursor angle added per cursor drawn
#define CURSOR_TURN_LAST 357
#define SPIN_REBOUND_DIVISOR 3

#define ADVANCE_SPACE 40 // a space, or any character without a glyph
#define ADVANCE_NARROW 50
#define ADVANCE_WIDE 65
#define ADVANCE_GLYPH 60

int g_nTextSprites[TEXT_SLOTS];
int g_nGotoX[TEXT_SLOTS];
int g_nGotoY[TEXT_SLOTS];
int g_nGotoRotate[TEXT_SLOTS];
int g_nCurX[TEXT_SLOTS];
int g_nCurY[TEXT_SLOTS];
int g_nCurRotate[TEXT_SLOTS];
int g_nStepX[TEXT_SLOTS];
int g_nStepY[TEXT_SLOTS];
int g_nStepRotate[TEXT_SLOTS];
int g_nStartHere = 0;
int g_nEndHere = 0;
TextLine g_oCursors[TEXT_LINES];
int g_nCursors = 0;
int g_nCursorGotoX[CURSOR_COUNT];
int g_nCursorGotoY[CURSOR_COUNT];
int g_nCursorCurX[CURSOR_COUNT];
int g_nCursorCurY[CURSOR_COUNT];
int g_nCursorStepX[CURSOR_COUNT];
int g_nCursorStepY[CURSOR_COUNT];
int g_nCursorLine = 0;

// How a value is steered toward its goal: left alone within nBand, else
// accelerated by nAccel, with a speed limit drawn afresh below nLimit each
// frame; past the limit the speed drops back to a rebound speed.
struct Spring
{
    int nBand;
    int nAccel;
    int nLimit;
    int bSpinRebound; // rebound to a random spin, not to nAccel
};

static const Spring s_GlyphSpring = {20, 5, 100, 0};
static const Spring s_TurnSpring = {5, 1, 60, -1};
static const Spring s_CursorSpring = {20, 8, 40, 0};

// Data-file object of the glyph for ch, or -1 when ch has none.
static int GlyphObject(char ch)
{
    if (ch >= '0' && ch <= '9')
        return DAT_GLYPH_DIGIT + ch - '0';
    if (ch >= 'A' && ch <= 'Z')
        return DAT_GLYPH_LETTER + ch - 'A';
    return -1;
}

static int CharAdvance(char ch)
{
    if (GlyphObject(ch) < 0)
        return ADVANCE_SPACE;
    if (ch == 'I')
        return ADVANCE_NARROW;
    if (ch == 'M' || ch == 'W')
        return ADVANCE_WIDE;
    return ADVANCE_GLYPH;
}

// nSpeed signed to carry nFrom toward nTo.
static int Toward(int nFrom, int nTo, int nSpeed)
{
    return nFrom < nTo ? nSpeed : -nSpeed;
}

static int Near(int nValue, int nGoal, int nBand)
{
    return nValue >= nGoal - nBand && nValue <= nGoal + nBand;
}

static int Rebound(const Spring& spring)
{
    return spring.bSpinRebound ? rand() % spring.nLimit / SPIN_REBOUND_DIVISOR + 1 : spring.nAccel;
}

// Changes nStep to pull nValue toward nGoal for one frame.
static void Pull(int nValue, int nGoal, int& nStep, const Spring& spring)
{
    if (nValue > nGoal + spring.nBand)
    {
        nStep -= spring.nAccel;
        if (nStep < rand() % spring.nLimit - spring.nLimit)
            nStep = -Rebound(spring);
    }
    else if (nValue < nGoal - spring.nBand)
    {
        nStep += spring.nAccel;
        if (nStep > spring.nLimit - rand() % spring.nLimit)
            nStep = Rebound(spring);
    }
}

static int RandomSlot(const TextLine& line)
{
    return line.nFirst + rand() % (line.nEnd - line.nFirst);
}

// The library's rotate_sprite and itofix shift their arguments left, which
// is undefined for negative values, and glyphs fly past the top and left
// edges while angles swing below zero: the same draw is made here with
// multiplications, turning about the bitmap's centre.
static void RotateSprite(BITMAP* pBitmap, int nX, int nY, int nAngle)
{
    const fixed ONE = itofix(1);
    g_pBackBuffer->vtable->pivot_scaled_sprite_flip(
        g_pBackBuffer, pBitmap, nX * ONE + pBitmap->w * ONE / 2, nY * ONE + pBitmap->h * ONE / 2,
        pBitmap->w * ONE / 2, pBitmap->h * ONE / 2, nAngle * ONE, ONE, FALSE);
}

static void DrawTurned(BITMAP* pBitmap, int nX, int nY, int nAngle)
{
    // Unturned, the rotated draw gives the plain draw's pixels at many times its cost.
    if (g_bRotate && nAngle != 0)
        RotateSprite(pBitmap, nX, nY, nAngle);
    else
        draw_sprite(g_pBackBuffer, pBitmap, nX, nY);
}

void ResetBouncyText()
{
    g_nStartHere = 0;
    g_nEndHere = 0;
    g_nCursors = 0;
    g_nExamineTimer = 0;
}

static void LaunchGlyph(int nSlot, int nObject, int nX, int nY)
{
    g_nTextSprites[nSlot] = nObject;
    g_nCurX[nSlot] = CENTRE_X;
    g_nCurY[nSlot] = CENTRE_Y;
    g_nCurRotate[nSlot] = START_ROTATE;
    g_nGotoX[nSlot] = nX;
    g_nGotoY[nSlot] = nY;
    g_nGotoRotate[nSlot] = 0;
    g_nStepX[nSlot] = Toward(CENTRE_X, nX, START_STEP);
    g_nStepY[nSlot] = Toward(CENTRE_Y, nY, START_STEP);
    g_nStepRotate[nSlot] = Toward(START_ROTATE, 0, START_TURN);
}

static void AimCursorsAtGoals(const TextLine& line)
{
    for (int k = 0; k < CURSOR_COUNT; k++)
    {
        int nSlot = RandomSlot(line);
        g_nCursorGotoX[k] = g_nGotoX[nSlot];
        g_nCursorGotoY[k] = g_nGotoY[nSlot];
        if (g_nCursors == 0)
        {
            g_nCursorCurX[k] = CENTRE_X;
            g_nCursorCurY[k] = CENTRE_Y;
            g_nCursorStepX[k] = 0;
            g_nCursorStepY[k] = 0;
        }
    }
}

int PlaceBouncyText(const char* szText, int nX, int nY, int nAlign)
{
    int nWidth = 0, nGlyphs = 0;
    for (const char* p = szText; *p; p++)
    {
        nWidth += CharAdvance(*p);
        nGlyphs += GlyphObject(*p) >= 0;
    }
    int nPen = nX - nWidth / 2;
    if (nAlign == ALIGN_LEFT)
        nPen = nX;
    else if (nAlign == ALIGN_RIGHT)
        nPen = nX - nWidth;

    g_nStartHere = g_nEndHere;
    g_nEndHere = MIN(g_nEndHere + nGlyphs, TEXT_END_LIMIT);
    const char* p = szText;
    for (int nSlot = g_nStartHere; nSlot < g_nEndHere; nSlot++, p++)
    {
        for (; GlyphObject(*p) < 0; p++)
            nPen += ADVANCE_SPACE;
        LaunchGlyph(nSlot, GlyphObject(*p), nPen, nY);
        nPen += CharAdvance(*p);
    }

    TextLine line = {g_nStartHere, g_nEndHere};
    if (g_nCursors < TEXT_LINES)
        g_oCursors[g_nCursors] = line;
    if (line.nEnd > line.nFirst)
        AimCursorsAtGoals(line);
    g_nCursors++;
    return 0;
}

// Tips every glyph of a line off upright so that the spring wobbles it back.
static void KickLine(const TextLine& line)
{
    for (int nSlot = line.nFirst; nSlot < line.nEnd; nSlot++)
    {
        g_nStepRotate[nSlot] = rand() % KICK_SPIN;
        g_nCurRotate[nSlot] += KICK_ROTATE;
    }
}

int PlaceCursors(int nLine)
{
    static int nLastLine = 0; // the last line kicked
    if (nLine < 0 || nLine >= TEXT_LINES)
        return 0;
    const TextLine& line = g_oCursors[nLine];
    if (line.nEnd <= line.nFirst)
        return 0;
    g_nCursorLine = nLine;
    for (int k = 0; k < CURSOR_COUNT; k++)
    {
        int nSlot = RandomSlot(line);
        g_nCursorGotoX[k] = g_nCurX[nSlot];
        g_nCursorGotoY[k] = g_nCurY[nSlot];
        if (k == 0 && nLine != nLastLine)
            KickLine(line);
    }
    nLastLine = nLine;
    return 0;
}

int DoBouncyText()
{
    for (int i = 0; i < g_nEndHere; i++)
    {
        if (Near(g_nCurX[i], g_nGotoX[i], s_GlyphSpring.nBand) &&
            Near(g_nCurY[i], g_nGotoY[i], s_GlyphSpring.nBand))
        {
            g_nCurX[i] = g_nGotoX[i];
            g_nCurY[i] = g_nGotoY[i];
        }
        else
        {
            Pull(g_nCurX[i], g_nGotoX[i], g_nStepX[i], s_GlyphSpring);
            Pull(g_nCurY[i], g_nGotoY[i], g_nStepY[i], s_GlyphSpring);
            g_nCurX[i] += g_nStepX[i];
            g_nCurY[i] += g_nStepY[i];
        }
        if (Near(g_nCurRotate[i], g_nGotoRotate[i], s_TurnSpring.nBand))
            g_nCurRotate[i] = g_nGotoRotate[i];
        else
        {
            Pull(g_nCurRotate[i], g_nGotoRotate[i], g_nStepRotate[i], s_TurnSpring);
            g_nCurRotate[i] += g_nStepRotate[i];
        }
        DrawTurned((BITMAP*)g_pDataFile[g_nTextSprites[i]].dat, g_nCurX[i], g_nCurY[i],
                   g_nCurRotate[i]);
    }
    return 0;
}

int DoCursors()
{
    static int nRotate = 0; // runs on from cursor to cursor and frame to frame
    BITMAP* pCursor = (BITMAP*)g_pDataFile[DAT_CURSOR].dat;
    for (int k = 0; k < CURSOR_COUNT; k++)
    {
        // One arrival sends the whole swarm to new targets.
        if (Near(g_nCursorCurX[k], g_nCursorGotoX[k], s_CursorSpring.nBand) &&
            Near(g_nCursorCurY[k], g_nCursorGotoY[k], s_CursorSpring.nBand))
            PlaceCursors(g_nCursorLine);
        else
        {
            Pull(g_nCursorCurX[k], g_nCursorGotoX[k], g_nCursorStepX[k], s_CursorSpring);
            Pull(g_nCursorCurY[k], g_nCursorGotoY[k], g_nCursorStepY[k], s_CursorSpring);
            g_nCursorCurX[k] += g_nCursorStepX[k];
            g_nCursorCurY[k] += g_nCursorStepY[k];
        }
        DrawTurned(pCursor, g_nCursorCurX[k], g_nCursorCurY[k] - CURSOR_LIFT, nRotate);
        nRotate += CURSOR_TURN;
        if (nRotate > CURSOR_TURN_LAST)
            nRotate = 0;
    }
    return 0;
}
