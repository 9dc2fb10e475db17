// levelcheck.h -- what a level designer asks of a grid before anyone plays it:
// the map in print, which items can ever be reached, and the checks the
// game's level must pass (a closed planet, the droid beside the computer, no
// dead end, every gate seen on the way to its chip).
#ifndef RUVO_LEVELCHECK_H
#define RUVO_LEVELCHECK_H

#include "maze.h"

#include <cstdio>
#include <string>
#include <vector>

struct LevelItem
{
    int nCol, nRow; // where it lies
    int nType;      // a CellType
    int nParam;     // its number or look
};

// The name of a cell type for reports ("chip", "key"), "cell" for others.
const char* LevelCellName(int nType);
// Prints the grid with column and row rulers, one symbol per cell type, then
// every numbered cell (forcefields, chips, keys, pads, objects) with its place.
void PrintMap(const CMaze& maze, FILE* pOut);
// Items that no play can ever reach: walking from the droid, picking items up,
// switching forcefields off with the chips found and teleporting with the keys
// found. Returns them in row-major order.
std::vector<LevelItem> FindUnreachable(const CMaze& maze);
// Every cell a droid can ever get into that way, stand on or take an item
// from: per cell c + r * width, 1 when reached.
std::vector<char> FindReached(const CMaze& maze);
// Checks the level against the game's needs: one droid standing next to the
// computer, nMaxObjects collectable objects, every item reachable, a chip for
// every forcefield and a pad for every key, no cell on the grid's border
// reachable on foot or by teleport, and no tall scenery drawn over a cell the
// droid can reach (only the low bedrock and lava may stand to its lower left,
// lower right or below on the screen). Two proofs over the states the droid
// can get into (where it stands, the keys, chips and return item it carries,
// the chips it has used): no dead end, from which the computer could not be
// reached again without a reload, and no way to a chip that never passes
// within sight of a forcefield of the chip's number. Returns the problems
// found, none if fine.
std::vector<std::string> CheckLevel(const CMaze& maze, int nObjects);

#endif
