// touch.h -- the touch screen's part in the game: the on-screen buttons named
// in the prompts after a touch, and what a tap on the picture stands for.
#ifndef RUVO_TOUCH_H
#define RUVO_TOUCH_H

extern int g_bTouchInput; // the player's last input was a touch on the screen

// The page tells the game that the player touched the screen (bTouch set) or
// pressed a key of a real keyboard (bTouch 0).
void NoteTouchInput(int bTouch);
// szText with the keys it names called by the on-screen buttons, "Press"
// before a key becoming "Tap".
const char* ShownTouchKeys(const char* szText);
// The key a tap at (nX, nY) of the picture presses, or 0 for none: Enter on
// the boot log and the screens that Enter leaves, Esc on the title (its
// menu), M on the open map (closing it), in play the number key of a pocket
// drawn in the panel. A tap on an entry of the open menu selects it and
// returns Enter, which chooses it; an entry spans the picture's width.
int TapPicture(int nX, int nY);

#endif
