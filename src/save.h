// save.h -- the one save slot, ./savegame: the grid followed by a block
// holding the rest of the game in progress.
#ifndef RUVO_SAVE_H
#define RUVO_SAVE_H

#define SAVE_FILE "./savegame"

// Returns 0, or ERR_SAVE (the previous slot is then intact).
int SaveGame();
// Returns 0, or ERR_LOAD (the game in progress is then untouched).
int LoadGame();

#endif
