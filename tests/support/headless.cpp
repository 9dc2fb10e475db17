// headless.cpp -- fixture data files for the tests, and where the build
// keeps the game's own files.
#include "bootlog.h"
#include "common.h"
#include "headless.h"

#include "datwriter.h"
#include "levelsrc.h"
#include "state.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

// Builds data files of flat-coloured bitmaps and one compiled level, and hands them to the game
// through its globals. LoadFixtureData compiles the level text, has WriteFixtureData write the
// file into a temporary directory, and loads it back. FixtureDataTest shares one loaded file
// across a suite, so LoadSuiteData must come before SetUp, while LevelTest loads and frees a file
// of its own.
#define FIXTURE_PASSWORD RUVO_DATA_PASSWORD

int FixtureColour(int nObject)
{
    // Spread the positions over the colour cube, away from black and pink.
    int r = 40 + (nObject * 53) % 200, g = 40 + (nObject * 97) % 200, b = 40 + (nObject * 29) % 200;
    // Object 1 gives 93, 137, 69. makecol packs for the current colour depth, which must be 16 to
    // match the bitmaps of WriteFixtureData.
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

int WriteFixtureData(const std::string& szPath, const std::vector<unsigned char>& level,
                     const char* szPassword, int nObjects)
{
    std::vector<DatObject> objects(nObjects);
    for (int n = 0; n < nObjects; n++)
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
    // A file of DAT_LEVEL objects or fewer has no place for the level, which is then left out.
    if (nObjects > DAT_LEVEL)
        objects[DAT_LEVEL].data = level;
    int nResult = WriteDataFile(szPath.c_str(), szPassword, objects);
    for (DatObject& obj : objects)
        if (obj.pBitmap)
            destroy_bitmap(obj.pBitmap);
    return nResult;
}

DATAFILE* LoadFixtureData(const std::string& szLevel)
{
    std::vector<unsigned char> level;
    std::string error;
    // A level that does not compile marks the test failed, but loading goes on.
    if (!CompileLevel(szLevel, level, error))
        ADD_FAILURE() << "fixture level: " << error;
    std::string path = MakeTempDir() + "/fixture.dat";
    if (WriteFixtureData(path, level, FIXTURE_PASSWORD) != 0)
        return NULL;
    packfile_password(FIXTURE_PASSWORD);
    DATAFILE* pData = load_datafile(path.c_str());
    // The library's password is global, so it is cleared before any other file is opened.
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
    return std::string(szDir ? szDir : RUVO_BUILD_RUN_DIR) + "/" + szName;
}

static std::vector<std::string> s_TempDirs;
static pid_t s_nTempOwner = 0;

// Removes the test's directories when it ends; a forked child leaves them alone.
static void RemoveTempDirs()
{
    if (getpid() != s_nTempOwner)
        return;
    for (const std::string& dir : s_TempDirs)
    {
        // With an error code, a directory that cannot be removed does not throw during exit.
        std::error_code error;
        std::filesystem::remove_all(dir, error);
    }
}

std::string MakeTempDir()
{
    char szTemplate[] = "/tmp/ruvo-test-XXXXXX";
    const char* szDir = mkdtemp(szTemplate);
    // The shared /tmp is returned without being listed, so the clean-up does not delete it.
    if (!szDir)
        return "/tmp";
    // The first directory records the owning process and registers the clean-up, once for them
    // all.
    if (s_TempDirs.empty())
    {
        s_nTempOwner = getpid();
        atexit(RemoveTempDirs);
    }
    s_TempDirs.push_back(szDir);
    return szDir;
}

const char ONE_OBJECT_LEVEL[] = "legend\n"
                                ". EMPTY\n"
                                "# WALL 1\n"
                                "C COMPUTER\n"
                                "@ DROID 1\n"
                                "o OBJECT 0\n"
                                "map\n"
                                "#######\n"
                                "#.C@o.#\n"
                                "#######\n"
                                "end\n";

DATAFILE* FixtureDataTest::s_pData = NULL;

void FixtureDataTest::LoadSuiteData(const char* szLevel)
{
    s_pData = LoadFixtureData(szLevel);
}

void FixtureDataTest::TearDownTestSuite()
{
    if (s_pData)
        unload_datafile(s_pData);
    // Cleared so that SetUp's check stops a later suite that loaded nothing from using freed data.
    s_pData = NULL;
}

void FixtureDataTest::SetUp()
{
    ASSERT_TRUE(s_pData != NULL);
    g_pDataFile = s_pData;
    g_pBackBuffer = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
}

void FixtureDataTest::TearDown()
{
    destroy_bitmap(g_pBackBuffer);
    g_pBackBuffer = NULL;
    // Only the pointer is dropped: the file belongs to the suite until TearDownTestSuite.
    g_pDataFile = NULL;
}

void LevelTest::TearDown()
{
    delete g_lpCMaze;
    g_lpCMaze = NULL;
    if (g_pDataFile)
        unload_datafile(g_pDataFile);
    g_pDataFile = NULL;
}

void LevelTest::LoadLevel(const char* szLegend, const std::string& szMap)
{
    g_bInitialised = -1; // no boot log without a screen
    // The pieces are simply joined, so the legend and the last map row must each end in a newline.
    g_pDataFile = LoadFixtureData(std::string(szLegend) + "map\n" + szMap + "end\n");
    EXPECT_TRUE(g_pDataFile != NULL);
}
