// touch_web.cpp -- what the page's controls call in the game: the player's
// touches and keys, taps on the picture, and whether the music plays.
#include "touch.h"

#include "controls.h"
#include "music.h"

#include <emscripten.h>

extern "C" EMSCRIPTEN_KEEPALIVE void RuvoTouched(int bTouch)
{
    NoteTouchInput(bTouch);
}

// (nX, nY) is the pixel of the 640x480 picture tapped; returns the scancode
// of the key the page presses for the tap, or 0.
extern "C" EMSCRIPTEN_KEEPALIVE int RuvoTapPicture(int nX, int nY)
{
    return TapPicture(nX, nY);
}

// 1 while the music is heard, for the page's speaker button; 0 when the
// player turned it off or there is no sound.
extern "C" EMSCRIPTEN_KEEPALIVE int RuvoMusicOn()
{
    return IsMusicPlaying() ? 1 : 0;
}
