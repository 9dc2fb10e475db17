// presses.h -- when the press behind the frame's command went down, and the
// rule that the end screens, the credits and each instruction page take only
// a press made once they have been on screen for a second.
#ifndef RUVO_PRESSES_H
#define RUVO_PRESSES_H

#define FRESH_PRESS_TICKS 70 // a screen's first second, which no press leaves

extern int g_nPressTick;  // tick the key or button behind g_nCurCmd went down
extern int g_nScreenTick; // tick the current screen or page appeared

// Notes that a screen or page appears in this frame.
void NoteScreenShown();
// Whether the press behind g_nCurCmd went down at least a second after the
// current screen appeared: a key still held from play, its repeats, and a
// press in the screen's first second are not.
int IsFreshPress();

#endif
