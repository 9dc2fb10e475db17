// slot.h -- end-to-end test support for whole games: the game menu's entries,
// the save slot read back as the game wrote it, and the shortest walk to an item.
#ifndef RUVO_E2E_SLOT_H
#define RUVO_E2E_SLOT_H

#include "harness.h"

#include "state.h"

#include <string>
#include <vector>

#define SAVE_WAIT_MILLIS 30000 // for a save chosen in the menu to reach the disk
#define MAP_WAIT_MILLIS 30000  // for the map to open or close
#define MOVE_MILLIS 800        // a move lasts half a second; a little more under load
#define TURN_MILLIS 250        // a tap, and a few frames for the rules to act on it
#define ARROW_HOLD_MILLIS 100  // shorter than a move, so one hold is one cell

// Words of the slot's block.
enum BlockWord
{
    WORD_DROID_X = 0,
    WORD_DROID_Y = 1,
    WORD_DIR = 2,
    WORD_PACES = 4,
    WORD_FUEL = 5,
    WORD_POCKET = 6 // nType, nParam of pocket 0, then the others
};

// Entries of the game menu, as ChooseGameEntry takes them.
enum GameMenuEntry
{
    MENU_SAVE = 1,
    MENU_LOAD = 2,
    MENU_ABANDON = 3
};

// Directions in the game's order (up, right, down, left): the arrow keys,
// and the step each takes on the grid.
extern const char* const ARROWS[4];
extern const int STEPS[4][2];

// The save slot as the game wrote it.
struct Slot
{
    int nWidth = 0, nHeight = 0;
    std::vector<int> cells; // nType, nParam of each cell, row-major
    std::vector<int> block;
    std::vector<unsigned char> bytes; // the file as read

    int Type(int nCol, int nRow) const
    {
        if (nCol < 0 || nRow < 0 || nCol >= nWidth || nRow >= nHeight)
            return CELL_EMPTY;
        return cells[2 * (nCol + nRow * nWidth)];
    }
    int Param(int nCol, int nRow) const
    {
        return cells[2 * (nCol + nRow * nWidth) + 1];
    }
};

// Reads the slot at path; false when it is missing or not a whole slot.
bool ReadSlot(const std::string& path, Slot& slot);
// Waits for the game to write the slot of dir, then reads it.
bool WaitForSlot(const RunDir& dir, Slot& slot);
// Whether the screen shows the map, by its title.
bool IsMapOpen(const Shot& shot);
// Saves through the game menu and reads the slot back.
bool SaveAndRead(const RunDir& dir, Slot& slot);
// From the boot log to play in a new game chosen in the title menu.
void StartNewGame(Game& game, const char* szName);
// From play to the title menu, and QUIT.
void AbandonAndQuit(Game& game);
// Whether the droid picks up a cell of this type.
bool IsPickUp(int nType);
// The shortest walk over free floor from (nCol, nRow) to a cell beside an
// item: the directions of the walk, then the direction of the item.
bool PlanWalkToItem(const Slot& slot, int nCol, int nRow, std::vector<int>& walk, int& nFace);
// The slot's words apart from the fuel, which runs on between two saves.
std::vector<int> WithoutFuel(const Slot& slot);

#endif
