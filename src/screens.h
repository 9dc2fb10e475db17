// screens.h -- the information screens: how to play, credits, game over, win.
#ifndef RUVO_SCREENS_H
#define RUVO_SCREENS_H

extern int g_bInstructionsShown; // the instruction background is built
extern int g_nCurPage;           // instruction page shown, 0..4
extern int g_nTotalPages;        // instruction pages

// Each draws its screen into the back buffer and returns 0.
int ShowInstructions();
int ShowCredits();
int ShowEndGame();
int ShowWin();

#endif
