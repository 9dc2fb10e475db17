// slot.cpp -- end-to-end test support for whole games: the save slot read
// back, and the shortest walk to an item.
#include "slot.h"

#include "maze.h"
#include "save.h"
#include "state.h"

#include <cstdio>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <unistd.h>

// Lets a test check a game through its save file instead of its pixels. SaveAndRead has the
// running game write a slot, waits for the file and splits it into cells and state words;
// PlanWalkToItem then searches those cells for a route that the test can replay as arrow keys. A
// direction is an index shared by ARROWS and STEPS, so both must keep the same order.
const char* const ARROWS[4] = {"Up", "Right", "Down", "Left"};
const int STEPS[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

bool ReadSlot(const std::string& path, Slot& slot)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<unsigned char>& bytes = slot.bytes;
    bytes.assign(std::istreambuf_iterator<char>(file), {});
    // A file that could not be opened leaves no bytes and fails on the size, before bytes[0] is
    // touched.
    if (bytes.size() < MAZE_HEADER_BYTES || ReadWord(&bytes[0]) != MAZE_MAGIC)
        return false;
    slot.nWidth = ReadWord(&bytes[4]);
    slot.nHeight = ReadWord(&bytes[8]);
    // Two words per cell, type and parameter: a 10 by 7 level has 140 words, or 560 bytes, between
    // header and state block.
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

bool WaitForSlot(const RunDir& dir, Slot& slot)
{
    // The game writes the slot beside it and renames it into place: once
    // there, it is whole.
    std::string path = dir.Path("savegame");
    // A timeout needs no check of its own: ReadSlot then finds no file and returns false.
    WaitUntil([&] { return access(path.c_str(), F_OK) == 0; }, SAVE_WAIT_MILLIS);
    return ReadSlot(path, slot);
}

bool IsMapOpen(const Shot& shot)
{
    const int nTitleX = 12, nTitleY = 10;
    return HasText(shot, "MAP", nTitleX, nTitleY, Rgb565(255, 255, 127));
}

bool SaveAndRead(const RunDir& dir, Slot& slot)
{
    // An older slot would satisfy the wait at once and be read in place of the new one.
    remove(dir.Path("savegame").c_str());
    ChooseGameEntry(MENU_SAVE);
    return WaitForSlot(dir, slot);
}

bool IsPickUp(int nType)
{
    return nType == CELL_TELEPORT_KEY || nType == CELL_FUEL || nType == CELL_CHIP ||
           nType == CELL_OBJECT || nType == CELL_REFUEL || nType == CELL_RETURN;
}

// Breadth-first search over empty cells, so the first item met is a nearest one. The walk stops
// beside it and nFace points at it: with an item two cells to the right across an empty cell, walk
// is {1} and nFace 1. Pass an empty walk, as steps are inserted at its front.
bool PlanWalkToItem(const Slot& slot, int nCol, int nRow, std::vector<int>& walk, int& nFace)
{
    std::map<std::pair<int, int>, std::pair<std::pair<int, int>, int>> from;
    std::deque<std::pair<int, int>> queue = {{nCol, nRow}};
    from[{nCol, nRow}] = {{nCol, nRow}, -1};
    while (!queue.empty())
    {
        std::pair<int, int> at = queue.front();
        queue.pop_front();
        for (int nDir = 0; nDir < 4; nDir++)
        {
            std::pair<int, int> next(at.first + STEPS[nDir][0], at.second + STEPS[nDir][1]);
            bool bInside = next.first >= 0 && next.second >= 0 && next.first < slot.nWidth &&
                           next.second < slot.nHeight;
            if (!bInside || from.count(next))
                continue;
            if (IsPickUp(slot.Type(next.first, next.second)))
            {
                // Goes back from the item's neighbour to the start, whose direction of -1 ends the
                // loop.
                for (std::pair<int, int> p = at; from[p].second >= 0; p = from[p].first)
                    walk.insert(walk.begin(), from[p].second);
                nFace = nDir;
                return true;
            }
            if (slot.Type(next.first, next.second) == CELL_EMPTY)
            {
                from[next] = {at, nDir};
                queue.push_back(next);
            }
        }
    }
    return false;
}

// Fuel drops as the game runs, so two saves of the same position can differ in that word.
std::vector<int> WithoutFuel(const Slot& slot)
{
    std::vector<int> words = slot.cells;
    for (size_t i = 0; i < slot.block.size(); i++)
        if (i != WORD_FUEL)
            words.push_back(slot.block[i]);
    return words;
}

void StartNewGame(Game& game, const char* szName)
{
    ASSERT_TRUE(WaitForKeyPrompt(game, szName));
    PassIntro();
    PressKey("Escape");
    PressKey("Return"); // "NEW GAME"
    SleepMillis(TURN_MILLIS);
}

void AbandonAndQuit(Game& game)
{
    ChooseGameEntry(MENU_ABANDON);
    // Abandoning takes effect at the next fuel step, so the game-over screen needs time to appear
    // before Return.
    SleepMillis(GAME_OVER_MILLIS);
    PressKey("Return");
    SleepMillis(TURN_MILLIS);
    QuitFromTitleMenu(game);
}
