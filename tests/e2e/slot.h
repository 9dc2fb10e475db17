// slot.h -- end-to-end support for scenarios that play a game: the game
// menu's entries, the arrows, and the save slot read back after SAVE GAME.
#ifndef RUVO_E2E_SLOT_H
#define RUVO_E2E_SLOT_H

#include "harness.h"

#include <string>
#include <vector>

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

// The arrow keys by Direction, and the column and row step of each.
extern const char* const ARROWS[4];
extern const int STEPS[4][2];

// The save slot as the game wrote it.
struct Slot
{
    int nWidth = 0, nHeight = 0;
    std::vector<int> cells; // nType, nParam of each cell, row-major
    std::vector<int> block;
    std::vector<unsigned char> bytes; // the file as read

    // Outside the grid a cell reads as free floor, as in the game.
    int Type(int nCol, int nRow) const;
    int Param(int nCol, int nRow) const;
};

// Reads a slot; false unless it is a grid followed by the block, exactly.
bool ReadSlot(const std::string& path, Slot& slot);
// Saves through the game menu and reads the slot back.
bool SaveAndRead(const RunDir& dir, Slot& slot);

#endif
