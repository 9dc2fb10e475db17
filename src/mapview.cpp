// mapview.cpp -- the map on the screen: the remembered cells as small tiles in
// the playfield's own projection (Up leads to the upper right), scaled so that
// all that was seen fits, the droid with its facing, a legend; the key that
// opens and closes it, and the hint.
#include "mapview.h"

#include "common.h"
#include "controls.h"
#include "frontier.h"
#include "game.h"
#include "map.h"
#include "pad.h"
#include "panel.h"
#include "state.h"

#include "playfield.h"

#include <allegro.h>
#include <cstdio>

#define FRAME_MARGIN 2    // the purple frame, from the screen's edge
#define FRAME_THICKNESS 3 // as thick as the panel's
#define TITLE_Y 10
#define TEXT_MARGIN 12    // title and legend text from the frame's sides
#define TILE_HALF_MIN 2   // half a tile's width on a planet too huge for the area
#define LEGEND_TOP 428    // the legend's backing
#define LEGEND_ROW 14     // pixels between legend rows
#define LEGEND_COLUMN 104 // pixels between legend columns
#define LEGEND_COLUMNS 6
#define SWATCH_HALF 6      // half a legend swatch's width
#define SWATCH_TEXT_GAP 18 // from a swatch's left edge to its text
#define GLYPH 8            // the built-in font's letters are 8 x 8
#define SMALL_W 3          // the small digits of a number on a small tile
#define SMALL_H 5
#define MARK_SIZE 5 // the marks beside the area that point at the droid
#define PLACES_X 60 // the count of places not yet seen, after the title
#define PLACES_TEXT "%d PLACES NOT YET SEEN"
#define PLACE_TEXT "1 PLACE NOT YET SEEN"
#define ALL_SEEN_TEXT "THE WHOLE REACHABLE PLANET IS SEEN"
#define HINT_TEXT "PRESS <M> FOR THE MAP, <G> FOR THE FLOOR GRID"
#define CLOSE_TEXT "M OR ESC: BACK TO PLAY"
#define PAD_CLOSE_TEXT "%s OR <%s>: BACK TO PLAY" // the map's button, then B
#define TOUCH_CLOSE_TEXT "TAP HERE OR <MAP>: BACK TO PLAY"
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
    TILE_MARK, // never seen, on the edge of what was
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
    {150, 150, 200, "NOT YET SEEN", 0},
};

// One screen step per Direction, in half tiles across and quarter tiles down.
static const int s_nFacing[4][2] = {{1, -1}, {1, 1}, {-1, 1}, {-1, -1}};

// The small digits, three pixels wide, a row of bits (the left one high) for
// each of their five rows; then the minus sign.
static const unsigned char s_SmallDigits[11][SMALL_H] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
    {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1},
    {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}, {0, 0, 7, 0, 0}};
#define SMALL_MINUS 10

// Where the tiles go: cell (c, r) has its top-left corner at
// (nX + nHalf * (c - r), nY + nHalf / 2 * (c + r)), a diamond 2 x nHalf wide.
struct Layout
{
    int nHalf;
    int nX, nY;
};

// What a remembered cell shows: its kind, the number written on it, and
// whether a switched-off forcefield lies under the item seen there.
struct MapTile
{
    int nKind;
    int nNumber;
    int bFieldUnder;
};

static int KindOfType(int nType, int nParam)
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

// A forcefield once seen stays on the map: closed while the grid still holds
// it, else switched off by a chip, told so wherever the droid is. An item
// seen since on the floor it left keeps its own kind, outlined as the field.
static MapTile GetMapTile(int nCol, int nRow)
{
    int nParam = GetMapCell(nCol, nRow, LAYER_PARAM);
    MapTile tile = {KindOfType(GetMapCell(nCol, nRow, LAYER_TYPE), nParam), nParam, 0};
    if (GetMapField(nCol, nRow, LAYER_TYPE) != CELL_FORCEFIELD)
        return tile;
    int nField = GetMapField(nCol, nRow, LAYER_PARAM);
    if (g_lpCMaze->GetCell(nCol, nRow, LAYER_TYPE) == CELL_FORCEFIELD)
        return {TILE_FIELD, nField, 0};
    if (tile.nKind == TILE_FLOOR || tile.nKind == TILE_FIELD)
        return {TILE_FIELD_OFF, nField, 0};
    tile.bFieldUnder = -1;
    return tile;
}

