// display_win.cpp -- the display on Windows: the library's own 640x480
// full-screen mode (or a window of that size), drawn on directly.
#include "display.h"

#include "shell.h"

#include <allegro.h>

void GuardDisplay() {}

int OpenDisplay()
{
    set_color_depth(SCREEN_DEPTH);
    if (g_bWindow && set_gfx_mode(GFX_AUTODETECT_WINDOWED, SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0) == 0)
        return 0;
    if (set_gfx_mode(GFX_AUTODETECT_FULLSCREEN, SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0) != 0)
        return ERR_GFX;
    return 0;
}

// The game draws straight on the library's screen: nothing is left to show.
void PresentScreen() {}

void CloseDisplay() {}

const char* DescribeDisplayFailure()
{
    return "no display could be opened";
}
