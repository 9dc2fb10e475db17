// pad.h -- the gamepad: its layout chosen by its name and button count, the
// left stick and d-pad read as held arrows, button presses turned into the
// keys they stand for, plugging in and pulling out, and the buttons' words.
#ifndef RUVO_PAD_H
#define RUVO_PAD_H

#include <cstddef>

// What a button does, by the place it has on an Xbox pad.
enum PadRole
{
    PAD_A,     // use, choose, turn a page
    PAD_B,     // pick up; closes an open menu
    PAD_X,     // drop
    PAD_Y,     // examine
    PAD_LB,    // previous pocket
    PAD_RB,    // next pocket
    PAD_BACK,  // the map
    PAD_START, // the menu
    PAD_GRID,  // the floor grid: the right stick pressed in
    PAD_MUSIC, // the music off or on: the left stick pressed in
    PAD_ROLES
};

enum PadFamily
{
    PAD_XBOX,        // the kernel's xpad, Steam's virtual pad
    PAD_PLAYSTATION, // hid-playstation, hid-sony
    PAD_STEAM_DECK,  // the Deck's own controls without Steam: the kernel's hid-steam
    PAD_GENERIC
};

#define PAD_NO_BUTTON (-1)
#define PAD_ARROWS 4 // the d-pad's up, down, left, right
#define PAD_WORD_SIZE 16
// The press that selects the previous pocket, beyond every scancode: the pad's
// button, and Shift+Tab as the keyboard buffers it.
#define KEY_PREVIOUS_POCKET KEY_MAX

struct PadLayout
{
    int nFamily;                           // a PadFamily
    int nButton[PAD_ROLES];                // the pad's button of each role, or PAD_NO_BUTTON
    int nDpadButton[PAD_ARROWS];           // a d-pad of buttons, or PAD_NO_BUTTON: the last stick
    char szWord[PAD_ROLES][PAD_WORD_SIZE]; // what the screen calls each button
};

extern int g_bPadOff;         // pad reading off; set by -NOJOYSTICK
extern PadLayout g_PadLayout; // the layout of the pad in use

// The layout for a pad with this name and number of buttons, as the system
// reports them (the name may be empty).
PadLayout ChoosePadLayout(const char* szName, int nButtons);
// The arrow a stick pushed to (nX, nY) holds, in the library's positions
// (-128..127, up negative): the droid goes towards the screen direction
// pushed, so up-right is KEY_UP, down-right KEY_RIGHT, down-left KEY_DOWN and
// up-left KEY_LEFT. 0 inside the dead zone.
int StickArrow(int nX, int nY);
// The key a button's press stands for, bMenu when the menu is open.
int PadButtonKey(int nRole, int bMenu);
// Reads the pad once a frame: takes up a pad plugged in (a cheap check every
// two seconds), notices one pulled out, and queues the presses of its
// buttons. Returns non-zero when the player used the pad at this poll (a
// button pressed, an arrow held), else 0, as always under -NOJOYSTICK.
int PollPad();
// Whether the pad holds this arrow key down (d-pad or left stick); never while
// another window has the keyboard.
int IsPadHeld(int nScancode);
// The key of the oldest button pressed and not yet taken, or 0; with pTick
// set, the frame's g_nTimer that found the press goes there.
int TakePadPress(int* pTick = NULL);
// Throws away the presses not yet taken, as the keyboard's buffer is cleared.
void ClearPadPresses();
// Whether a pad in use was pulled out since the last call.
int TakePadLost();
// Whether a pad is plugged in and read.
int IsPadInUse();

// The platform's part. Whether a pad stands at the place the library opens
// (cheap enough for every frame).
int IsPadPlugged();
// The pad's name, as the system reports it, into szName; returns its number
// of buttons, or 0 when it cannot be read.
int ReadPadName(char* szName, int nSize);

#endif