static int LookColour(int nKind)
{
    return makecol(s_Looks[nKind].r, s_Looks[nKind].g, s_Looks[nKind].b);
}

// A tile dotted on every other pixel, over whatever lies at its centre, in a
// checkerboard that runs on across neighbouring tiles.
static void DrawDots(int x, int y, int nHalf, int nColour)
{
    int nBack = getpixel(g_pBackBuffer, x + nHalf, y + nHalf / 2);
    DrawDiamond(g_pBackBuffer, x, y, nHalf, nColour, -1);
    for (int yDot = y; yDot < y + nHalf; yDot++)
        for (int xDot = x + ((x + yDot + 1) & 1); xDot < x + 2 * nHalf; xDot += 2)
            if (getpixel(g_pBackBuffer, xDot, yDot) == nColour)
                putpixel(g_pBackBuffer, xDot, yDot, nBack);
}

static void DrawTile(int nKind, int x, int y, int nHalf)
{
    if (nKind == TILE_MARK)
        DrawDots(x, y, nHalf, LookColour(nKind));
    else if (nKind == TILE_FIELD_OFF)
    {
        DrawDiamond(g_pBackBuffer, x, y, nHalf, LookColour(TILE_FLOOR), -1);
        DrawDiamond(g_pBackBuffer, x, y, nHalf, LookColour(nKind), 0);
    }
    else
        DrawDiamond(g_pBackBuffer, x, y, nHalf, LookColour(nKind), -1);
}

// Whether a text nWidth x nHeight pixels, centred on a tile of nHalf, stays
// inside the tile: each of its rows is no wider than the tile's row there.
static int FitsTile(int nHalf, int nWidth, int nHeight)
{
    int nTop = (nHalf - nHeight) / 2;
    if (nTop < 0)
        return 0;
    for (int y = nTop; y < nTop + nHeight; y++)
        if ((nWidth + 1) / 2 > 2 * (MIN(y, nHalf - 1 - y) + 1))
            return 0;
    return 1;
}

static void DrawSmallText(const char* szText, int x, int y, int nColour)
{
    for (; *szText; szText++, x += SMALL_W + 1)
    {
        int nGlyph = *szText == '-' ? SMALL_MINUS : *szText - '0';
        for (int nRow = 0; nRow < SMALL_H; nRow++)
            for (int nBit = 0; nBit < SMALL_W; nBit++)
                if (s_SmallDigits[nGlyph][nRow] & (1 << (SMALL_W - 1 - nBit)))
                    putpixel(g_pBackBuffer, x + nBit, y + nRow, nColour);
    }
}

// A number inside its own tile, so that it hides no neighbour: in the
// built-in font where that fits, else in small digits, else not at all (X
// still names it in play). Black on the tile's colour; on a switched-off
// field, in the field's colour on the floor.
static void DrawNumber(int nNumber, int nKind, int x, int y, int nHalf)
{
    char szText[16];
    int nLength = snprintf(szText, sizeof szText, "%d", nNumber);
    int nInk = nKind == TILE_FIELD_OFF ? LookColour(TILE_FIELD) : makecol(0, 0, 0);
    int nWidth = nLength * GLYPH, nSmallWidth = nLength * (SMALL_W + 1) - 1;
    if (FitsTile(nHalf, nWidth, GLYPH))
        textout_ex(g_pBackBuffer, font, szText, x + nHalf - nWidth / 2, y + (nHalf - GLYPH) / 2,
                   nInk, -1);
    else if (FitsTile(nHalf, nSmallWidth, SMALL_H))
        DrawSmallText(szText, x + nHalf - nSmallWidth / 2, y + (nHalf - SMALL_H) / 2, nInk);
}

