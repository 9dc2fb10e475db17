// mapview.h -- the map drawn over the frame of play while it is open: every
// cell the droid has seen, laid out as the playfield lays them out, with a
// legend; and the hint to the map when play starts.
#ifndef RUVO_MAPVIEW_H
#define RUVO_MAPVIEW_H

#define MAP_HINT_TICKS 700 // how long the hint shows, about ten seconds

// Called once a frame of play, after the playfield and the panel: adds what
// the standing droid sees to the map's memory, then draws the open map over
// the whole back buffer, or the hint while it lasts. Returns 0.
int ShowMap();

#endif
