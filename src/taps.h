// taps.h -- key presses caught as the keyboard makes them rather than as a
// frame finds the keys: an arrow tapped and let go between two frames, or
// while the droid walks, still counts once, and Shift+Tab is told from Tab.
#ifndef RUVO_TAPS_H
#define RUVO_TAPS_H

// Starts catching presses; call once, after the display has opened.
void WatchTaps();
// The library's word on a key going down (its scancode) or up (scancode |
// 0x80), from the keyboard's own thread. A key repeating while held goes
// down only once.
void NoteKeyChange(int nCode);
// The library's word on a press about to be buffered, readkey's value:
// Shift+Tab is buffered as KEY_PREVIOUS_POCKET, as the shift stood when it
// was pressed, not when the game reads it.
int MarkPocketKey(int nKey);
// Whether the key went down since the last call for it.
int TakeTap(int nScancode);
// The library's retrace_count when the key last went down (a repeat while
// held is not a going down), or 0 when it never did.
int KeyDownTick(int nScancode);

#endif
