// game.h -- where the game stands: the state it is in, the menu overlay, and
// this frame's command and time stamp.
#ifndef RUVO_GAME_H
#define RUVO_GAME_H

enum GameState
{
    GAME_TITLE = 0,
    GAME_CREDITS = 2,
    GAME_INSTRUCTIONS = 3,
    GAME_PLAYING = 4,
    GAME_OVER = 6,
    GAME_WON = 7,
    GAME_QUIT = 8
};

enum Command
{
    CMD_NONE = 0,
    CMD_UP = 1,
    CMD_DOWN = 2,
    CMD_LEFT = 3,
    CMD_RIGHT = 4,
    CMD_ENTER = 5,
    CMD_SELECT = 6,
    CMD_EXAMINE = 7,
    CMD_PICKUP = 8,
    CMD_DROP = 9,
    CMD_SELECT_PREVIOUS = 10,
    CMD_CHOOSE_POCKET = 11 // pocket 0; the four codes after it choose pockets 1 to 4
};

extern int g_enuGameState; // a GameState
extern int g_nCurCmd;      // command of this frame, a Command
extern int g_bMenu;        // the menu overlay is open
extern int g_bMenuShown;   // the menu has been built for this opening
extern int g_nTimer;       // frame time stamp, retrace ticks

#endif
