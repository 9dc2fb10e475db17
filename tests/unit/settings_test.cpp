// settings_test.cpp -- the player's settings: G turning the floor grid on and
// off in play alone, the file beside the save that keeps it for the next
// run, a damaged file read as the defaults, and the save slot untouched.
#include "common.h"
#include "game.h"
#include "headless.h"
#include "map.h"
#include "music.h"
#include "ruleharness.h"
#include "save.h"
#include "settings.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{

const char* const GRID_ON = "RUVO SETTINGS 1\nGRID 1\n";
const char* const GRID_OFF = "RUVO SETTINGS 1\nGRID 0\n";

std::string ReadText(const char* szPath)
{
    std::ifstream file(szPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

void WriteText(const char* szPath, const std::string& szText)
{
    std::ofstream(szPath, std::ios::binary | std::ios::trunc) << szText;
}

class SettingsTest : public TempDirRulesTest
{
  protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TempDirRulesTest::SetUp());
        ASSERT_TRUE(StartGame(ONE_OBJECT_LEVEL));
        g_bFloorGrid = 0;
    }
    void TearDown() override
    {
        g_bFloorGrid = 0;
        g_bMusicOn = -1;
        g_bMenu = 0;
        g_bSound = 0;
        g_pMusic = NULL;
        TempDirRulesTest::TearDown();
    }
};

TEST_F(SettingsTest, GTurnsTheGridOnAndOffAndANewRunFindsItAsLeft)
{
    LoadSettings();
    EXPECT_EQ(0, g_bFloorGrid) << "off without a file: the game looks as it always has";
    EXPECT_EQ(1, ReadSettingsKey(KEY_G));
    EXPECT_NE(0, g_bFloorGrid);
    EXPECT_EQ(GRID_ON, ReadText(SETTINGS_FILE));
    g_bFloorGrid = 0; // a new run
    LoadSettings();
    EXPECT_NE(0, g_bFloorGrid);
    EXPECT_EQ(1, ReadSettingsKey(KEY_G));
    EXPECT_EQ(0, g_bFloorGrid);
    EXPECT_EQ(GRID_OFF, ReadText(SETTINGS_FILE));
    g_bFloorGrid = -1;
    LoadSettings();
    EXPECT_EQ(0, g_bFloorGrid);
    EXPECT_EQ((std::set<std::string>{"settings"}), FilesHere()) << "nothing half-written";
}

TEST_F(SettingsTest, GIsTakenOnlyInPlayWithTheMenuClosed)
{
    const struct
    {
        int nState, bMenu, nKey;
    } ignored[] = {{GAME_PLAYING, -1, KEY_G},
                   {GAME_TITLE, 0, KEY_G},
                   {GAME_OVER, 0, KEY_G},
                   {GAME_INSTRUCTIONS, 0, KEY_G},
                   {GAME_PLAYING, 0, KEY_H}};
    for (const auto& c : ignored)
    {
        g_enuGameState = c.nState;
        g_bMenu = c.bMenu;
        EXPECT_EQ(0, ReadSettingsKey(c.nKey)) << c.nState << " " << c.bMenu;
        EXPECT_EQ(0, g_bFloorGrid);
    }
    EXPECT_TRUE(FilesHere().empty());
}

// Anything but the very text the game writes with the grid on is read as the
// defaults, silently.
TEST_F(SettingsTest, ADamagedFileGivesTheDefaults)
{
    const std::string damaged[] = {"",
                                   "RUVO SETTINGS 1\n",
                                   "RUVO SETTINGS 1\nGRID 1",
                                   "RUVO SETTINGS 2\nGRID 1\n",
                                   "RUVO SETTINGS 1\nGRID 2\n",
                                   "ruvo settings 1\ngrid 1\n",
                                   std::string(GRID_ON) + "GRID 1\n",
                                   std::string(GRID_ON) + std::string(100, 'x'),
                                   std::string("RUVO SETTINGS 1\nGRID 1\n\0", 24),
                                   std::string(4096, '\xff')};
    for (const std::string& szText : damaged)
    {
        WriteText(SETTINGS_FILE, szText);
        g_bFloorGrid = -1;
        testing::internal::CaptureStdout();
        LoadSettings();
        EXPECT_EQ("", testing::internal::GetCapturedStdout());
        EXPECT_EQ(0, g_bFloorGrid) << "\"" << szText.substr(0, 40) << "\"";
    }
    remove(SETTINGS_FILE);
    ASSERT_EQ(0, mkdir(SETTINGS_FILE, 0700)); // not even a file
    g_bFloorGrid = -1;
    LoadSettings();
    EXPECT_EQ(0, g_bFloorGrid);
    // A setting that cannot be written still holds for the run.
    EXPECT_EQ(1, ReadSettingsKey(KEY_G));
    EXPECT_NE(0, g_bFloorGrid);
    rmdir(SETTINGS_FILE);
}

