// panel.cpp -- the status panel: five pockets, the fuel gauge and the two
// counters, slid by g_nStatPos; the in-game message; the translucent fade.
#include "panel.h"

#include "anim.h"
#include "bouncy.h"
#include "common.h"
#include "datafile.h"
#include "filter.h"
#include "game.h"
#include "state.h"

#include <cstdio>

#define FADE_ALPHA 127 // half-translucent, of 255
#define FADE_MARGIN 10 // unfaded border around ShowFade

#define BACKING_X 470 // translucent backing of the right-hand block
#define BACKING_W 160
#define BLOCK_TOP 370 // right-hand block and pocket boxes; y counted from g_nStatPos
#define BLOCK_BOTTOM 470
#define FRAME_LEFT 450
#define FRAME_RIGHT 630
#define DIVIDER_X 488
#define FRAME_THICKNESS 3

// The gauge's inside height, 460 - 380 = 80 pixels, and FUEL_TO_PIXELS must change together, or a
// full tank no longer reaches the top edge.
#define GAUGE_LEFT 460
#define GAUGE_RIGHT 480
#define GAUGE_TOP 380
#define GAUGE_BOTTOM 460
#define FUEL_TO_PIXELS 0.13333334f // 80 pixels for a full tank of 600
#define FUEL_PICTURE_X 458

// The last box spans 365 to 445 and its selection outline reaches 448, just clear of FRAME_LEFT.
#define POCKET_SPACING 90
#define POCKET_LEFT 5 // box left edge, from the pocket's slot
#define POCKET_WIDTH 80
#define SELECTED_MARGIN 3 // outer outline of the selected pocket

struct PanelPoint
{
    int nX, nY; // top-left corner, y counted from g_nStatPos
};

static const PanelPoint s_ObjectsPicture = {497, 380};
static const PanelPoint s_PacesPicture = {518, 422};
static const PanelPoint s_ObjectCounter = {545, 408};
static const PanelPoint s_PaceCounter = {555, 450};

int Fade(BITMAP* pBmp, int nX, int nY, int nW, int nH)
{
    // The blender stays at this alpha after the call, so later translucent or lit drawing has to
    // set its own, as Compile does.
    set_trans_blender(0, 0, 0, FADE_ALPHA);
    drawing_mode(DRAW_MODE_TRANS, NULL, 0, 0);
    rectfill(pBmp, nX, nY, nX + nW, nY + nH, makecol(0, 63, 127));
    // Back to solid, or the rectangles and lines drawn next would be blended too.
    drawing_mode(DRAW_MODE_SOLID, NULL, 0, 0);
    return 0;
}

int ShowFade()
{
    return Fade(g_pBackBuffer, FADE_MARGIN, FADE_MARGIN, SCREEN_WIDTH - 2 * FADE_MARGIN,
                SCREEN_HEIGHT - 2 * FADE_MARGIN);
}

void DrawCellFrame(BITMAP* pBmp, int nType, int nParam, int nX, int nY)
{
    // A pair with no animation has no frame: only its box shows.
    int nFrame = g_pAnim->GetFrame(Convert(nType, nParam));
    if (nFrame >= 0)
        draw_rle_sprite(pBmp, (RLE_SPRITE*)g_pDataFile[nFrame].dat, nX, nY);
}

static void DrawPicture(int nObject, int nX, int nY)
{
    draw_rle_sprite(g_pBackBuffer, (RLE_SPRITE*)g_pDataFile[nObject].dat, nX, nY);
}

static void DrawBlockFrame(int p)
{
    int nPurple = makecol(127, 0, 255);
    for (int k = 0; k < FRAME_THICKNESS; k++)
    {
        rect(g_pBackBuffer, FRAME_LEFT + k, p + BLOCK_TOP + k, FRAME_RIGHT - k,
             p + BLOCK_BOTTOM - k, nPurple);
        // The divider shortens by k at both ends, so it meets the matching nested outline.
        vline(g_pBackBuffer, DIVIDER_X + k, p + BLOCK_TOP + k, p + BLOCK_BOTTOM - k, nPurple);
    }
}

