// state.h -- the game in progress: cell types, directions, pockets, the
// play-state globals, and setting up a new game from the level.
#ifndef RUVO_STATE_H
#define RUVO_STATE_H

#include "maze.h"

enum CellType
{
    CELL_EMPTY = 0,        // free floor
    CELL_WALL = 1,         // scenery, nParam 0..15 its look
    CELL_FORCEFIELD = 2,   // nParam its number
    CELL_TELEPORT_KEY = 3, // nParam the pad it leads to
    CELL_TELEPORT_PAD = 4, // nParam its number
    CELL_FUEL = 5,         // fuel cell
    CELL_COMPUTER = 6,     // the central computer
    CELL_CHIP = 7,         // nParam the forcefields it switches off
    CELL_OBJECT = 8,       // collectable, nParam 0..4 its look
    CELL_REFUEL = 9,       // refuel-at-base item
    CELL_RETURN = 10,      // return-to-base item
    CELL_DROID = 12        // the droid, nParam its Direction
};

enum Direction
{
    DIR_UP = 0,
    DIR_RIGHT = 1,
    DIR_DOWN = 2,
    DIR_LEFT = 3
};

enum ActionCode
{
    ACT_NONE = 0,
    ACT_SELECT = 1,
    ACT_PICKUP = 2,
    ACT_DROP = 3,
    ACT_EXAMINE = 4,
    ACT_SELECT_PREVIOUS = 5,
    ACT_CHOOSE_POCKET = 6 // pocket 0; the four codes after it choose pockets 1 to 4
};

enum StatState
{
    STAT_IDLE = 0,
    STAT_SLIDE_IN = 1,
    STAT_SLIDE_OUT = 2,
    STAT_SHOWN = 3
};

#define POCKET_COUNT 5
#define POCKET_EMPTY (-1) // nType and nParam of an empty pocket
#define FUEL_FULL 600     // fuel of a new game
#define STAT_HIDDEN 120   // panel offset when hidden
#define VIEW_RADIUS 3     // cells seen, and drawn, on each side of the standing droid

struct Pocket
{
    int nType;  // a CellType, or -1
    int nParam; // copied from the cell it was taken from, or -1
};

extern CMaze* g_lpCMaze;                 // the level being played
extern int g_nDroidX, g_nDroidY;         // droid column and row
extern int g_nDroidXOrig, g_nDroidYOrig; // start cell, target of return-to-base
extern int g_nDroidDir;                  // droid facing, a Direction
extern int g_nDroidDirOrig;              // start facing
extern float g_fDroidXStep;              // world offset during a move, pixels across
extern float g_fDroidYStep;              // world offset during a move, pixels down
extern float g_fShadeStep;               // light of the edge cells during a move, 0..256
extern int g_bMoving;                    // a one-cell move is in progress
extern int g_nObjects;                   // objects deposited
extern int g_nMaxObjects;                // objects in the level
extern int g_nPaces;                     // completed moves
extern int g_nFuel;                      // life support, 0..600
extern int g_nAction;                    // pending pocket action, an ActionCode
extern int g_nPocket;                    // selected pocket 0..4
extern int g_nExamineTimer;              // tick at which the message ends; 0 none
extern int g_nStatEnd;                   // panel offset when hidden
extern int g_nStatPos;                   // panel offset, 0 fully shown
extern int g_bEndGame;                   // game-over / win background built
extern Pocket g_Pockets[POCKET_COUNT];   // the five pockets
extern int g_enuStatState;               // a StatState

// Whether an item of cell type nType can be carried in a pocket (0 or non-zero).
int IsPickUpType(int nType);
// Rebuilds g_lpCMaze from the level object. Returns 0 or ERR_LEVEL.
int LoadLevel();
// Reloads the level and resets the play state. Returns 0 or ERR_LEVEL
// (the play state is then left as it was).
int NewGame();
// Finds the droid's start and counts the objects. Returns 0.
int Parser();
// Both return 0, or -1 when nPocket is outside 0..4 (nothing changes).
int SetPocket(int nType, int nParam, int nPocket);
int GetPocket(int& nType, int& nParam, int nPocket);
// The column and row step of g_nDroidDir; with bMove set the droid takes it.
// An invalid direction changes nothing.
void SetDirection(int& nDX, int& nDY, int bMove);

#endif
