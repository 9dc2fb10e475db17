// headless.h -- test support: the library started without a display, a tiny
// data file of solid-colour pictures, and small levels written as text.
#ifndef RUVO_TEST_HEADLESS_H
#define RUVO_TEST_HEADLESS_H

#include "datafile.h"

#include <allegro.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Colour of the solid picture at position nObject of the fixture data file:
// distinct for every position, never black and never the see-through colour.
int FixtureColour(int nObject);
// Writes a fixture data file to szPath: solid pictures as below, the given
// level bytes, protected by szPassword; nObjects objects, each of the kind
// its position is read as. Returns 0 or non-zero.
int WriteFixtureData(const std::string& szPath, const std::vector<unsigned char>& level,
                     const char* szPassword, int nObjects = DAT_OBJECT_COUNT);
// Writes a fixture data file whose pictures are solid rectangles of
// FixtureColour (cells 80 x 100, glyphs 60 x 64, title 640 x 480) and whose
// level is compiled from szLevel. Returns the loaded data file, or null.
DATAFILE* LoadFixtureData(const std::string& szLevel);
// The real data file built for the game, loaded; null when missing.
DATAFILE* LoadGameData();
// Path inside the build's run directory.
std::string RunDirPath(const char* szName);
// A fresh, empty temporary directory for files a test writes; removed with
// everything in it when the test process ends.
std::string MakeTempDir();

// A suite over the real data file built for the game, loaded once for all its
// tests as s_pData (null when missing); Base is the suite's gtest base.
template <typename Base> class GameDataSuite : public Base
{
  protected:
    static void SetUpTestSuite()
    {
        s_pData = LoadGameData();
    }
    static void TearDownTestSuite()
    {
        if (s_pData)
            unload_datafile(s_pData);
        s_pData = NULL;
    }
    static DATAFILE* s_pData;
};

template <typename Base> DATAFILE* GameDataSuite<Base>::s_pData = NULL;

// Droid, computer and one object in a row: enough for the playfield, the
// game's set-up and the screens.
extern const char ONE_OBJECT_LEVEL[];

// A suite that loads its fixture data file once; each test gets it as
// g_pDataFile, with a fresh back buffer.
class FixtureDataTest : public testing::Test
{
  protected:
    static void LoadSuiteData(const char* szLevel);
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

  private:
    static DATAFILE* s_pData;
};

// A test that compiles each level it plays into g_pDataFile; the data file and
// the level's maze go with the test.
class LevelTest : public testing::Test
{
  protected:
    void TearDown() override;
    // Loads the level of szLegend and szMap, with no boot log.
    void LoadLevel(const char* szLegend, const std::string& szMap);
};

#endif
