// datafile_fuzzer.cpp -- CheckDataFile on arbitrary data files: the input is
// the file's content as the library reads it (before packing and password).
// What the check passes, load_datafile must load without fault.
#include "datacheck.h"
#include "datwriter.h"
#include "scratch.h"

#include <allegro.h>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Require(InitDataWriter() == 0, "library started without a display");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static const std::string s_szFile = ScratchPath("fuzz.dat");
    packfile_password(RUVO_DATA_PASSWORD);
    PACKFILE* pFile = pack_fopen(s_szFile.c_str(), F_WRITE_PACKED);
    Require(pFile != NULL, "data file written");
    pack_fwrite(pData, nSize, pFile);
    pack_fclose(pFile);
    if (CheckDataFile(s_szFile.c_str()))
    {
        DATAFILE* pLoaded = load_datafile(s_szFile.c_str());
        Require(pLoaded != NULL, "what the check passes, the library loads");
        CheckGameObjects(pLoaded); // whatever the loaded array holds
        unload_datafile(pLoaded);
    }
    packfile_password(NULL);
    return 0;
}
