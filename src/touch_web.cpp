// touch_web.cpp -- what the page's on-screen controls call in the game: the
// player's touches and keys, and taps on the picture.
#include "touch.h"

#include "controls.h"

#include <emscripten.h>

extern "C" EMSCRIPTEN_KEEPALIVE void RuvoTouched(int bTouch)
{
    NoteTouchInput(bTouch);
}

// nY is the row of the 640x480 picture tapped; returns the scancode of the
// key the page presses for the tap, or 0.
extern "C" EMSCRIPTEN_KEEPALIVE int RuvoTapPicture(int nY)
{
    return TapPicture(nY);
}
