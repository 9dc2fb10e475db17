// map.h -- the map's memory: what the droid has seen since the game began,
// kept beside the save slot in a file of its own. Headless: the map is
// opened and drawn by mapview.
#ifndef RUVO_MAP_H
#define RUVO_MAP_H

#include "fileio.h"

#include <functional>

#define MAP_FILE SAVE_FILE ".map" // the memory of the game in the slot
#define MAP_UNSEEN (-1)           // remembered type of a cell never seen
#define MAP_HINT_DUE (-1)         // the hint starts with the next frame of play
#define LOOK_LAVA 15              // the wall look of the lava pit

extern int g_bMap;        // the map is open, 0 or 1
extern int g_nMapHintEnd; // tick at which the hint to the map ends; 0 none, or MAP_HINT_DUE

// What the droid sees standing at (nCol, nRow): every cell of the grid that the
// playfield draws around it, as g_lpCMaze holds it now, the droid's own cell
// as floor. Calls remember(nCol, nRow, nType, nParam) for each.
void LookAround(int nCol, int nRow,
                const std::function<void(int nCol, int nRow, int nType, int nParam)>& remember);
// Adds what the standing droid sees to the memory.
void RememberSight();
// A layer of the remembered cell: its type is MAP_UNSEEN for a cell never
// seen and for any position outside the grid.
int GetMapCell(int nCol, int nRow, int nLayer);
// A layer of the forcefield the droid once saw at the cell, whatever it has
// seen there since: type CELL_FORCEFIELD and the field's number, or
// CELL_EMPTY where it never saw one.
int GetMapField(int nCol, int nRow, int nLayer);
// Forgets everything for a new game on g_lpCMaze: the map closed, the hint due.
void ForgetMap();

// Writes the memory to MAP_FILE as durably as the slot. Returns 1, or 0 when
// any step fails; the previous file is then intact.
int SaveMap();
// Replaces the memory by MAP_FILE. A file missing, of another grid size or
// damaged in any way leaves the memory empty, to fill again as the droid looks.
void LoadMap();

// Whether a wall look is low: the bedrock shelf and the lava, drawn no higher
// than the droid's tracks; every other look is tall scenery.
int IsLowLook(int nLook);

#endif
