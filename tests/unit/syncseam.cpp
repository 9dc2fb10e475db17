// syncseam.cpp -- the wrappers the linker puts in place of fsync and rename
// for the unit tests: each records the call, then does the real one unless a
// test asked for a fault.
#include "syncseam.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

extern "C" int __real_fsync(int nFd);
extern "C" int __real_rename(const char* szFrom, const char* szTo);

static bool s_bRecording = false;
static FileSync s_enuSync = FILE_SYNC_WORKS;
static int s_nStallFd = -1;
static std::vector<std::string> s_Calls;

SyncRecorder::SyncRecorder(FileSync enuSync, int nStallFd)
{
    s_Calls.clear();
    s_enuSync = enuSync;
    s_nStallFd = nStallFd;
    s_bRecording = true;
}

SyncRecorder::~SyncRecorder()
{
    s_bRecording = false;
    s_enuSync = FILE_SYNC_WORKS;
}

std::vector<std::string> SyncRecorder::Calls() const
{
    return s_Calls;
}

extern "C" int __wrap_fsync(int nFd)
{
    if (!s_bRecording)
        return __real_fsync(nFd);
    struct stat info;
    bool bFile = fstat(nFd, &info) == 0 && !S_ISDIR(info.st_mode);
    s_Calls.push_back(bFile ? "sync file of " + std::to_string(info.st_size) + " bytes"
                            : "sync directory");
    if (bFile && s_enuSync == FILE_SYNC_FAILS)
    {
        errno = ENOSPC;
        return -1;
    }
    if (bFile && s_enuSync == FILE_SYNC_STALLS)
    {
        if (write(s_nStallFd, "s", 1) != 1)
            _exit(126);
        for (;;)
            pause();
    }
    return __real_fsync(nFd);
}

extern "C" int __wrap_rename(const char* szFrom, const char* szTo)
{
    if (s_bRecording)
        s_Calls.push_back(std::string("rename to ") + szTo);
    return __real_rename(szFrom, szTo);
}
