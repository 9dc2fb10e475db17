// scratch.cpp -- the scratch directory and the small file helpers shared by
// the fuzzers and the soak bot.
#include "scratch.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ftw.h>
#include <iterator>
#include <unistd.h>

// Keeps one temporary directory per process: the first ScratchPath call creates it and registers
// its removal, and later calls reuse the name held in s_szDir.
static std::string s_szDir; // the scratch directory, "" until made

// Returns 0 on success; a nonzero result makes nftw stop, leaving the remaining entries in place.
static int RemoveEntry(const char* szPath, const struct stat*, int, struct FTW*)
{
    return remove(szPath);
}

static void RemoveScratch()
{
    const int nOpenDirs = 4;
    // FTW_DEPTH visits a directory after its contents, as remove needs it empty; FTW_PHYS keeps
    // the walk from following symbolic links.
    nftw(s_szDir.c_str(), RemoveEntry, nOpenDirs, FTW_DEPTH | FTW_PHYS);
}

std::string ScratchPath(const char* szName)
{
    if (s_szDir.empty())
    {
        // A writable array, because mkdtemp replaces the X's in place.
        char szTemplate[] = "/tmp/ruvo-fuzz-XXXXXX";
        Require(mkdtemp(szTemplate) != NULL, "scratch directory made");
        s_szDir = szTemplate;
        atexit(RemoveScratch);
    }
    return s_szDir + "/" + szName;
}

void EnterScratch()
{
    std::string szAny = ScratchPath("");
    Require(chdir(szAny.c_str()) == 0, "in the scratch directory");
}

void WriteBytes(const std::string& szPath, const uint8_t* pData, size_t nSize)
{
    std::ofstream file(szPath, std::ios::binary | std::ios::trunc);
    file.write((const char*)pData, nSize);
    Require(file.good(), "scratch file written");
}

std::vector<uint8_t> ReadBytes(const std::string& szPath)
{
    std::ifstream file(szPath, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file),
                                std::istreambuf_iterator<char>());
}

void Require(bool bHolds, const char* szWhat)
{
    if (bHolds)
        return;
    fprintf(stderr, "broken: %s\n", szWhat);
    // abort skips atexit handlers, so RemoveScratch doesn't run and the files stay on disk.
    abort();
}
