// route.h -- plays a designer's route through the game's own rules: each goal
// of the route ("take 12 30", "use chip 2", "deposit") becomes key commands,
// found by path-finding, fed to Process and Actions frame by frame.
#ifndef RUVO_ROUTE_H
#define RUVO_ROUTE_H

#include <cstdio>
#include <string>

struct RouteReport
{
    int bWon;          // the last object went into the computer
    int nLowestFuel;   // least fuel seen during the run
    int nFinalFuel;    // fuel when the route ended
    int nPaces;        // moves made
    int nTicks;        // game time played, retrace ticks
    int nLine;         // line of the goal that failed, 0 if none did
    std::string error; // why that goal failed
};

// Starts a new game from g_pDataFile and plays the route on a simulated clock
// of one tick per frame, as the main loop runs with the retrace. A route is
// one goal per line ('#' starts a comment):
//   face X Y | face computer     walk next to the cell and turn to it
//   take X Y                     face it and pick it up into a free pocket
//   use ITEM                     select the pocket holding it and use it;
//                                ITEM: key N, chip N, fuel, refuel, return
//   drop ITEM X Y                put it down on the free cell X Y
//   deposit                      face the computer, put every object in
// Each goal checks its effect. Returns 1 when the game was won, else 0 with
// the failing line in the report. Writes a line per goal to pLog when set.
int PlayRoute(const std::string& route, RouteReport& report, FILE* pLog);
// Reads the route from a file and plays it. Returns as PlayRoute.
int PlayRouteFile(const char* szPath, RouteReport& report, FILE* pLog);

#endif
