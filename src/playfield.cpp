// playfield.cpp -- the isometric playfield: the cells around the droid drawn
// in painter's order, the world sliding and its edges fading during a move,
// the droid shown through whatever is drawn over it, and the floor grid.
#include "playfield.h"

#include "anim.h"
#include "common.h"
#include "filter.h"
#include "game.h"
#include "settings.h"
#include "state.h"

#include <vector>

#define VIEW_CENTRE 4             // window column and row of the droid
#define FIELD_X 280.0f            // screen x of window cell (0, 0)
#define CELL_DX 40.0f             // screen pixels across per window column or row
#define CELL_DY 20.0f             // screen pixels down per window column or row
#define LIGHT_FULL 255            // light level that draws a sprite black
#define GHOST_ALPHA 150           // opacity of the droid shown through what covers it, of 255
#define OUTLINE_RGB 150, 245, 255 // the droid's outline through what covers it
#define FLOOR_TOP 60              // the floor diamond's top row in a cell's picture
#define FLOOR_HALF 40             // half the floor diamond's width
#define GRID_RGB 34, 42, 70       // the floor grid: faint on the black floor

// The window of one frame: its extent, and during a move the direction of
// travel that decides which edge fades in and which fades out.
struct View
{
    int nFirstCol, nLastCol; // window columns drawn
    int nFirstRow, nLastRow; // window rows drawn
    int nDX, nDY;            // step of the move under way, 0 standing
    int nShade;              // fade amount of the move, truncated
};

static View MakeView()
{
    const int nNear = VIEW_CENTRE - VIEW_RADIUS, nFar = VIEW_CENTRE + VIEW_RADIUS;
    View view = {nNear, nFar, nNear, nFar, 0, 0, 0};
    if (!g_bMoving)
        return view;
    SetDirection(view.nDX, view.nDY, 0);
    // The window reaches one cell further on the side the droid moves to.
    view.nFirstCol += MIN(view.nDX, 0);
    view.nLastCol += MAX(view.nDX, 0);
    view.nFirstRow += MIN(view.nDY, 0);
    view.nLastRow += MAX(view.nDY, 0);
    view.nShade = (int)g_fShadeStep;
    return view;
}

// The player's droid as the painter's pass drew it: its picture and where.
struct DroidShot
{
    RLE_SPRITE* pSprite; // null until the droid is drawn
    int nX, nY;
};

// Kept from frame to frame, as the droid's picture keeps its size.
static BITMAP* s_pDrawn;            // the back buffer under the droid right after it was drawn
static BITMAP* s_pShape;            // the droid's own pixels over the mask colour
static std::vector<char> s_Covered; // the droid's pixels something was drawn over

// Light of window cell (c, r) for a fade amount: the incoming edge brightens
// as the outgoing edge darkens; every other cell is unlit.
static int CellLight(const View& view, int c, int r, int nShade)
{
    int nAlong = view.nDX ? c : r;
    int nStep = view.nDX ? view.nDX : view.nDY;
    int nLight = 0;
    if (nStep && nAlong == VIEW_CENTRE + nStep * (VIEW_RADIUS + 1))
        nLight = LIGHT_FULL - nShade;
    else if (nStep && nAlong == VIEW_CENTRE - nStep * VIEW_RADIUS)
        nLight = nShade;
    return MID(0, nLight, LIGHT_FULL);
}

// pBmp if it is w x h, else a new bitmap of that size in its place (null
// when there is no memory for it).
static BITMAP* FitBitmap(BITMAP* pBmp, int w, int h)
{
    if (pBmp && pBmp->w == w && pBmp->h == h)
        return pBmp;
    if (pBmp)
        destroy_bitmap(pBmp);
    return create_bitmap(w, h);
}

