// mapview.cpp -- the map on the screen: the remembered cells as small tiles in
// the playfield's own projection (Up leads to the upper right), scaled so that
// all that was seen fits, the droid with its facing, a legend; the key that
// opens and closes it, and the hint.
#include "mapview.h"

#include "loop.h"
#include "map.h"
#include "pad.h"
#include "panel.h"
#include "shell.h"
#include "state.h"

#include <allegro.h>
#include <cmath>
#include <cstdio>

#define FRAME_MARGIN 2    // the purple frame, from the screen's edge
#define FRAME_THICKNESS 3 // as thick as the panel's
#define TITLE_Y 10
#define TEXT_MARGIN 12 // title and legend text from the frame's sides
#define AREA_LEFT 6    // where the tiles may go: inside the frame
#define AREA_TOP 24
#define AREA_RIGHT 633
#define AREA_BOTTOM 420
#define TILE_HALF_MAX 16  // half a tile's width when little has been seen
#define TILE_HALF_MIN 2   // and when the planet is huge
#define LEGEND_TOP 428    // the legend's backing
#define LEGEND_ROW 14     // pixels between legend rows
#define LEGEND_COLUMN 124 // pixels between legend columns
#define LEGEND_COLUMNS 5
#define SWATCH_HALF 6      // half a legend swatch's width
#define SWATCH_TEXT_GAP 18 // from a swatch's left edge to its text
#define GLYPH 8            // the built-in font's letters are 8 x 8
#define RING_TILES 2       // the ring round the droid, in half tiles
#define RING_MIN 14        // and at least this wide, in pixels
#define RING_THICKNESS 2
#define ARROW_SIZE 4 // half the arrowhead's width
#define HINT_TEXT "PRESS <M> FOR THE MAP"
#define CLOSE_TEXT "M OR ESC: BACK TO PLAY"
#define PAD_CLOSE_TEXT "%s OR <%s>: BACK TO PLAY" // the map's button, then B
#define HINT_Y 8
#define HINT_PAD 6 // backing around the hint's text

// How a remembered cell is shown.
enum TileKind
{
    TILE_UNSEEN,
    TILE_FLOOR,
    TILE_SLAB,
    TILE_SCENERY,
    TILE_LAVA,
    TILE_FIELD,
    TILE_FIELD_OFF,
    TILE_PAD,
    TILE_COMPUTER,
    TILE_OBJECT,
    TILE_FUEL,
    TILE_REFUEL,
    TILE_RETURN,
    TILE_CHIP,
    TILE_KEY,
    TILE_DROID,
    TILE_KINDS
};

struct TileLook
{
    int r, g, b;
    const char* szName; // in the legend
    int bNumber;        // the cell's number is written over it
};

static const TileLook s_Looks[TILE_KINDS] = {
    {0, 0, 0, "", 0},
    {44, 52, 84, "FLOOR", 0},
    {140, 140, 150, "SLAB", 0},
    {130, 86, 40, "SCENERY", 0},
    {230, 80, 20, "LAVA", 0},
    {255, 0, 255, "FORCEFIELD", -1},
    {255, 0, 255, "FIELD OFF", -1},
    {0, 200, 255, "PAD", -1},
    {255, 255, 255, "COMPUTER", 0},
    {255, 215, 0, "OBJECT", 0},
    {0, 255, 0, "FUEL", 0},
    {0, 255, 200, "REFUEL", 0},
    {90, 90, 255, "RETURN", 0},
    {255, 40, 40, "CHIP", -1},
    {255, 160, 200, "KEY", 0},
    {255, 255, 127, "DROID", 0},
};

// One screen step per Direction, in half tiles across and quarter tiles down.
static const int s_nFacing[4][2] = {{1, -1}, {1, 1}, {-1, 1}, {-1, -1}};

// Where the tiles go: cell (c, r) has its top-left corner at
// (nX + nHalf * (c - r), nY + nHalf / 2 * (c + r)), a diamond 2 x nHalf wide.
struct Layout
{
    int nHalf;
    int nX, nY;
};