static int TileX(const Layout& layout, int nCol, int nRow)
{
    return layout.nX + layout.nHalf * (nCol - nRow);
}

static int TileY(const Layout& layout, int nCol, int nRow)
{
    return layout.nY + layout.nHalf / 2 * (nCol + nRow);
}

// The largest even tile at which every remembered cell, every mark and the
// droid fit the area, centred in it. Across, the tiles span nHalf for each
// step of c - r and one tile more; down, half of that for each step of c + r.
static Layout FitLayout(const CellSet& marks)
{
    int nWidth, nHeight;
    g_lpCMaze->GetMazeSize(&nWidth, &nHeight);
    int nLeft = g_nDroidX - g_nDroidY, nRight = nLeft;
    int nTop = g_nDroidX + g_nDroidY, nBottom = nTop;
    for (int nRow = 0; nRow < nHeight; nRow++)
        for (int nCol = 0; nCol < nWidth; nCol++)
            if (GetMapCell(nCol, nRow, LAYER_TYPE) != MAP_UNSEEN || marks[nCol + nRow * nWidth])
            {
                nLeft = MIN(nLeft, nCol - nRow);
                nRight = MAX(nRight, nCol - nRow);
                nTop = MIN(nTop, nCol + nRow);
                nBottom = MAX(nBottom, nCol + nRow);
            }
    int nSpanX = nRight - nLeft + 2, nSpanY = nBottom - nTop + 2;
    int nAreaW = MAP_AREA_RIGHT - MAP_AREA_LEFT + 1, nAreaH = MAP_AREA_BOTTOM - MAP_AREA_TOP + 1;
    int nHalf = MAX(TILE_HALF_MIN, MIN(nAreaW / nSpanX, 2 * nAreaH / nSpanY) & ~1);
    Layout layout;
    layout.nHalf = nHalf;
    layout.nX = MAP_AREA_LEFT + (nAreaW - nHalf * nSpanX) / 2 - nHalf * nLeft;
    layout.nY = MAP_AREA_TOP + (nAreaH - nHalf / 2 * nSpanY) / 2 - nHalf / 2 * nTop;
    return layout;
}

// Calls draw(tile, x, y) for every remembered cell, (x, y) its tile's corner.
template <typename Draw> static void ForEachTile(const Layout& layout, Draw draw)
{
    int nWidth, nHeight;
    g_lpCMaze->GetMazeSize(&nWidth, &nHeight);
    for (int nRow = 0; nRow < nHeight; nRow++)
        for (int nCol = 0; nCol < nWidth; nCol++)
        {
            MapTile tile = GetMapTile(nCol, nRow);
            if (tile.nKind != TILE_UNSEEN)
                draw(tile, TileX(layout, nCol, nRow), TileY(layout, nCol, nRow));
        }
}

static void DrawMarks(const Layout& layout, const CellSet& marks)
{
    int nWidth, nHeight;
    g_lpCMaze->GetMazeSize(&nWidth, &nHeight);
    for (int nRow = 0; nRow < nHeight; nRow++)
        for (int nCol = 0; nCol < nWidth; nCol++)
            if (marks[nCol + nRow * nWidth])
                DrawTile(TILE_MARK, TileX(layout, nCol, nRow), TileY(layout, nCol, nRow),
                         layout.nHalf);
}

static void DrawCells(const Layout& layout)
{
    int nHalf = layout.nHalf;
    ForEachTile(layout,
                [nHalf](const MapTile& tile, int x, int y)
                {
                    DrawTile(tile.nKind, x, y, nHalf);
                    if (tile.bFieldUnder)
                        DrawDiamond(g_pBackBuffer, x, y, nHalf, LookColour(TILE_FIELD_OFF), 0);
                });
    // Numbers go over every tile, so that no neighbour drawn later covers one.
    ForEachTile(layout,
                [nHalf](const MapTile& tile, int x, int y)
                {
                    if (s_Looks[tile.nKind].bNumber)
                        DrawNumber(tile.nNumber, tile.nKind, x, y, nHalf);
                });
}

