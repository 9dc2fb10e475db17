// drivers_web.h -- the library's drivers in a web browser: the system, the
// 16-bit screen, the keyboard, the 70 Hz clock, sound mixed into WebAudio,
// the Gamepad API's pad, and the browser's turn at every wait.
#ifndef RUVO_DRIVERS_WEB_H
#define RUVO_DRIVERS_WEB_H

// Gives the browser a turn of about nMs milliseconds (0: just a turn), in
// which it delivers keys, pads and sound, then hands the time that passed to
// the library's timers. The whole game waits through here.
void SleepInBrowser(int nMs);
// Whether the game gave the browser a turn since the last call.
int TakeBrowserTurn();

#endif