static int TileKindOf(int nType, int nParam, int nCol, int nRow)
{
    switch (nType)
    {
    case CELL_EMPTY:
        return TILE_FLOOR;
    case CELL_WALL:
        if (nParam == LOOK_LAVA)
            return TILE_LAVA;
        return IsLowLook(nParam) ? TILE_SLAB : TILE_SCENERY;
    case CELL_FORCEFIELD:
        // Switched off by a chip since it was seen: the player was told so.
        if (g_lpCMaze->GetCell(nCol, nRow, LAYER_TYPE) != CELL_FORCEFIELD)
            return TILE_FIELD_OFF;
        return TILE_FIELD;
    case CELL_TELEPORT_KEY:
        return TILE_KEY;
    case CELL_TELEPORT_PAD:
        return TILE_PAD;
    case CELL_FUEL:
        return TILE_FUEL;
    case CELL_COMPUTER:
        return TILE_COMPUTER;
    case CELL_CHIP:
        return TILE_CHIP;
    case CELL_OBJECT:
        return TILE_OBJECT;
    case CELL_REFUEL:
        return TILE_REFUEL;
    case CELL_RETURN:
        return TILE_RETURN;
    }
    return TILE_UNSEEN;
}

static int LookColour(int nKind)
{
    return makecol(s_Looks[nKind].r, s_Looks[nKind].g, s_Looks[nKind].b);
}

// A diamond 2 x nHalf wide and nHalf high, its top-left corner at (x, y):
// filled, or its outline alone.
static void DrawDiamond(int x, int y, int nHalf, int nColour, int bFilled)
{
    int nRows = nHalf / 2;
    for (int i = 0; i < nRows; i++)
    {
        int nReach = 2 * (i + 1); // grows two pixels a row
        int nLeft = x + nHalf - nReach, nRight = x + nHalf + nReach - 1;
        int yTop = y + i, yBottom = y + nHalf - 1 - i;
        if (bFilled)
        {
            hline(g_pBackBuffer, nLeft, yTop, nRight, nColour);
            hline(g_pBackBuffer, nLeft, yBottom, nRight, nColour);
            continue;
        }
        int nInner = i == 0 ? 0 : 2; // the tips are whole
        hline(g_pBackBuffer, nLeft, yTop, nLeft + nInner + 1, nColour);
        hline(g_pBackBuffer, nRight - nInner - 1, yTop, nRight, nColour);
        hline(g_pBackBuffer, nLeft, yBottom, nLeft + nInner + 1, nColour);
        hline(g_pBackBuffer, nRight - nInner - 1, yBottom, nRight, nColour);
    }
}

static void DrawTile(int nKind, int x, int y, int nHalf)
{
    if (nKind == TILE_FIELD_OFF)
    {
        DrawDiamond(x, y, nHalf, LookColour(TILE_FLOOR), -1);
        DrawDiamond(x, y, nHalf, LookColour(nKind), 0);
    }
    else
        DrawDiamond(x, y, nHalf, LookColour(nKind), -1);
}

// A number in the tile's colour on black, centred on (x, y).
static void DrawNumber(int nNumber, int nKind, int x, int y)
{
    char szText[16];
    snprintf(szText, sizeof szText, "%d", nNumber);
    int nWidth = text_length(font, szText);
    rectfill(g_pBackBuffer, x - nWidth / 2 - 1, y - GLYPH / 2 - 1, x - nWidth / 2 + nWidth,
             y + GLYPH / 2, makecol(0, 0, 0));
    textout_ex(g_pBackBuffer, font, szText, x - nWidth / 2, y - GLYPH / 2, LookColour(nKind), -1);
}

static int TileX(const Layout& layout, int nCol, int nRow)
{
    return layout.nX + layout.nHalf * (nCol - nRow);
}

static int TileY(const Layout& layout, int nCol, int nRow)
{
    return layout.nY + layout.nHalf / 2 * (nCol + nRow);
}