static void DrawFuelGauge(int p)
{
    // The bar grows up from the bottom: 300 units give 40 pixels. Fuel of 0 or -1 gives height 0,
    // a single row that the white outline then covers.
    int nHeight = (int)(g_nFuel * FUEL_TO_PIXELS);
    rectfill(g_pBackBuffer, GAUGE_LEFT, p + GAUGE_BOTTOM - nHeight, GAUGE_RIGHT, p + GAUGE_BOTTOM,
             makecol(0, 255, 0));
    rect(g_pBackBuffer, GAUGE_LEFT, p + GAUGE_TOP, GAUGE_RIGHT, p + GAUGE_BOTTOM,
         makecol(255, 255, 255));
    DrawPicture(DAT_PANEL_FUEL, FUEL_PICTURE_X, p + GAUGE_TOP);
}

static void DrawPockets(int p)
{
    for (int k = 0; k < POCKET_COUNT; k++)
    {
        int nLeft = POCKET_SPACING * k + POCKET_LEFT, nRight = nLeft + POCKET_WIDTH;
        int nColour = makecol(255, 0, 0);
        if (k == g_nPocket)
        {
            nColour = makecol(255, 255, 127);
            rect(g_pBackBuffer, nLeft - SELECTED_MARGIN, p + BLOCK_TOP - SELECTED_MARGIN,
                 nRight + SELECTED_MARGIN, p + BLOCK_BOTTOM + SELECTED_MARGIN, nColour);
        }
        int nType, nParam;
        GetPocket(nType, nParam, k);
        if (nType != POCKET_EMPTY)
            DrawCellFrame(g_pBackBuffer, nType, nParam, nLeft, p + BLOCK_TOP);
        // Drawn after the item, so the box stays whole over the sprite.
        rect(g_pBackBuffer, nLeft, p + BLOCK_TOP, nRight, p + BLOCK_BOTTOM, nColour);
    }
}

int PocketAt(int nX, int nY)
{
    // Division picks the slot and the test below rejects the gap after its box: x 200 gives slot
    // 2, whose box is 185 to 265, while x 270 gives slot 2 too but lies past 265. Left of the
    // first box, division can round up to 0, hence the separate check against POCKET_LEFT.
    int k = (nX - POCKET_LEFT) / POCKET_SPACING, nLeft = POCKET_SPACING * k + POCKET_LEFT;
    int nTop = g_nStatPos + BLOCK_TOP, nBottom = g_nStatPos + BLOCK_BOTTOM;
    if (nX < POCKET_LEFT || k >= POCKET_COUNT || nX > nLeft + POCKET_WIDTH || nY < nTop ||
        nY > nBottom)
        return -1;
    return k;
}

static void DrawCounters(int p)
{
    char szText[32];
    int nGreen = makecol(0, 255, 0);
    snprintf(szText, sizeof szText, "%d/%d", g_nObjects, g_nMaxObjects);
    DrawText(g_pBackBuffer, szText, s_ObjectCounter.nX, p + s_ObjectCounter.nY, nGreen);
    snprintf(szText, sizeof szText, "%d", g_nPaces);
    DrawText(g_pBackBuffer, szText, s_PaceCounter.nX, p + s_PaceCounter.nY, nGreen);
}

// g_nExamineTimer is the tick a message expires, or 0 for none: one shown at tick 1000 with 360
// ticks to run still draws at 1360 and is cleared on the first later frame. Examine refuses to
// start until that zero is back.
static void RunMessage()
{
    if (g_nExamineTimer <= 0)
        return;
    if (g_nTimer > g_nExamineTimer)
    {
        ResetBouncyText();
        g_nExamineTimer = 0;
    }
    else
        DoBouncyText();
}

// The back buffer must already hold the playfield, since the backing tints what is there. The
// opaque parts follow, all shifted by the same slide offset, and the message comes last, over the
// panel and at its own position.
int CompileStats()
{
    int p = g_nStatPos;
    Fade(g_pBackBuffer, BACKING_X, p + BLOCK_TOP, BACKING_W, BLOCK_BOTTOM - BLOCK_TOP);
    DrawBlockFrame(p);
    DrawFuelGauge(p);
    DrawPockets(p);
    DrawPicture(DAT_PANEL_OBJECTS, s_ObjectsPicture.nX, p + s_ObjectsPicture.nY);
    DrawPicture(DAT_PANEL_PACES, s_PacesPicture.nX, p + s_PacesPicture.nY);
    DrawCounters(p);
    RunMessage();
    return 0;
}
