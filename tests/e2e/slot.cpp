// slot.cpp -- the save slot of a game under test, read back after SAVE GAME.
#include "slot.h"

#include "maze.h"
#include "save.h"
#include "state.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <unistd.h>

#define SAVE_WAIT_MILLIS 5000

const char* const ARROWS[4] = {"Up", "Right", "Down", "Left"};
const int STEPS[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

int Slot::Type(int nCol, int nRow) const
{
    if (nCol < 0 || nRow < 0 || nCol >= nWidth || nRow >= nHeight)
        return CELL_EMPTY;
    return cells[2 * (nCol + nRow * nWidth)];
}

int Slot::Param(int nCol, int nRow) const
{
    return cells[2 * (nCol + nRow * nWidth) + 1];
}

bool ReadSlot(const std::string& path, Slot& slot)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<unsigned char>& bytes = slot.bytes;
    bytes.assign(std::istreambuf_iterator<char>(file), {});
    if (bytes.size() < MAZE_HEADER_BYTES || ReadWord(&bytes[0]) != MAZE_MAGIC)
        return false;
    slot.nWidth = ReadWord(&bytes[4]);
    slot.nHeight = ReadWord(&bytes[8]);
    size_t nCellWords = 2 * (size_t)slot.nWidth * slot.nHeight;
    if (bytes.size() != MAZE_HEADER_BYTES + 4 * nCellWords + SAVE_BLOCK_BYTES)
        return false;
    std::vector<int> words;
    for (size_t i = MAZE_HEADER_BYTES; i < bytes.size(); i += 4)
        words.push_back(ReadWord(&bytes[i]));
    slot.cells.assign(words.begin(), words.begin() + nCellWords);
    slot.block.assign(words.begin() + nCellWords, words.end());
    return true;
}

// Saves through the game menu and reads the slot back.
bool SaveAndRead(const RunDir& dir, Slot& slot)
{
    std::string path = dir.Path("savegame");
    remove(path.c_str());
    ChooseGameEntry(MENU_SAVE);
    for (int nWaited = 0; nWaited < SAVE_WAIT_MILLIS && access(path.c_str(), F_OK) != 0;
         nWaited += 100)
        SleepMillis(100);
    return ReadSlot(path, slot);
}