// A triangle with its tip at (x, y), pointing along (nDX, nDY), a unit step
// of one axis: MARK_SIZE long and twice as wide.
static void DrawMark(int x, int y, int nDX, int nDY, int nColour)
{
    int xBase = x - nDX * MARK_SIZE, yBase = y - nDY * MARK_SIZE;
    triangle(g_pBackBuffer, x, y, xBase + nDY * MARK_SIZE, yBase + nDX * MARK_SIZE,
             xBase - nDY * MARK_SIZE, yBase - nDX * MARK_SIZE, nColour);
}

// The droid: its tile in its own colour with a black arrowhead inside
// towards its facing, covering no other cell.
static void DrawDroid(const Layout& layout)
{
    int nHalf = layout.nHalf, nColour = LookColour(TILE_DROID);
    int x = TileX(layout, g_nDroidX, g_nDroidY), y = TileY(layout, g_nDroidX, g_nDroidY);
    DrawDiamond(g_pBackBuffer, x, y, nHalf, nColour, -1);
    // From the centre (fCX, fCY), the middle of the faced edge lies at
    // (fDX, fDY), and the edge runs along (fDX, -fDY): the arrowhead's tip
    // goes most of the way there, its base across the centre.
    const int* pStep = s_nFacing[g_nDroidDir & 3];
    float fCX = x + nHalf - 0.5f, fCY = y + nHalf / 2 - 0.5f;
    float fDX = pStep[0] * nHalf / 2.0f, fDY = pStep[1] * nHalf / 4.0f;
    triangle(g_pBackBuffer, (int)(fCX + 0.8f * fDX), (int)(fCY + 0.8f * fDY),
             (int)(fCX + 0.3f * fDX), (int)(fCY - 0.9f * fDY), (int)(fCX - 0.9f * fDX),
             (int)(fCY + 0.3f * fDY), makecol(0, 0, 0));
}

// Four marks beside the area, on the droid's column and row, that lead the
// eye to it on a map of small tiles: above and below the area, and on the
// frame.
static void DrawDroidMarks(const Layout& layout)
{
    int nColour = LookColour(TILE_DROID);
    int xMid = TileX(layout, g_nDroidX, g_nDroidY) + layout.nHalf;
    int yMid = TileY(layout, g_nDroidX, g_nDroidY) + layout.nHalf / 2;
    DrawMark(xMid, MAP_AREA_TOP - 1, 0, 1, nColour);
    DrawMark(xMid, MAP_AREA_BOTTOM + 1, 0, -1, nColour);
    DrawMark(MAP_AREA_LEFT - 1, yMid, 1, 0, nColour);
    DrawMark(MAP_AREA_RIGHT + 1, yMid, -1, 0, nColour);
}

static void DrawLegend()
{
    Fade(g_pBackBuffer, MAP_AREA_LEFT, LEGEND_TOP, MAP_AREA_RIGHT - MAP_AREA_LEFT,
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
// map button (the keyboard's M on a pad without one) or its B, the
// on-screen MAP or a tap on the picture.
static const char* CloseText()
{
    if (!g_bPadInput)
        return g_bTouchInput ? TOUCH_CLOSE_TEXT : CLOSE_TEXT;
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

// How many places are left to see, beside the title.
static void DrawPlacesLeft(int nPlaces)
{
    char szText[64];
    snprintf(szText, sizeof szText, nPlaces == 1 ? PLACE_TEXT : PLACES_TEXT, nPlaces);
    DrawText(g_pBackBuffer, nPlaces ? szText : ALL_SEEN_TEXT, PLACES_X, TITLE_Y,
             makecol(255, 255, 255));
}

static void DrawOpenMap()
{
    clear_to_color(g_pBackBuffer, makecol(0, 0, 0));
    CellSet marks;
    int nPlaces = FindFrontier(FindInSight(), marks);
    Layout layout = FitLayout(marks);
    DrawCells(layout);
    DrawMarks(layout, marks);
    DrawDroid(layout);
    DrawLegend();
    DrawFrameAndTitle();
    DrawPlacesLeft(nPlaces);
    DrawDroidMarks(layout);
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
