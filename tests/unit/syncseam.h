// syncseam.h -- the unit tests link the game with fsync and rename wrapped,
// so that a test can see in which order a save makes its file durable and
// replaces the slot, and can make the sync of a file fail or stall.
#ifndef RUVO_TEST_SYNCSEAM_H
#define RUVO_TEST_SYNCSEAM_H

#include <string>
#include <vector>

enum FileSync
{
    FILE_SYNC_WORKS,  // the real fsync
    FILE_SYNC_FAILS,  // fails as on a full disk
    FILE_SYNC_STALLS, // writes a byte to the stall pipe and never returns
};

// While it lives, every fsync and rename of the process is recorded, and the
// sync of a file (not of a directory) behaves as enuSync says.
class SyncRecorder
{
  public:
    explicit SyncRecorder(FileSync enuSync = FILE_SYNC_WORKS, int nStallFd = -1);
    ~SyncRecorder();
    // "sync file of N bytes", "sync directory", "rename to PATH", in order.
    std::vector<std::string> Calls() const;
};

#endif
