// filter.cpp -- the cell filter: which animation shows a (nType, nParam) pair
// of a maze cell or a pocket item.
#include "filter.h"

#include "state.h"

#define ANY_PARAM (-1) // the row matches every nParam

struct FilterRow
{
    int nType;  // a CellType
    int nParam; // the look, or ANY_PARAM
    int nAnim;  // animation index
};

// Wall looks 12 to 15 are not in animation order; the droid's rows are its
// standing animations, one per direction.
static const FilterRow g_pFilter[] = {
    {CELL_WALL, 0, 0},
    {CELL_WALL, 1, 1},
    {CELL_WALL, 2, 2},
    {CELL_WALL, 3, 3},
    {CELL_WALL, 4, 4},
    {CELL_WALL, 5, 5},
    {CELL_WALL, 6, 6},
    {CELL_WALL, 7, 7},
    {CELL_WALL, 8, 8},
    {CELL_WALL, 9, 9},
    {CELL_WALL, 10, 10},
    {CELL_WALL, 11, 11},
    {CELL_WALL, 12, 15},
    {CELL_WALL, 13, 12},
    {CELL_WALL, 14, 13},
    {CELL_WALL, 15, 14},
    {CELL_FORCEFIELD, ANY_PARAM, 16},
    {CELL_TELEPORT_KEY, ANY_PARAM, 17},
    {CELL_TELEPORT_PAD, ANY_PARAM, 18},
    {CELL_FUEL, ANY_PARAM, 19},
    {CELL_COMPUTER, ANY_PARAM, 20},
    {CELL_CHIP, ANY_PARAM, 21},
    {CELL_OBJECT, 0, 22},
    {CELL_OBJECT, 1, 23},
    {CELL_OBJECT, 2, 24},
    {CELL_OBJECT, 3, 25},
    {CELL_OBJECT, 4, 26},
    {CELL_REFUEL, ANY_PARAM, 27},
    {CELL_RETURN, ANY_PARAM, 28},
    {CELL_DROID, DIR_UP, 29},
    {CELL_DROID, DIR_RIGHT, 30},
    {CELL_DROID, DIR_DOWN, 31},
    {CELL_DROID, DIR_LEFT, 32},
};

int Convert(int nType, int nParam)
{
    for (const FilterRow& row : g_pFilter)
        if (row.nType == nType && (row.nParam == ANY_PARAM || row.nParam == nParam))
            return row.nAnim;
    return -1;
}