// The slot holds the game alone: the same bytes with the grid on or off, the
// setting in its own file beside it.
TEST_F(SettingsTest, TheSlotKeepsItsBytesWhateverTheGrid)
{
    ASSERT_EQ(0, SaveGame());
    std::string szOff = ReadText(SAVE_FILE), szMapOff = ReadText(MAP_FILE);
    ASSERT_EQ(1, ReadSettingsKey(KEY_G));
    ASSERT_EQ(0, SaveGame());
    EXPECT_EQ(szOff, ReadText(SAVE_FILE));
    EXPECT_EQ(szMapOff, ReadText(MAP_FILE));
    EXPECT_EQ((std::set<std::string>{"savegame", "savegame.map", "settings"}), FilesHere());
    g_bFloorGrid = 0;
    ASSERT_EQ(0, LoadGame());
    EXPECT_EQ(0, g_bFloorGrid) << "loading a game leaves the setting as it is";
}

// S turns the music off and on again on every screen, menus open or not,
// and a new run finds it as the player left it, beside the grid's setting.
TEST_F(SettingsTest, STurnsTheMusicOffAndOnAndANewRunFindsItAsLeft)
{
    static MIDI s_Tune; // music that is never played: the key only needs some
    g_bSound = -1;
    g_pMusic = &s_Tune;
    LoadSettings();
    EXPECT_NE(0, g_bMusicOn) << "on without a file";
    const struct
    {
        int nState, bMenu;
        const char* szFile;
    } presses[] = {{GAME_PLAYING, 0, "RUVO SETTINGS 1\nGRID 0\nMUSIC 0\n"},
                   {GAME_TITLE, -1, GRID_OFF},
                   {GAME_OVER, 0, "RUVO SETTINGS 1\nGRID 0\nMUSIC 0\n"},
                   {GAME_PLAYING, -1, GRID_OFF},
                   {GAME_INSTRUCTIONS, 0, "RUVO SETTINGS 1\nGRID 0\nMUSIC 0\n"}};
    for (const auto& c : presses)
    {
        SCOPED_TRACE(c.nState);
        g_enuGameState = c.nState;
        g_bMenu = c.bMenu;
        int bWasOn = g_bMusicOn;
        EXPECT_EQ(1, ReadMusicKey(KEY_S));
        EXPECT_EQ(!bWasOn, g_bMusicOn != 0);
        EXPECT_EQ(g_bMusicOn != 0, IsMusicPlaying() != 0);
        EXPECT_EQ(c.szFile, ReadText(SETTINGS_FILE));
        int bMusicOn = g_bMusicOn;
        g_bMusicOn = !bMusicOn; // a new run
        LoadSettings();
        EXPECT_EQ(bMusicOn != 0, g_bMusicOn != 0);
    }
    g_enuGameState = GAME_PLAYING;
    g_bMenu = 0;
    ASSERT_EQ(1, ReadSettingsKey(KEY_G));
    EXPECT_EQ("RUVO SETTINGS 1\nGRID 1\nMUSIC 0\n", ReadText(SETTINGS_FILE));
    g_bFloorGrid = 0;
    g_bMusicOn = -1;
    LoadSettings();
    EXPECT_NE(0, g_bFloorGrid);
    EXPECT_EQ(0, g_bMusicOn);
    EXPECT_EQ((std::set<std::string>{"settings"}), FilesHere()) << "nothing half-written";
}

// Without a sound device (-NOSOUND) or without the music there is nothing to
// turn off: S is not taken and nothing is written.
TEST_F(SettingsTest, SIsNotTakenWithoutSound)
{
    static MIDI s_Tune;
    const struct
    {
        int bSound;
        MIDI* pMusic;
    } cases[] = {{0, &s_Tune}, {-1, NULL}};
    for (const auto& c : cases)
    {
        g_bSound = c.bSound;
        g_pMusic = c.pMusic;
        EXPECT_EQ(0, ReadMusicKey(KEY_S));
        EXPECT_NE(0, g_bMusicOn);
        EXPECT_EQ(0, IsMusicPlaying());
    }
    g_bSound = -1;
    g_pMusic = &s_Tune;
    EXPECT_EQ(0, ReadMusicKey(KEY_M));
    EXPECT_TRUE(FilesHere().empty());
}

// A file in which the music's line is anything but the game's own is read
// as the defaults: the music on, the grid off.
TEST_F(SettingsTest, ADamagedMusicLineGivesTheDefaults)
{
    const std::string damaged[] = {"RUVO SETTINGS 1\nMUSIC 0\n", std::string(GRID_ON) + "MUSIC 1\n",
                                   std::string(GRID_ON) + "MUSIC 0",
                                   std::string(GRID_ON) + "MUSIC 0\nMUSIC 0\n",
                                   "RUVO SETTINGS 1\nMUSIC 0\nGRID 1\n"};
    for (const std::string& szText : damaged)
    {
        WriteText(SETTINGS_FILE, szText);
        g_bFloorGrid = -1;
        g_bMusicOn = 0;
        LoadSettings();
        EXPECT_EQ(0, g_bFloorGrid) << szText;
        EXPECT_NE(0, g_bMusicOn) << szText;
    }
}

} // namespace
