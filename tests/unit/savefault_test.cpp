// savefault_test.cpp -- the save slot survives saves that fail: a full disk,
// a directory the player may not write, a slot the player made read-only, a
// game killed while saving; and saves are durable and cannot be redirected.
#include "bouncy.h"
#include "common.h"
#include "game.h"
#include "headless.h"
#include "map.h"
#include "menu.h"
#include "ruleharness.h"
#include "save.h"
#include "state.h"
#include "syncseam.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <poll.h>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

const char* const LEVEL = "legend\n. EMPTY\n# WALL 1\n@ DROID 1\nmap\n#...#\n#.@.#\nend\n";
const char* const SLOT_NAME = "savegame";
const char* const MAP_NAME = "savegame.map"; // the map's memory, saved with the slot
// A name a save of an earlier build wrote before replacing the slot.
const char* const OLD_TEMP = SAVE_FILE ".new";
const int SAVED_FUEL = 111, LATER_FUEL = 222;
const uid_t NOBODY = 65534;
const int SLOT_BYTES = MAZE_HEADER_BYTES + MAZE_CELL_BYTES * 5 * 2 + SAVE_BLOCK_BYTES; // 5 x 2 grid
const int MAP_BYTES = 8 + 2 * (MAZE_HEADER_BYTES + MAZE_CELL_BYTES * 5 * 2);           // its memory
const int SAVE_START_LIMIT_MS = 10000;

std::vector<char> ReadFile(const char* szPath)
{
    std::ifstream file(szPath, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(file),
                             std::istreambuf_iterator<char>());
}

const int MENU_SAVE = 1;

// Chooses SAVE GAME from the game menu in a child process, as an
// unprivileged user when the test runs as root (root may write anywhere).
// Returns ERR_SAVE when the menu showed "FILE ERROR", 0 when it showed
// "GAME" / "SAVED", another value otherwise.
int SaveAsPlayer()
{
    pid_t nPid = fork();
    if (nPid == 0)
    {
        if (geteuid() == 0 && (setgid(NOBODY) != 0 || setuid(NOBODY) != 0))
            _exit(127);
        g_bMenu = -1;
        g_nMenuPos = MENU_SAVE;
        ResetBouncyText();
        RunFrame(CMD_ENTER);
        std::vector<ShownLine> shown = ShownLines();
        if (shown == Message({{"FILE ERROR", 60}}))
            _exit(ERR_SAVE);
        _exit(shown == Message({{"GAME", 60}, {"SAVED", 130}}) ? 0 : 126);
    }
    int nStatus = 0;
    waitpid(nPid, &nStatus, 0);
    return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
}

class SaveFaultTest : public TempDirRulesTest
{
  protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TempDirRulesTest::SetUp());
        ASSERT_TRUE(StartGame(LEVEL));
        g_nFuel = SAVED_FUEL;
        ASSERT_EQ(0, SaveGame());
        m_slot = ReadFile(SAVE_FILE);
        g_nFuel = LATER_FUEL; // the game goes on after the save
    }

    // The slot holds the earlier save, byte for byte, and loads it.
    void ExpectSlotKept()
    {
        EXPECT_EQ(m_slot, ReadFile(SAVE_FILE));
        EXPECT_EQ(0, LoadGame());
        EXPECT_EQ(SAVED_FUEL, g_nFuel);
    }

    std::vector<char> m_slot;
};

TEST_F(SaveFaultTest, AFullDiskKeepsTheSlot)
{
    // A disk that fills while the save is flushed reports it when synced.
    SyncRecorder recorder(FILE_SYNC_FAILS);
    EXPECT_EQ(ERR_SAVE, SaveGame());
    EXPECT_EQ((std::set<std::string>{SLOT_NAME, MAP_NAME}), FilesHere());
    ExpectSlotKept();
}

// What the player may not write: the directory alone, or the slot alone
// (the player made it read-only to protect it).
struct LockCase
{
    const char* szName;
    mode_t nDirMode;
    mode_t nSlotMode;
};

class LockedSaveTest : public SaveFaultTest, public testing::WithParamInterface<LockCase>
{
};

