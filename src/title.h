// title.h -- the title screen, the menu overlay and the intro transition, and
// the frozen background that the menu and the information screens share.
#ifndef RUVO_TITLE_H
#define RUVO_TITLE_H

#include <allegro.h>

extern const char* const g_szCredit; // designer credit on the title and the screens

// Draws the title picture (and, on the title, logo, credit and hint) into
// pTarget, or the back buffer when null. Returns 0.
int ShowTitle(BITMAP* pTarget);
// Draws the menu over its frozen background, building it once per opening. Returns 0.
int ShowMenu();
// Brings the title onto the screen by a slide or a zoom. Returns 0 or ERR_MEMORY.
int Intro();
// Draws the logo centred at the top of pTarget.
void DrawLogo(BITMAP* pTarget);
// Keeps the back buffer as the frozen background g_pCopy, creating it first
// when needed. Returns 0, or ERR_MEMORY when it cannot be created.
int FreezeBackground();
// Draws the frozen background into the back buffer; without one, pfnDraw
// draws the background afresh.
void ShowFrozenBackground(void (*pfnDraw)());

#endif
