// fileio_win.cpp -- the save slot's file calls on Windows: the C library's
// commit (FlushFileBuffers) and a write-through MoveFileEx. Windows has no
// directory to sync: the write-through move is on the disk when it returns.
#include "fileio.h"

#include <io.h>
#include <windows.h>

int SyncFile(int nFd)
{
    return _commit(nFd) == 0;
}

int MoveOver(const char* szFrom, const char* szTo)
{
    return MoveFileExA(szFrom, szTo, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