TEST_P(LockedSaveTest, KeepsTheSlot)
{
    ASSERT_EQ(0, chmod(SAVE_FILE, GetParam().nSlotMode));
    ASSERT_EQ(0, chmod(".", GetParam().nDirMode));
    int nResult = SaveAsPlayer();
    ASSERT_EQ(0, chmod(".", 0700));
    EXPECT_EQ(ERR_SAVE, nResult);
    EXPECT_EQ((std::set<std::string>{SLOT_NAME, MAP_NAME}), FilesHere());
    ExpectSlotKept();
}

INSTANTIATE_TEST_SUITE_P(Locks, LockedSaveTest,
                         testing::Values(LockCase{"Directory", 0555, 0666},
                                         LockCase{"Slot", 0777, 0444}),
                         [](const testing::TestParamInfo<LockCase>& info)
                         { return std::string(info.param.szName); });

// The file is complete on the disk before it replaces the slot, and the
// replacement is on the disk before the save reports success.
TEST_F(SaveFaultTest, TheSaveIsOnTheDiskBeforeItIsReported)
{
    SyncRecorder recorder;
    EXPECT_EQ(0, SaveGame());
    const std::vector<std::string> expected = {
        "sync file of " + std::to_string(SLOT_BYTES) + " bytes",
        "rename to " SAVE_FILE,
        "sync directory",
        "sync file of " + std::to_string(MAP_BYTES) + " bytes",
        "rename to " MAP_FILE,
        "sync directory"};
    EXPECT_EQ(expected, recorder.Calls());
}

// A link planted where an earlier build wrote its temporary file, a stale
// file left there by a crash, and the slot itself a link: nothing is
// followed, nothing blocks, and the slot becomes a file of its own.
TEST_F(SaveFaultTest, PlantedLinksAndStaleFilesAreNeverFollowed)
{
    std::string szVictim = MakeTempDir() + "/victim";
    std::ofstream(szVictim) << "precious";
    for (const char* szLink : {OLD_TEMP, SAVE_FILE})
    {
        SCOPED_TRACE(szLink);
        unlink(szLink);
        ASSERT_EQ(0, symlink(szVictim.c_str(), szLink));
        EXPECT_EQ(0, SaveGame());
        std::ifstream victim(szVictim);
        EXPECT_EQ("precious", std::string(std::istreambuf_iterator<char>(victim), {}));
        struct stat info;
        ASSERT_EQ(0, lstat(SAVE_FILE, &info));
        EXPECT_TRUE(S_ISREG(info.st_mode));
        g_nFuel = SAVED_FUEL;
        ASSERT_EQ(0, LoadGame());
        EXPECT_EQ(LATER_FUEL, g_nFuel);
    }
    unlink(OLD_TEMP);
    std::ofstream(OLD_TEMP) << "left by a crash";
    EXPECT_EQ(0, SaveGame());
    EXPECT_EQ((std::set<std::string>{SLOT_NAME, MAP_NAME, "savegame.new"}), FilesHere());
}

// Killed after writing and before the slot is replaced, the save leaves its
// file behind; the slot is kept, and the next save is not hindered.
TEST_F(SaveFaultTest, AGameKilledWhileSavingKeepsTheSlot)
{
    int nStall[2];
    ASSERT_EQ(0, pipe(nStall));
    pid_t nPid;
    {
        SyncRecorder recorder(FILE_SYNC_STALLS, nStall[1]);
        nPid = fork();
        if (nPid == 0)
            _exit(SaveGame());
    }
    // Bounded only so that a save that never comes fails instead of hanging.
    pollfd waiting = {nStall[0], POLLIN, 0};
    EXPECT_EQ(1, poll(&waiting, 1, SAVE_START_LIMIT_MS)) << "the save never reached its sync";
    kill(nPid, SIGKILL);
    int nStatus = 0;
    waitpid(nPid, &nStatus, 0);
    close(nStall[0]);
    close(nStall[1]);
    EXPECT_TRUE(WIFSIGNALED(nStatus));
    EXPECT_EQ(3u, FilesHere().size()) << "the slot, its map and the killed save's file";
    ExpectSlotKept();

    g_nFuel = LATER_FUEL;
    EXPECT_EQ(0, SaveGame());
    g_nFuel = SAVED_FUEL;
    EXPECT_EQ(0, LoadGame());
    EXPECT_EQ(LATER_FUEL, g_nFuel);
}

} // namespace
