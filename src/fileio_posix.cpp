// fileio_posix.cpp -- the save slot's file calls on Linux and other POSIX
// systems: fsync, rename, and the sync of the directory holding the rename.
#include "fileio.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <libgen.h>
#include <unistd.h>

int SyncFile(int nFd)
{
    return fsync(nFd) == 0;
}

// A rename lives in its directory: until that is synced a crash may undo it.
// Returns 1, or 0 when the directory cannot be synced.
static int SyncDirectoryOf(const char* szPath)
{
    char szDir[PATH_MAX];
    snprintf(szDir, sizeof szDir, "%s", szPath);
    int nFd = open(dirname(szDir), O_RDONLY | O_DIRECTORY);
    if (nFd < 0)
        return 0;
    // Some filesystems cannot sync a directory, and need not.
    int nOk = fsync(nFd) == 0 || errno == EINVAL;
    close(nFd);
    return nOk;
}

int MoveOver(const char* szFrom, const char* szTo)
{
    return rename(szFrom, szTo) == 0 && SyncDirectoryOf(szTo);
}
