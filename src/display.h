// display.h -- the player's display: the window the game opens, the 640x480
// picture shown in it at the largest size that keeps its shape, and what
// happens when the display fails or goes away.
#ifndef RUVO_DISPLAY_H
#define RUVO_DISPLAY_H

// Makes the game's process end cleanly when its display goes away or it is
// told to stop, whatever the library is doing. Call right after the library starts.
void GuardDisplay();
// Opens the display, full screen or a window, and makes `screen` the game's
// 640x480 16-bit picture. Returns 0, or ERR_GFX with allegro_error set.
int OpenDisplay();
// Shows the picture drawn on `screen` since the last call on the display,
// first switching between full screen and the window when the player has
// pressed Alt+Enter or F11 (the display reads those keys itself).
void PresentScreen();
// Has pCallback called, from the library's own thread, when the game's window
// loses (SWITCH_OUT) or gets back (SWITCH_IN) the keyboard, for as long as the
// game runs: a switch between full screen and the window keeps it.
void WatchFocus(int nSwitch, void (*pCallback)());
// Hands the display back to the library; call before it shuts down.
void CloseDisplay();
// Why the library could not start on this machine's display, for the error
// line when the library gives no reason of its own.
const char* DescribeDisplayFailure();

#endif
