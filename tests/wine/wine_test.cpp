// wine_test.cpp -- the Windows release, unpacked from its zip, under Wine on
// a private display: its boot log names Windows; it plays, saves a slot that
// the Linux build reads and writes again byte for byte, loads the Linux
// build's slot, keeps a read-only slot, leaves nothing behind a save that
// fails, and quits with status 0; a damaged data file ends it with status 3.
#include "bootlog.h"
#include "common.h"
#include "harness.h"
#include "headless.h"
#include "maze.h"
#include "rules.h"
#include "save.h"
#include "state.h"

#include <dirent.h>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#define MOVE_MILLIS 1000      // a move lasts half a second; under Wine frames come later
#define SAVE_MILLIS 2000      // a save is one frame; this is what a failed one gets
#define MENU_MILLIS 1500      // for the title menu to come in
#define ARROW_HOLD_MILLIS 100 // shorter than a move
// Wine draws every frame through GDI: on a loaded machine a frame can take
// long, and the game takes one buffered key a frame.
#define KEY_SETTLE_MILLIS 700
#define SCREEN_MILLIS 10000

namespace
{

const int WHITE = Rgb565(255, 255, 255);
const int YELLOW = Rgb565(255, 255, 0);
const char* const ARROWS[4] = {"Up", "Right", "Down", "Left"};
const int STEPS[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
const int MENU_SAVE = 1, MENU_LOAD = 2, MENU_ABANDON = 3;
const size_t BLOCK_WORDS = SAVE_BLOCK_BYTES / 4;
const size_t BLOCK_FUEL = 5; // the fuel's word in the block
const int LINUX_FUEL = 300;
const int LINUX_POCKET = 2;

std::vector<char> ReadFile(const std::string& szPath)
{
    std::string szBytes = ReadWholeFile(szPath);
    return std::vector<char>(szBytes.begin(), szBytes.end());
}

std::set<std::string> FilesIn(const std::string& szDir)
{
    std::set<std::string> names;
    DIR* pDir = opendir(szDir.c_str());
    for (dirent* pEntry; pDir && (pEntry = readdir(pDir));)
        if (pEntry->d_name[0] != '.')
            names.insert(pEntry->d_name);
    if (pDir)
        closedir(pDir);
    return names;
}

// Runs the Linux build's save code in a directory, and comes back.
class InDir
{
  public:
    explicit InDir(const std::string& szDir)
    {
        m_bMoved = getcwd(m_szHome, sizeof m_szHome) && chdir(szDir.c_str()) == 0;
        EXPECT_TRUE(m_bMoved) << szDir;
    }
    ~InDir()
    {
        if (m_bMoved && chdir(m_szHome) != 0)
            ADD_FAILURE() << "cannot go back to " << m_szHome;
    }

  private:
    char m_szHome[4096];
    bool m_bMoved;
};

// The file or directory at szPath as the disk knows it: a save that
// replaced it would change at least its inode.
std::vector<long> Identity(const std::string& szPath)
{
    struct stat info;
    if (stat(szPath.c_str(), &info) != 0)
        return {};
    return {(long)info.st_ino, (long)info.st_size, (long)info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
}

// Saves through the game menu, and reads the slot once the save has made or
// replaced it (whatever stands there after SAVE_MILLIS).
std::vector<char> SaveThroughMenu(const RunDir& dir)
{
    std::string szSlot = dir.Path("savegame");
    std::vector<long> before = Identity(szSlot);
    ChooseGameEntry(MENU_SAVE);
    for (long nEnd = NowMillis() + SAVE_MILLIS; Identity(szSlot) == before && NowMillis() < nEnd;)
        SleepMillis(100);
    return ReadFile(szSlot);
}

// Saves through the game menu where the save must fail: the run directory
// and the slot stay as they were.
void ExpectSaveRefused(const RunDir& dir)
{
    std::set<std::string> files = FilesIn(dir.szDir);
    std::vector<long> slot = Identity(dir.Path("savegame"));
    ASSERT_FALSE(slot.empty());
    ChooseGameEntry(MENU_SAVE);
    SleepMillis(SAVE_MILLIS);
    EXPECT_EQ(files, FilesIn(dir.szDir));
    EXPECT_EQ(slot, Identity(dir.Path("savegame")));
}

// The Linux build's game, set up headless on the same level.
void StartLinuxGame()
{
    g_bInitialised = -1;
    g_pDataFile = LoadGameData();
    ASSERT_NE(nullptr, g_pDataFile);
    ASSERT_EQ(0, BeginNewGame());
}

// A direction in which the droid can step from its start.
int FreeDirection()
{
    for (int nDir = 0; nDir < 4; nDir++)
        if (g_lpCMaze->GetCell(g_nDroidX + STEPS[nDir][0], g_nDroidY + STEPS[nDir][1],
                               LAYER_TYPE) == CELL_EMPTY)
            return nDir;
    return -1;
}

// The slot's words apart from the fuel, which runs on between two saves.
std::vector<int> WordsWithoutFuel(const std::vector<char>& slot)
{
    std::vector<int> words;
    for (size_t i = 0; i + 4 <= slot.size(); i += 4)
        words.push_back(ReadWord((const unsigned char*)&slot[i]));
    if (words.size() >= BLOCK_WORDS)
        words.erase(words.end() - BLOCK_WORDS + BLOCK_FUEL);
    return words;
}

// Every test runs Wine quietly in the prefix the suite made for it.
class Wine : public testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        setenv("WINEPREFIX", RUVO_WINE_PREFIX, 1);
        setenv("WINEDEBUG", "-all", 1);
        SlowKeyPresses(KEY_SETTLE_MILLIS);
    }
};

TEST_F(Wine, BootsPlaysSavesAndQuits)
{
    RunDir dir = RunDir::UnpackWindowsZip(RUVO_WINDOWS_ZIP);
    Game game(dir, {"-nosound"});
    // Only the boot log is drawn straight onto the screen: from the intro on
    // the game presents whole frames, and the mouse keeps still while keys
    // are pressed.
    MoveMouseBeforeShots(true);
    ASSERT_TRUE(WaitForKeyPrompt(game, "wine-boot"));
    Shot boot = Grab("wine-boot");
    MoveMouseBeforeShots(false);
    EXPECT_TRUE(HasText(boot, "Operating System: Microsoft Windows 7 or later", 0, 38, WHITE));
    EXPECT_TRUE(HasText(boot, "Platform: Windows/DirectX, Allegro 4", 0, 62, WHITE));
    ExpectSteps(boot, {{"Initialising Keyboard:", 86},
                       {"Initialising System Timers:", 98},
                       {"Testing Level Data:", 110},
                       {"Loading Sprites:", 122}});
    PassIntro();
    EXPECT_TRUE(WaitForScreen([](const Shot& s)
                              { return HasCentredText(s, "Press <ESC> for menu", 445, YELLOW); },
                              SCREEN_MILLIS, "wine-title"));
    PressKey("Escape");
    PressKey("Return"); // "NEW GAME"

    ASSERT_NO_FATAL_FAILURE(StartLinuxGame());
    int nDir = FreeDirection();
    ASSERT_GE(nDir, 0) << "the droid starts walled in";
    int nStartCol = g_nDroidX, nStartRow = g_nDroidY;
    HoldKey(ARROWS[nDir], ARROW_HOLD_MILLIS);
    SleepMillis(MOVE_MILLIS);

    // The Windows slot: the Linux build loads it and writes the same bytes.
    std::vector<char> slot = SaveThroughMenu(dir);
    ASSERT_GE(slot.size(), (size_t)MAZE_HEADER_BYTES);
    EXPECT_EQ(MAZE_MAGIC, ReadWord((const unsigned char*)slot.data()));
    {
        InDir in(dir.szDir);
        ASSERT_EQ(0, LoadGame());
    }
    // A frame that comes late can see the arrow still held as a move ends.
    EXPECT_GE(g_nPaces, 1);
    EXPECT_EQ(nStartCol + g_nPaces * STEPS[nDir][0], g_nDroidX);
    EXPECT_EQ(nStartRow + g_nPaces * STEPS[nDir][1], g_nDroidY);
    std::string szLinux = MakeTempDir();
    {
        InDir in(szLinux);
        ASSERT_EQ(0, SaveGame());
    }
    EXPECT_EQ(slot, ReadFile(szLinux + "/savegame"));

    // The Linux build's slot: the Windows game loads it and saves it again.
    g_nFuel = LINUX_FUEL;
    ASSERT_EQ(0, SetPocket(CELL_FUEL, 0, LINUX_POCKET));
    {
        InDir in(dir.szDir);
        ASSERT_EQ(0, SaveGame());
    }
    std::vector<char> linuxSlot = ReadFile(dir.Path("savegame"));
    ChooseGameEntry(MENU_LOAD);
    // The save replaces the slot the Linux build wrote.
    std::vector<long> linuxFile = Identity(dir.Path("savegame"));
    std::vector<char> resaved = SaveThroughMenu(dir);
    EXPECT_NE(linuxFile, Identity(dir.Path("savegame"))) << "the slot was not replaced";
    ASSERT_EQ(linuxSlot.size(), resaved.size());
    EXPECT_EQ(WordsWithoutFuel(linuxSlot), WordsWithoutFuel(resaved));

    // A slot the player made read-only, and a slot that cannot be replaced.
    ASSERT_EQ(0, chmod(dir.Path("savegame").c_str(), 0444));
    ExpectSaveRefused(dir);
    ASSERT_EQ(0, chmod(dir.Path("savegame").c_str(), 0644));
    ASSERT_EQ(0, rename(dir.Path("savegame").c_str(), dir.Path("kept").c_str()));
    ASSERT_EQ(0, mkdir(dir.Path("savegame").c_str(), 0755));
    ExpectSaveRefused(dir);
    ASSERT_EQ(0, rmdir(dir.Path("savegame").c_str()));

    ChooseGameEntry(MENU_ABANDON); // the next fuel step ends the game
    EXPECT_TRUE(WaitForScreen(
        [](const Shot& s)
        {
            return HasCentredText(s, "Your life support systems have failed", 300, YELLOW) &&
                   HasCentredText(s, "Press <ENTER> to continue", 440, YELLOW);
        },
        SCREEN_MILLIS, "wine-game-over"));
    SleepMillis(FRESH_PRESS_MILLIS);
    PressKey("Return"); // leaves the game-over screen for the title menu
    SleepMillis(MENU_MILLIS);
    QuitFromTitleMenu(game);
}

TEST_F(Wine, ADamagedDataFileEndsWithCodeThreeAndItsLine)
{
    RunDir dir = RunDir::UnpackWindowsZip(RUVO_WINDOWS_ZIP);
    std::vector<char> data = ReadFile(dir.Path("ruvo.dat"));
    std::ofstream(dir.Path("ruvo.dat"), std::ios::binary | std::ios::trunc)
        .write(data.data(), data.size() / 2);
    Game game(dir, {"-nosound"});
    EXPECT_EQ(3, game.Wait(START_MILLIS));
    // The C library of Windows writes every line end of the text as CR LF.
    EXPECT_EQ("\r\r\nError: 3 - Failed to load Data file : \r\r\n", game.Output());
}

} // namespace