static void TakeDroidShot(DroidShot& shot, RLE_SPRITE* pSprite, int nX, int nY)
{
    s_pDrawn = FitBitmap(s_pDrawn, pSprite->w, pSprite->h);
    if (!s_pDrawn)
        return;
    shot = {pSprite, nX, nY};
    blit(g_pBackBuffer, s_pDrawn, nX, nY, 0, 0, pSprite->w, pSprite->h);
}

static bool InShape(BITMAP* pShape, int x, int y)
{
    return x >= 0 && y >= 0 && x < pShape->w && y < pShape->h &&
           getpixel(pShape, x, y) != bitmap_mask_color(pShape);
}

// Whatever was drawn over the droid, the droid shows through it: faintly,
// facing arrow and all, with its outline bright where it is covered.
static void ShowCoveredDroid(const DroidShot& shot)
{
    s_pShape = FitBitmap(s_pShape, s_pDrawn->w, s_pDrawn->h);
    BITMAP* pShape = s_pShape;
    if (!pShape)
        return;
    clear_to_color(pShape, bitmap_mask_color(pShape));
    draw_rle_sprite(pShape, shot.pSprite, 0, 0);
    std::vector<char>& covered = s_Covered;
    covered.assign(pShape->w * pShape->h, 0);
    bool bCovered = false;
    for (int y = 0; y < pShape->h; y++)
        for (int x = 0; x < pShape->w; x++)
        {
            int nX = shot.nX + x, nY = shot.nY + y;
            if (InShape(pShape, x, y) && is_inside_bitmap(g_pBackBuffer, nX, nY, 0) &&
                getpixel(g_pBackBuffer, nX, nY) != getpixel(s_pDrawn, x, y))
            {
                covered[x + y * pShape->w] = 1;
                bCovered = true;
            }
        }
    if (bCovered)
    {
        set_trans_blender(0, 0, 0, GHOST_ALPHA);
        draw_trans_rle_sprite(g_pBackBuffer, shot.pSprite, shot.nX, shot.nY);
        set_trans_blender(0, 0, 0, 0);
        int nOutline = makecol(OUTLINE_RGB);
        for (int y = 0; y < pShape->h; y++)
            for (int x = 0; x < pShape->w; x++)
                if (covered[x + y * pShape->w] &&
                    (!InShape(pShape, x - 1, y) || !InShape(pShape, x + 1, y) ||
                     !InShape(pShape, x, y - 1) || !InShape(pShape, x, y + 1)))
                    putpixel(g_pBackBuffer, shot.nX + x, shot.nY + y, nOutline);
    }
}

static int GetWindowCell(int c, int r, int nLayer)
{
    return g_lpCMaze->GetCell(g_nDroidX + c - VIEW_CENTRE, g_nDroidY + r - VIEW_CENTRE, nLayer);
}

// The top-left corner of window cell (c, r)'s picture, slid with the world
// unless it is the droid's, which stays in its place.
static void PlaceCell(int c, int r, int bSlides, int* pX, int* pY)
{
    float fX = FIELD_X + CELL_DX * c - CELL_DX * r;
    float fY = CELL_DY * c + CELL_DY * r;
    if (bSlides)
    {
        fX += g_fDroidXStep;
        fY += g_fDroidYStep;
    }
    *pX = (int)fX;
    *pY = (int)fY;
}

static void DrawCell(const View& view, int c, int r, DroidShot& shot)
{
    int nType = GetWindowCell(c, r, LAYER_TYPE);
    if (nType == CELL_EMPTY)
        return;
    int nShade = 0, nOffset = 0;
    if (nType == CELL_DROID)
        nOffset = g_bMoving ? ANIM_MOVING_OFFSET : 0; // the droid walks on the spot
    else
        nShade = view.nShade;
    int nX, nY;
    PlaceCell(c, r, nType != CELL_DROID, &nX, &nY);
    int nAnim = Convert(nType, GetWindowCell(c, r, LAYER_PARAM));
    if (nAnim < 0)
        return;
    int nFrame = g_pAnim->GetFrame(nAnim + nOffset);
    if (nFrame < 0)
        return;
    RLE_SPRITE* pSprite = (RLE_SPRITE*)g_pDataFile[nFrame].dat;
    int nLight = CellLight(view, c, r, nShade);
    // Unlit, a lit draw leaves every pixel as it is: the plain draw is cheaper.
    if (nLight == 0)
        draw_rle_sprite(g_pBackBuffer, pSprite, nX, nY);
    else
        draw_lit_rle_sprite(g_pBackBuffer, pSprite, nX, nY, nLight);
    if (nType == CELL_DROID && c == VIEW_CENTRE && r == VIEW_CENTRE)
        TakeDroidShot(shot, pSprite, nX, nY);
}

