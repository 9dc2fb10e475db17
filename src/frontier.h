// frontier.h -- the edge of the explored planet: the cells the droid has
// never seen beside remembered cells that lead on, kept to those a droid can
// still see from somewhere it can go, and grouped into places. Worked out
// from the map's memory and the grid each time; nothing of it is stored.
#ifndef RUVO_FRONTIER_H
#define RUVO_FRONTIER_H

#include <vector>

// One entry per cell of the grid, c + r * width.
typedef std::vector<char> CellSet;

// The cells a droid could ever see over the whole game: those within
// VIEW_RADIUS of a cell it can reach on foot from where it stands or from the
// start, every forcefield taken as switched off, and beside any pad whose
// key lies in the grid or a pocket.
CellSet FindInSight();
// Marks each cell never seen that borders a remembered cell the droid could
// stand on once it is free (floor, an item, a pad or a forcefield) and that
// lies in inSight; when there is no such cell, each cell never seen in
// inSight beside any remembered cell instead. Returns the number of places
// the marks form: marks that touch, corners included, are one place.
int FindFrontier(const CellSet& inSight, CellSet& marks);

#endif
