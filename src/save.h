// save.h -- the one save slot, ./savegame: the grid followed by a block
// holding the rest of the game in progress.
#ifndef RUVO_SAVE_H
#define RUVO_SAVE_H

#include "fileio.h"

#define SAVE_BLOCK_BYTES 64 // droid, objects, paces, fuel and pockets behind the grid

// Writes the game in progress to the slot, durably, and the map's memory
// beside it. Returns 0, or ERR_SAVE when the slot exists and the player may
// not write it, or when any step of writing fails; the previous slot is then
// intact.
int SaveGame();
// Replaces the game in progress by the slot, and the map's memory by the
// file beside it (LoadMap). Returns 0, or ERR_LOAD when the
// slot is missing, short, not a descriptor, holds no grid or holds values the
// game never writes; the game in progress is then untouched.
int LoadGame();
// Returns 1 when the file szFile holds a slot that LoadGame would take, else
// 0; reads it only, changing nothing.
int IsLoadableSlot(const char* szFile);

#endif
