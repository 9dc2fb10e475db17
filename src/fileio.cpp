// fileio.cpp -- replacing a file durably: written whole into a file of its own
// beside it, made durable and then moved over it, by the platform's calls.
#include "fileio.h"

#include <climits>
#include <cstdlib>
#include <unistd.h>

// The file is created new under a unique name, so nothing planted or left
// there is ever opened.
#define TEMP_SUFFIX ".XXXXXX"

// Writes through pWrite into the new file nFd, syncs it to the disk and
// closes it. Returns 1, or 0 when any step fails.
static int WriteSynced(int nFd, int (*pWrite)(FILE* pFile))
{
    FILE* pFile = fdopen(nFd, "wb");
    if (!pFile)
    {
        close(nFd);
        return 0;
    }
    int nOk = pWrite(pFile) && fflush(pFile) == 0 && SyncFile(nFd);
    if (fclose(pFile) != 0)
        nOk = 0;
    return nOk;
}

int ReplaceFile(const char* szFile, int (*pWrite)(FILE* pFile))
{
    // A file the player made read-only stays as it is.
    if (access(szFile, F_OK) == 0 && access(szFile, W_OK) != 0)
        return 0;
    char szTemp[PATH_MAX];
    snprintf(szTemp, sizeof szTemp, "%s" TEMP_SUFFIX, szFile);
    int nFd = mkstemp(szTemp);
    if (nFd < 0)
        return 0;
    if (!WriteSynced(nFd, pWrite) || !MoveOver(szTemp, szFile))
    {
        unlink(szTemp);
        return 0;
    }
    return 1;
}
