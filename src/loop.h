// loop.h -- the main loop: the key map, and clearing and presenting the back
// buffer once per frame.
#ifndef RUVO_LOOP_H
#define RUVO_LOOP_H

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