// The largest even tile that shows every remembered cell and the droid inside
// the area, centred in it.
static Layout FitLayout()
{
    int nWidth, nHeight;
    g_lpCMaze->GetMazeSize(&nWidth, &nHeight);
    int nLeft = g_nDroidX, nRight = g_nDroidX, nTop = g_nDroidY, nBottom = g_nDroidY;
    for (int nRow = 0; nRow < nHeight; nRow++)
        for (int nCol = 0; nCol < nWidth; nCol++)
            if (GetMapCell(nCol, nRow, LAYER_TYPE) != MAP_UNSEEN)
            {
                nLeft = MIN(nLeft, nCol);
                nRight = MAX(nRight, nCol);
                nTop = MIN(nTop, nRow);
                nBottom = MAX(nBottom, nRow);
            }
    // Across, the tiles span nHalf times the columns and rows together, and
    // down half of that.
    int nSpan = (nRight - nLeft + 1) + (nBottom - nTop + 1);
    int nAreaW = AREA_RIGHT - AREA_LEFT + 1, nAreaH = AREA_BOTTOM - AREA_TOP + 1;
    int nHalf = MIN(nAreaW / nSpan, 2 * nAreaH / nSpan) & ~1;
    nHalf = MID(TILE_HALF_MIN, nHalf, TILE_HALF_MAX);
    Layout layout = {nHalf, 0, 0};
    layout.nX = AREA_LEFT + (nAreaW - nHalf * nSpan) / 2 - TileX(layout, nLeft, nBottom);
    layout.nY = AREA_TOP + (nAreaH - nHalf * nSpan / 2) / 2 - TileY(layout, nLeft, nTop);
    return layout;
}

static void DrawCells(const Layout& layout)
{
    int nWidth, nHeight;
    g_lpCMaze->GetMazeSize(&nWidth, &nHeight);
    int nHalf = layout.nHalf;
    for (int nRow = 0; nRow < nHeight; nRow++)
        for (int nCol = 0; nCol < nWidth; nCol++)
        {
            int nType = GetMapCell(nCol, nRow, LAYER_TYPE);
            int nParam = GetMapCell(nCol, nRow, LAYER_PARAM);
            int nKind = TileKindOf(nType, nParam, nCol, nRow);
            if (nKind != TILE_UNSEEN)
                DrawTile(nKind, TileX(layout, nCol, nRow), TileY(layout, nCol, nRow), nHalf);
        }
    // Numbers go over every tile, so that no neighbour hides one.
    for (int nRow = 0; nRow < nHeight; nRow++)
        for (int nCol = 0; nCol < nWidth; nCol++)
        {
            int nParam = GetMapCell(nCol, nRow, LAYER_PARAM);
            int nKind = TileKindOf(GetMapCell(nCol, nRow, LAYER_TYPE), nParam, nCol, nRow);
            if (s_Looks[nKind].bNumber)
                DrawNumber(nParam, nKind, TileX(layout, nCol, nRow) + nHalf,
                           TileY(layout, nCol, nRow) + nHalf / 2);
        }
}

// The droid: its tile outlined in black, inside a ring that the eye finds
// on a map of small tiles, and on the ring an arrowhead towards its facing.
static void DrawDroid(const Layout& layout)
{
    int nHalf = layout.nHalf, nColour = LookColour(TILE_DROID), nBlack = makecol(0, 0, 0);
    int x = TileX(layout, g_nDroidX, g_nDroidY), y = TileY(layout, g_nDroidX, g_nDroidY);
    float fCX = x + nHalf, fCY = y + nHalf / 2;
    int nRing = MAX(RING_MIN, RING_TILES * nHalf);
    for (int k = 0; k < RING_THICKNESS; k++)
        ellipse(g_pBackBuffer, (int)fCX, (int)fCY, nRing + k, (nRing + k) / 2, nColour);
    DrawDiamond(x - 2, y - 1, nHalf + 2, nBlack, -1);
    DrawDiamond(x, y, nHalf, nColour, -1);
    // Across the screen a cell's step is twice as wide as it is high.
    const int* pStep = s_nFacing[g_nDroidDir & 3];
    float fLength = sqrtf(5.0f);
    float fDX = 2 * pStep[0] / fLength, fDY = pStep[1] / fLength;
    float fX = fCX + fDX * nRing, fY = fCY + fDY * nRing / 2; // where the ring meets the facing
    triangle(g_pBackBuffer, (int)(fX + fDX * ARROW_SIZE * 2), (int)(fY + fDY * ARROW_SIZE * 2),
             (int)(fX - fDY * ARROW_SIZE), (int)(fY + fDX * ARROW_SIZE),
             (int)(fX + fDY * ARROW_SIZE), (int)(fY - fDX * ARROW_SIZE), nColour);
}

