// fileio.h -- the platform's file calls behind the save slot: making a file
// just written durable, and moving it over the slot. One file per platform.
#ifndef RUVO_FILEIO_H
#define RUVO_FILEIO_H

// Makes what was written through the open descriptor nFd durable on the
// disk. Returns 1, or 0 when the disk reports a failure (a full disk).
int SyncFile(int nFd);
// Moves the closed file szFrom over szTo, replacing it in one step, and
// returns once the move itself is on the disk. Returns 1, or 0 when the move
// or making it durable fails; szFrom may then still exist.
int MoveOver(const char* szFrom, const char* szTo);

#endif
