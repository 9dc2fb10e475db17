// headless.cpp -- starts the library without a display once for every unit
// test, and builds the fixture data files.
#include "headless.h"

#include "datwriter.h"
#include "levelsrc.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

// Gives the unit tests their common main and their data files. LoadFixtureData paints a plain
// picture per position, compiles the level text, writes both to a temporary file and loads that
// back, so tests go through the real file format; LoadGameData opens the built file instead. Both
// return NULL if loading fails.
#define FIXTURE_PASSWORD RUVO_DATA_PASSWORD

int FixtureColour(int nObject)
{
    // Spread the positions over the colour cube, away from black and pink.
    int r = 40 + (nObject * 53) % 200, g = 40 + (nObject * 97) % 200, b = 40 + (nObject * 29) % 200;
    // Channels stay within 40..239; object 10 gives 170, 210, 130. makecol packs for the current
    // colour depth.
    return makecol(r, g, b);
}

static void FixtureSize(int nObject, int* pW, int* pH)
{
    *pW = 80;
    *pH = 100;
    if (GetDataKind(nObject) == KIND_BITMAP)
    {
        *pW = 60;
        *pH = 64;
    }
    else if (nObject == DAT_TITLE)
    {
        *pW = 640;
        *pH = 480;
    }
}

DATAFILE* LoadFixtureData(const std::string& szLevel)
{
    std::vector<DatObject> objects(DAT_OBJECT_COUNT);
    for (int n = 0; n < DAT_OBJECT_COUNT; n++)
    {
        objects[n].nKind = GetDataKind(n);
        objects[n].pBitmap = NULL;
        if (objects[n].nKind == KIND_DATA)
            continue;
        int w, h;
        FixtureSize(n, &w, &h);
        objects[n].pBitmap = create_bitmap_ex(16, w, h);
        clear_to_color(objects[n].pBitmap, FixtureColour(n));
    }
    std::string error;
    // A level that does not compile fails the test but does not stop it; the file is still
    // written.
    if (!CompileLevel(szLevel, objects[DAT_LEVEL].data, error))
        ADD_FAILURE() << "fixture level: " << error;
    std::string path = MakeTempDir() + "/fixture.dat";
    int nResult = WriteDataFile(path.c_str(), FIXTURE_PASSWORD, objects);
    // Freed before the result is looked at, so a failed write leaks no bitmaps.
    for (DatObject& obj : objects)
        if (obj.pBitmap)
            destroy_bitmap(obj.pBitmap);
    if (nResult != 0)
        return NULL;
    packfile_password(FIXTURE_PASSWORD);
    DATAFILE* pData = load_datafile(path.c_str());
    // The password is global to the library and would otherwise apply to later files too.
    packfile_password(NULL);
    return pData;
}

DATAFILE* LoadGameData()
{
    packfile_password(RUVO_DATA_PASSWORD);
    DATAFILE* pData = load_datafile(RunDirPath("ruvo.dat").c_str());
    packfile_password(NULL);
    return pData;
}

std::string RunDirPath(const char* szName)
{
    const char* szDir = getenv("RUVO_RUN_DIR");
    return std::string(szDir ? szDir : "run") + "/" + szName;
}

std::string MakeTempDir()
{
    // mkdtemp fills in the X's in place, so this must be a writable array.
    char szTemplate[] = "/tmp/ruvo-test-XXXXXX";
    const char* szDir = mkdtemp(szTemplate);
    return szDir ? szDir : "/tmp";
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (InitDataWriter() != 0)
    {
        fprintf(stderr, "cannot start the library headless\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
