// title.h -- the title screen, the menu overlay and the intro transition.
#ifndef RUVO_TITLE_H
#define RUVO_TITLE_H

#include <allegro.h>

extern int g_nMenuPos; // selected menu entry, 0..3

// Draws the title picture (and, on the title, logo, credit and hint) into
// pTarget, or the back buffer when null. Returns 0.
int ShowTitle(BITMAP* pTarget);
// Draws the menu over its frozen background, building it once per opening. Returns 0.
int ShowMenu();
// Brings the title onto the screen by a slide or a zoom. Returns 0 or ERR_MEMORY.
int Intro();

#endif
