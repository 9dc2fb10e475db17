// mapview.h -- the map drawn over the frame of play while it is open: every
// cell the droid has seen, laid out as the playfield lays them out, with a
// legend; and the hint to the map when play starts.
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

#endif