void DrawDiamond(BITMAP* pBmp, int x, int y, int nHalf, int nColour, int bFilled)
{
    for (int i = 0; i < nHalf / 2; i++)
    {
        int nLeft = x + nHalf - 2 * (i + 1), nRight = x + nHalf + 2 * i + 1; // two more a row
        int yTop = y + i, yBottom = y + nHalf - 1 - i;
        if (bFilled)
        {
            hline(pBmp, nLeft, yTop, nRight, nColour);
            hline(pBmp, nLeft, yBottom, nRight, nColour);
            continue;
        }
        for (int yRow : {yTop, yBottom})
        {
            hline(pBmp, nLeft, yRow, nLeft + 1, nColour);
            hline(pBmp, nRight - 1, yRow, nRight, nColour);
        }
    }
}

// Floor that the droid may stand on: free, under the droid, or under an item
// lying on it.
static int IsFloorCell(int nType)
{
    return nType == CELL_EMPTY || nType == CELL_DROID || IsPickUpType(nType);
}

// The outline of every floor cell of the window, dimmed with the edges that
// fade during a move, before anything else is drawn over it.
static void DrawFloorGrid(const View& view)
{
    const int nRgb[3] = {GRID_RGB};
    for (int r = view.nFirstRow; r <= view.nLastRow; r++)
        for (int c = view.nFirstCol; c <= view.nLastCol; c++)
        {
            if (!IsFloorCell(GetWindowCell(c, r, LAYER_TYPE)))
                continue;
            int nBright = LIGHT_FULL - CellLight(view, c, r, view.nShade);
            int nX, nY;
            PlaceCell(c, r, 1, &nX, &nY);
            DrawDiamond(g_pBackBuffer, nX, nY + FLOOR_TOP, FLOOR_HALF,
                        makecol(nRgb[0] * nBright / LIGHT_FULL, nRgb[1] * nBright / LIGHT_FULL,
                                nRgb[2] * nBright / LIGHT_FULL),
                        0);
        }
}

int Compile()
{
    set_trans_blender(0, 0, 0, 0);
    if (g_enuGameState == GAME_PLAYING && !g_bMenu)
        g_pAnim->Advance(g_nTimer);
    View view = MakeView();
    if (g_bFloorGrid)
        DrawFloorGrid(view);
    // Later cells cover earlier ones: facing across the screen, row by row;
    // facing up or down it, column by column.
    int bByRow = g_nDroidDir == DIR_RIGHT || g_nDroidDir == DIR_LEFT;
    int nOuterFirst = bByRow ? view.nFirstRow : view.nFirstCol;
    int nOuterLast = bByRow ? view.nLastRow : view.nLastCol;
    int nInnerFirst = bByRow ? view.nFirstCol : view.nFirstRow;
    int nInnerLast = bByRow ? view.nLastCol : view.nLastRow;
    DroidShot shot = {NULL, 0, 0};
    for (int nOuter = nOuterFirst; nOuter <= nOuterLast; nOuter++)
        for (int nInner = nInnerFirst; nInner <= nInnerLast; nInner++)
            DrawCell(view, bByRow ? nInner : nOuter, bByRow ? nOuter : nInner, shot);
    if (shot.pSprite)
        ShowCoveredDroid(shot);
    return 0;
}
