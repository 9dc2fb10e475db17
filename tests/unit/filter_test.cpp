// filter_test.cpp -- the cell filter: every one of its rows, wall looks out
// of order, wildcard rows, the droid's directions and the pairs that have no
// animation.
#include "filter.h"
#include "state.h"

#include <gtest/gtest.h>

namespace
{

struct FilterCase
{
    int nType;
    int nParam;
    int nAnim;
};

const FilterCase s_Cases[] = {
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
    {CELL_WALL, 12, 15}, // wall looks 12..15 out of animation order
    {CELL_WALL, 13, 12},
    {CELL_WALL, 14, 13},
    {CELL_WALL, 15, 14},
    {CELL_FORCEFIELD, 0, 16}, // wildcard rows take any parameter
    {CELL_FORCEFIELD, 7, 16},
    {CELL_TELEPORT_KEY, 3, 17},
    {CELL_TELEPORT_KEY, 0, 17},
    {CELL_TELEPORT_PAD, 9, 18},
    {CELL_TELEPORT_PAD, 0, 18},
    {CELL_FUEL, 0, 19},
    {CELL_FUEL, 12, 19},
    {CELL_COMPUTER, -1, 20},
    {CELL_COMPUTER, 0, 20},
    {CELL_CHIP, 2, 21},
    {CELL_CHIP, 0, 21},
    {CELL_OBJECT, 0, 22},
    {CELL_OBJECT, 1, 23},
    {CELL_OBJECT, 2, 24},
    {CELL_OBJECT, 3, 25},
    {CELL_OBJECT, 4, 26},
    {CELL_REFUEL, 5, 27},
    {CELL_REFUEL, 0, 27},
    {CELL_RETURN, 0, 28},
    {CELL_RETURN, 3, 28},
    {CELL_DROID, DIR_UP, 29},
    {CELL_DROID, DIR_RIGHT, 30},
    {CELL_DROID, DIR_DOWN, 31},
    {CELL_DROID, DIR_LEFT, 32},
    {CELL_OBJECT, -1, -1}, // -1 as a parameter matches only wildcard rows
    {CELL_OBJECT, 5, -1},
    {CELL_WALL, 16, -1},
    {CELL_WALL, -1, -1},
    {CELL_DROID, 4, -1},
    {CELL_EMPTY, 0, -1},
    {11, 0, -1},
    {13, 0, -1},
    {-1, -1, -1},
};

TEST(Convert, MapsEveryPairToItsAnimationOrNone)
{
    for (const FilterCase& fc : s_Cases)
        EXPECT_EQ(fc.nAnim, Convert(fc.nType, fc.nParam))
            << "(" << fc.nType << ", " << fc.nParam << ")";
}

} // namespace
