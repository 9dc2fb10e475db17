// fileio.h -- the game's files on the disk: where the slot lies, and writing
// a file whole so that a failure or a crash never costs the previous one.
// The platform's calls behind that write are in one file per platform.
#ifndef RUVO_FILEIO_H
#define RUVO_FILEIO_H

#include <cstdio>

#define SAVE_FILE "./savegame" // the one save slot

// Writes szFile whole through pWrite (1 for success, 0 for a failed write)
// into a new file beside it, syncs that to the disk and moves it over szFile.
// Returns 1, or 0 when szFile exists and the player may not write it or when
// any step fails; szFile is then as it was.
int ReplaceFile(const char* szFile, int (*pWrite)(FILE* pFile));

// The platform's part of ReplaceFile.
// Makes what was written through the open descriptor nFd durable on the
// disk. Returns 1, or 0 when the disk reports a failure (a full disk).
int SyncFile(int nFd);
// Moves the closed file szFrom over szTo, replacing it in one step, and
// returns once the move itself is on the disk. Returns 1, or 0 when the move
// or making it durable fails; szFrom may then still exist.
int MoveOver(const char* szFrom, const char* szTo);

#endif
