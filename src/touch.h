// touch.h -- the touch screen's input: what a tap on the picture stands for.
#ifndef RUVO_TOUCH_H
#define RUVO_TOUCH_H

// The key a tap at (nX, nY) of the picture presses, or 0 for none: Enter on
// the boot log and the screens that Enter leaves, Esc on the title (its
// menu), M on the open map (closing it), in play the number key of a pocket
// drawn in the panel. A tap on an entry of the open menu selects it and
// returns Enter, which chooses it; an entry spans the picture's width.
int TapPicture(int nX, int nY);

#endif
