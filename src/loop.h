// loop.h -- the main loop: game states, command codes, the key map, and
// clearing and presenting the back buffer once per frame.
#ifndef RUVO_LOOP_H
#define RUVO_LOOP_H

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

// Runs frames until the player quits. Returns 0, or the failure that ended
// the loop (ERR_RENDER, or the result of a new game that could not be set up).
int GoRuvo();
// Turns the keyboard and the pad into at most one command for this frame;
// opens the game menu when the window lost the keyboard or the pad was
// pulled out during play.
void ReadInput();
// Called by the library, from its own thread, when another window takes the
// keyboard.
void NoteFocusLost();
// Draws the current state, or the menu over it, into the back buffer.
void DrawFrame();
// Returns 0, or ERR_CLEAR without a back buffer.
int ClearBackBuffer();
// Presents the back buffer, after the retrace unless -NOVSYNC.
// Returns 0, or ERR_RENDER without a back buffer.
int Render();

#endif
