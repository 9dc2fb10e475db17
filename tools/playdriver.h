// playdriver.h -- plays commands through the game's own rules as the main
// loop does: one command a frame on a simulated clock of one tick a frame,
// the frames of a move run out, pockets selected by Tab. The route player
// and the explorer both drive the game through it.
#ifndef RUVO_PLAYDRIVER_H
#define RUVO_PLAYDRIVER_H

#include "rules.h"

// Column and row step of each Direction, and the command that turns to it.
extern const int g_nDirSteps[4][2];
extern const int g_nDirCommands[4];

class CPlayDriver
{
  public:
    // Starts from the game as it stands.
    CPlayDriver();

    // One pass of the main loop. It carries on from the game's last time
    // stamp, since Actions keeps its own stamps.
    void Frame(int nCmd);
    // One command, then the frames of the move it may have started: the main
    // loop reads no keys while the droid moves. False once the fuel has run out.
    bool Command(int nCmd);
    // Tabs through the pockets, one command a frame, up to pocket nPocket.
    // False when the fuel ran out or the pocket was not reached.
    bool SelectPocket(int nPocket);
    // Least fuel seen since the start.
    int LowestFuel() const
    {
        return m_nLowestFuel;
    }

  private:
    int m_nLowestFuel;
};

// The first pocket holding nType (and nParam, unless it is -1), or -1.
int FindPocket(int nType, int nParam);

#endif
