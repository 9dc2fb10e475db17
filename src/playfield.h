// playfield.h -- the isometric playfield drawn around the droid.
#ifndef RUVO_PLAYFIELD_H
#define RUVO_PLAYFIELD_H

// Draws the cells around the droid into the back buffer, sliding during a
// move; where a cell drawn later covers the droid, the droid shows through
// with its outline. Advances the animations while playing with the menu
// closed. Returns 0.
int Compile();

#endif
