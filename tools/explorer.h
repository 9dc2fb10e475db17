// explorer.h -- a careful newcomer playing the level through the game's own
// rules, knowing only the cells the playfield has drawn around the droid at
// every place it stood: it measures whether a player without a map can win,
// and whether one who trusts the map's marks of what is not yet seen finds
// everything.
#ifndef RUVO_EXPLORER_H
#define RUVO_EXPLORER_H

#include <string>

struct ExploreReport
{
    int bWon;        // the last object went into the computer
    int nLowestFuel; // least fuel seen during the game
    int nPaces;      // moves made
    int nObjects;    // objects deposited
    int nPlaces;     // places the map counted as not yet seen at the end
    int nHidden;     // steps at which an object lay neither seen nor past a counted place
    std::string end; // how the game ended
};

// Starts a new game from g_pDataFile and plays it without saves or reloads:
// look at the nearest unseen part that can be reached, pick up what is seen,
// use chips and deposit objects at the computer, use a carried fuel cell when
// the tank runs low and go back to refuel before the way home costs more than
// the tank holds, try unknown keys at a pad when nothing else is left. Ties
// are broken at random from nSeed. nWaste percent of the steps, drawn from
// the same seed, are a person's hesitations and detours instead: a random
// turn, or a step towards a random cell it remembers. With bByMap set it
// knows only the game's map, and looks where the map marks what is not yet
// seen instead of at every unseen cell; it believes it is done once the map
// counts no place left, and checks at every step that no object lies hidden
// from the map. Returns 1 when the game was won, else 0.
int ExploreLevel(unsigned nSeed, ExploreReport& report, int nWaste = 0, int bByMap = 0);

#endif
