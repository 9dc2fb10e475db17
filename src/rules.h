// rules.h -- the rules: commands of the frame, and the per-frame actions
// (moving, fuel, the panel slide, pocket actions).
#ifndef RUVO_RULES_H
#define RUVO_RULES_H

#define MOVE_TICKS 35   // a one-cell move
#define FUEL_TICKS 16   // at least this long between two fuel units
#define FUEL_REFILL 400 // fuel after a fuel cell or a refuel at base

// Sets up a new game (NewGame) with the map of the last one forgotten.
// Returns 0, or ERR_LEVEL with the map left as it was.
int BeginNewGame();
// Applies g_nCurCmd to the menu, the screens and the game, then clears it.
// Returns 0, or the result of a new game it set up.
int Process();
// Switches off every forcefield numbered nShield. Returns 0.
int DisableShield(int nShield);
// Moves the droid next to the first pad numbered nPad. Returns 0.
int Transport(int nPad);
// Advances a move, the fuel, the panel slide and the pending pocket action. Returns 0.
int Actions();

#endif
