// controls.h -- the words that name the controls: which input the player used
// last, and the keys named in the game's texts by the pad's buttons or the
// on-screen buttons for a player of the pad or the touch screen.
#ifndef RUVO_CONTROLS_H
#define RUVO_CONTROLS_H

#include <cstddef>

extern int g_bPadInput;   // the player's last input came from the pad
extern int g_bTouchInput; // the player's last input was a touch on the screen

// A name in a prompt and what a player of another input reads in its place;
// szFollower, when set, must stand right after the name.
struct KeyName
{
    const char* szName;
    const char* szShown;
    const char* szFollower;
};

// The page tells the game that the player touched the screen (bTouch set) or
// pressed a key of a real keyboard (bTouch 0).
void NoteTouchInput(int bTouch);
// szText into szShown (nSize bytes, cut short there), each name of pNames
// standing in it replaced, the first of the list that stands there winning.
// Returns szShown.
const char* ReplaceKeyNames(const char* szText, const KeyName* pNames, int nNames, char* szShown,
                            size_t nSize);
// szText, with <ENTER> and <ESC> named by the pad's buttons when the
// player's last input came from the pad, by the on-screen buttons when it was
// a touch; otherwise szText itself.
const char* ShownKeys(const char* szText);
// szText with the keys it names called by the on-screen buttons, "Press"
// before a key becoming "Tap".
const char* ShownTouchKeys(const char* szText);

#endif
