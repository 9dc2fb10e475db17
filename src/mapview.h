// mapview.h -- the map drawn over the frame of play while it is open: every
// cell the droid has seen, laid out as the playfield lays them out, with a
// legend; the key that opens and closes it, and the hint to it when play
// starts.
#ifndef RUVO_MAPVIEW_H
#define RUVO_MAPVIEW_H

#define MAP_HINT_TICKS 700 // how long the hint shows, about ten seconds
// Where the map's tiles go, corners included: the seen part fills this area
// inside the frame at the largest tile that fits, centred; the droid's marks
// stand beside it, on the frame and above and below the area.
#define MAP_AREA_LEFT 6
#define MAP_AREA_TOP 24
#define MAP_AREA_RIGHT 633
#define MAP_AREA_BOTTOM 416

// Called once a frame of play, after the playfield and the panel: adds what
// the standing droid sees to the map's memory, then draws the open map over
// the whole back buffer, or the hint while it lasts. Returns 0.
int ShowMap();
// Gives a key pressed during play to the map. Returns 1 when the map took
// it: M opens the map in play with the menu closed; while it is open M or
// Esc closes it and every other key is ignored. Returns 0 otherwise.
int ReadMapKey(int nScancode);

#endif