static void DrawLegend()
{
    Fade(g_pBackBuffer, AREA_LEFT, LEGEND_TOP, AREA_RIGHT - AREA_LEFT,
         SCREEN_HEIGHT - FRAME_MARGIN - FRAME_THICKNESS - LEGEND_TOP - 2);
    for (int nKind = TILE_FLOOR; nKind < TILE_KINDS; nKind++)
    {
        int nSlot = nKind - TILE_FLOOR;
        int x = TEXT_MARGIN + LEGEND_COLUMN * (nSlot % LEGEND_COLUMNS);
        int y = LEGEND_TOP + 4 + LEGEND_ROW * (nSlot / LEGEND_COLUMNS);
        DrawTile(nKind, x, y + (GLYPH - SWATCH_HALF) / 2, SWATCH_HALF);
        DrawText(g_pBackBuffer, s_Looks[nKind].szName, x + SWATCH_TEXT_GAP, y,
                 makecol(255, 255, 255));
    }
}

// How to close the map, in the words of the player's last input: the pad's
// map button (the keyboard's M on a pad without one) or its B.
static const char* CloseText()
{
    if (!g_bPadInput)
        return CLOSE_TEXT;
    static char szText[64];
    snprintf(szText, sizeof szText, PAD_CLOSE_TEXT, ShownKeys("<M>"), g_PadLayout.szWord[PAD_B]);
    return szText;
}

static void DrawFrameAndTitle()
{
    int nPurple = makecol(127, 0, 255);
    for (int k = 0; k < FRAME_THICKNESS; k++)
        rect(g_pBackBuffer, FRAME_MARGIN + k, FRAME_MARGIN + k, SCREEN_WIDTH - 1 - FRAME_MARGIN - k,
             SCREEN_HEIGHT - 1 - FRAME_MARGIN - k, nPurple);
    DrawText(g_pBackBuffer, "MAP", TEXT_MARGIN, TITLE_Y, makecol(255, 255, 127));
    const char* szClose = CloseText();
    DrawText(g_pBackBuffer, szClose, SCREEN_WIDTH - TEXT_MARGIN - text_length(font, szClose),
             TITLE_Y, makecol(0, 255, 0));
}

static void DrawOpenMap()
{
    clear_to_color(g_pBackBuffer, makecol(0, 0, 0));
    Layout layout = FitLayout();
    DrawCells(layout);
    DrawDroid(layout);
    DrawLegend();
    DrawFrameAndTitle();
}

// The hint in the panel's colours: a framed strip at the top of the playfield.
static void DrawHint()
{
    const char* szHint = ShownKeys(HINT_TEXT);
    int nWidth = text_length(font, szHint);
    int nLeft = (SCREEN_WIDTH - nWidth) / 2 - HINT_PAD, nTop = HINT_Y;
    int nRight = nLeft + nWidth + 2 * HINT_PAD, nBottom = nTop + GLYPH + 2 * HINT_PAD;
    Fade(g_pBackBuffer, nLeft, nTop, nRight - nLeft, nBottom - nTop);
    rect(g_pBackBuffer, nLeft, nTop, nRight, nBottom, makecol(127, 0, 255));
    textout_ex(g_pBackBuffer, font, szHint, nLeft + HINT_PAD, nTop + HINT_PAD, makecol(0, 255, 0),
               -1);
}

int ShowMap()
{
    if (!g_bMoving)
        RememberSight();
    if (g_bMap)
    {
        DrawOpenMap();
        return 0;
    }
    if (g_nMapHintEnd == MAP_HINT_DUE)
        g_nMapHintEnd = g_nTimer + MAP_HINT_TICKS;
    if (g_nTimer < g_nMapHintEnd)
        DrawHint();
    else
        g_nMapHintEnd = 0;
    return 0;
}

int ReadMapKey(int nScancode)
{
    // The menu, opened when the player left the window, closes the map.
    if (g_bMenu)
        g_bMap = 0;
    if (g_bMap)
    {
        if (nScancode == KEY_M || nScancode == KEY_ESC)
            g_bMap = 0;
        return 1;
    }
    if (nScancode != KEY_M || g_enuGameState != GAME_PLAYING || g_bMenu)
        return 0;
    g_bMap = 1;
    g_nMapHintEnd = 0; // the player has found it
    return 1;
}
