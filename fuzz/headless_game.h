// headless_game.h -- the real game set up without a display, for the save
// fuzzer and the soak bot: the library, the data file, a game, the
// animations, and a back buffer (and a stand-in screen) to draw into.
#ifndef RUVO_FUZZ_HEADLESS_GAME_H
#define RUVO_FUZZ_HEADLESS_GAME_H

// Starts the library without a display, loads ruvo.dat from $RUVO_RUN_DIR and
// sets up a new game in play with the menu closed. Aborts on any failure.
void StartHeadlessGame();
// Back to a freshly set-up game in play, menu closed. Aborts on failure.
void RestartGame();
// One frame nTicks after the last, as the main loop runs it: g_nCurCmd = nCmd
// (unless the droid is moving), Process, Actions, clear and draw. Returns the
// result of Process.
int RunFrame(int nCmd, int nTicks);

// The same pass with the command read from the keyboard by the game's own
// input stage (key[] and the keypressed / readkey hooks).
int RunInputFrame(int nTicks);
// Releases everything as the game does at shutdown.
void StopHeadlessGame();

#endif
