// savefault_test.cpp -- the save slot survives saves that fail: a full disk,
// a directory the player may not write, and a game killed while saving.
#include "headless.h"
#include "ruleharness.h"
#include "save.h"
#include "shell.h"
#include "state.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

const char* const LEVEL = "legend\n. EMPTY\n# WALL 1\n@ DROID 1\nmap\n#...#\n#.@.#\nend\n";
const char* const SAVE_TEMP =
    SAVE_FILE ".new"; // where a save is written before it replaces the slot
const int SAVED_FUEL = 111, LATER_FUEL = 222;
const uid_t NOBODY = 65534;
// A grid whose save is larger than a pipe holds, so that writing it blocks.
const int BIG_GRID_SIDE = 128;
const int SAVE_START_LIMIT_MS = 10000;

std::vector<char> ReadFile(const char* szPath)
{
    std::ifstream file(szPath, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(file),
                             std::istreambuf_iterator<char>());
}

// Saves in a child process, as an unprivileged user when the test runs as
// root (root may write anywhere). Returns SaveGame's result.
int SaveAsPlayer()
{
    pid_t nPid = fork();
    if (nPid == 0)
    {
        if (geteuid() == 0 && (setgid(NOBODY) != 0 || setuid(NOBODY) != 0))
            _exit(127);
        _exit(SaveGame());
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
    // Every write to /dev/full fails as on a full disk.
    ASSERT_EQ(0, symlink("/dev/full", SAVE_TEMP));
    EXPECT_EQ(ERR_SAVE, SaveGame());
    EXPECT_NE(0, access(SAVE_TEMP, F_OK));
    ExpectSlotKept();
}

TEST_F(SaveFaultTest, ADirectoryThePlayerMayNotWriteKeepsTheSlot)
{
    ASSERT_EQ(0, chmod(".", 0555));
    int nResult = SaveAsPlayer();
    ASSERT_EQ(0, chmod(".", 0700));
    EXPECT_EQ(ERR_SAVE, nResult);
    EXPECT_NE(0, access(SAVE_TEMP, F_OK));
    ExpectSlotKept();
}

TEST_F(SaveFaultTest, AGameKilledWhileSavingKeepsTheSlot)
{
    delete g_lpCMaze;
    g_lpCMaze = new CMaze(BIG_GRID_SIDE, BIG_GRID_SIDE);
    // The save goes into a pipe that nobody empties: it stops half-way.
    ASSERT_EQ(0, mkfifo(SAVE_TEMP, 0600));
    pid_t nPid = fork();
    if (nPid == 0)
        _exit(SaveGame());
    int nPipe = open(SAVE_TEMP, O_RDONLY | O_NONBLOCK);
    ASSERT_GE(nPipe, 0);
    // Bounded only so that a save that never comes fails instead of hanging.
    pollfd waiting = {nPipe, POLLIN, 0};
    EXPECT_EQ(1, poll(&waiting, 1, SAVE_START_LIMIT_MS)) << "the save never started";
    char header[MAZE_HEADER_BYTES];
    EXPECT_EQ((ssize_t)sizeof header, read(nPipe, header, sizeof header)); // under way
    kill(nPid, SIGKILL);
    int nStatus = 0;
    waitpid(nPid, &nStatus, 0);
    close(nPipe);
    unlink(SAVE_TEMP);
    EXPECT_TRUE(WIFSIGNALED(nStatus));
    ExpectSlotKept();
}

} // namespace
