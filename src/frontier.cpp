// frontier.cpp -- the marks of what is not yet seen: what a droid could ever
// reach and see, and the unseen cells on the edge of the map's memory.
#include "frontier.h"

#include "map.h"
#include "state.h"

#include <algorithm>

static const int s_nSides[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

// Whether the droid can ever stand on a cell of the grid: forcefields all
// have their chips, and items can be taken.
static int IsPassable(int nType)
{
    return nType == CELL_EMPTY || nType == CELL_DROID || nType == CELL_FORCEFIELD ||
           IsPickUpType(nType);
}

// Whether a remembered cell leads on: the droid stands on it, or will once
// it is free, or lands beside it.
static int IsLeading(int nType)
{
    return nType == CELL_EMPTY || nType == CELL_FORCEFIELD || nType == CELL_TELEPORT_PAD ||
           IsPickUpType(nType);
}

static int HasKey(int nPad)
{
    for (const Pocket& pocket : g_Pockets)
        if (pocket.nType == CELL_TELEPORT_KEY && pocket.nParam == nPad)
            return 1;
    int nWidth, nHeight;
    g_lpCMaze->GetMazeSize(&nWidth, &nHeight);
    for (int nRow = 0; nRow < nHeight; nRow++)
        for (int nCol = 0; nCol < nWidth; nCol++)
            if (g_lpCMaze->GetCell(nCol, nRow, LAYER_TYPE) == CELL_TELEPORT_KEY &&
                g_lpCMaze->GetCell(nCol, nRow, LAYER_PARAM) == nPad)
                return 1;
    return 0;
}

// Grows reached on foot from every cell pushed on open. Returns whether a
// pad came within reach on the way.
static int Walk(CellSet& reached, std::vector<int>& open, int nWidth, int nHeight)
{
    int bPad = 0;
    while (!open.empty())
    {
        int nCell = open.back();
        open.pop_back();
        for (const int* pSide : s_nSides)
        {
            int nCol = nCell % nWidth + pSide[0], nRow = nCell / nWidth + pSide[1];
            if (nCol < 0 || nRow < 0 || nCol >= nWidth || nRow >= nHeight)
                continue;
            int nNext = nCol + nRow * nWidth, nType = g_lpCMaze->GetCell(nCol, nRow, LAYER_TYPE);
            bPad |= nType == CELL_TELEPORT_PAD;
            if (!reached[nNext] && IsPassable(nType))
            {
                reached[nNext] = 1;
                open.push_back(nNext);
            }
        }
    }
    return bPad;
}

// Where a key may land the droid: every cell beside a pad it leads to.
static void ReachLandings(CellSet& reached, std::vector<int>& open, int nWidth, int nHeight)
{
    for (int nRow = 0; nRow < nHeight; nRow++)
        for (int nCol = 0; nCol < nWidth; nCol++)
        {
            if (g_lpCMaze->GetCell(nCol, nRow, LAYER_TYPE) != CELL_TELEPORT_PAD ||
                !HasKey(g_lpCMaze->GetCell(nCol, nRow, LAYER_PARAM)))
                continue;
            for (const int* pSide : s_nSides)
            {
                int c = nCol + pSide[0], r = nRow + pSide[1];
                if (c >= 0 && r >= 0 && c < nWidth && r < nHeight && !reached[c + r * nWidth] &&
                    IsPassable(g_lpCMaze->GetCell(c, r, LAYER_TYPE)))
                {
                    reached[c + r * nWidth] = 1;
                    open.push_back(c + r * nWidth);
                }
            }
        }
}

CellSet FindInSight()
{
    int nWidth, nHeight;
    g_lpCMaze->GetMazeSize(&nWidth, &nHeight);
    CellSet reached(nWidth * nHeight, 0);
    std::vector<int> open = {g_nDroidX + g_nDroidY * nWidth,
                             g_nDroidXOrig + g_nDroidYOrig * nWidth};
    for (int nCell : open)
        reached[nCell] = 1;
    if (Walk(reached, open, nWidth, nHeight))
    {
        ReachLandings(reached, open, nWidth, nHeight);
        Walk(reached, open, nWidth, nHeight);
    }
    CellSet inSight(nWidth * nHeight, 0);
    for (int nRow = 0; nRow < nHeight; nRow++)
        for (int nCol = 0; nCol < nWidth; nCol++)
            if (reached[nCol + nRow * nWidth])
                for (int r = std::max(0, nRow - VIEW_RADIUS);
                     r <= std::min(nHeight - 1, nRow + VIEW_RADIUS); r++)
                    for (int c = std::max(0, nCol - VIEW_RADIUS);
                         c <= std::min(nWidth - 1, nCol + VIEW_RADIUS); c++)
                        inSight[c + r * nWidth] = 1;
    return inSight;
}

// Whether a cell in sight was never seen and borders a remembered cell that
// leads on, or with bAnySide any remembered cell.
static int IsMark(const CellSet& inSight, int nCol, int nRow, int nWidth, int bAnySide)
{
    if (GetMapCell(nCol, nRow, LAYER_TYPE) != MAP_UNSEEN || !inSight[nCol + nRow * nWidth])
        return 0;
    for (const int* pSide : s_nSides)
    {
        int nType = GetMapCell(nCol + pSide[0], nRow + pSide[1], LAYER_TYPE);
        if (IsLeading(nType) || (bAnySide && nType != MAP_UNSEEN))
            return 1;
    }
    return 0;
}

// Marks with IsMark; returns how many.
static int MarkCells(const CellSet& inSight, CellSet& marks, int bAnySide)
{
    int nWidth, nHeight, nMarks = 0;
    g_lpCMaze->GetMazeSize(&nWidth, &nHeight);
    marks.assign(nWidth * nHeight, 0);
    for (int nRow = 0; nRow < nHeight; nRow++)
        for (int nCol = 0; nCol < nWidth; nCol++)
            nMarks += marks[nCol + nRow * nWidth] =
                (char)IsMark(inSight, nCol, nRow, nWidth, bAnySide);
    return nMarks;
}

// Clears the place that holds the mark at nCell from unvisited.
static void VisitPlace(CellSet& unvisited, int nCell, int nWidth, int nHeight)
{
    std::vector<int> open = {nCell};
    unvisited[nCell] = 0;
    while (!open.empty())
    {
        int nCol = open.back() % nWidth, nRow = open.back() / nWidth;
        open.pop_back();
        for (int r = std::max(0, nRow - 1); r <= std::min(nHeight - 1, nRow + 1); r++)
            for (int c = std::max(0, nCol - 1); c <= std::min(nWidth - 1, nCol + 1); c++)
                if (unvisited[c + r * nWidth])
                {
                    unvisited[c + r * nWidth] = 0;
                    open.push_back(c + r * nWidth);
                }
    }
}

int FindFrontier(const CellSet& inSight, CellSet& marks)
{
    int nWidth, nHeight;
    g_lpCMaze->GetMazeSize(&nWidth, &nHeight);
    // Ground that only a key leads to may lie past walls the droid has seen
    // from too far off: once nothing else is left, the edge past those walls
    // is marked where a droid could still see more.
    if (MarkCells(inSight, marks, 0) == 0)
        MarkCells(inSight, marks, 1);
    CellSet unvisited = marks;
    int nPlaces = 0;
    for (int nCell = 0; nCell < nWidth * nHeight; nCell++)
        if (unvisited[nCell])
        {
            VisitPlace(unvisited, nCell, nWidth, nHeight);
            nPlaces++;
        }
    return nPlaces;
}
