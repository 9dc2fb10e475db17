// levelcheck.cpp -- prints a grid, explores it the way a player could, and
// checks the level's promises before the route solver plays it.
#include "levelcheck.h"

#include "map.h"
#include "state.h"

#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace
{

#define MAX_TRACKED 20 // keys, chips and return items a state can follow
#define TRACKED_MASK ((1u << MAX_TRACKED) - 1)

// Up, right, down, left: also the order in which a teleport tries a pad's sides.
const int s_nSides[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

// The cells drawn after a cell and over it: to its lower right, lower left
// and straight below on the screen.
const int s_nInFront[3][2] = {{1, 0}, {0, 1}, {1, 1}};

bool IsItem(int nType)
{
    return nType == CELL_TELEPORT_KEY || nType == CELL_FUEL || nType == CELL_CHIP ||
           nType == CELL_OBJECT || nType == CELL_REFUEL || nType == CELL_RETURN;
}

char CellSymbol(int nType)
{
    switch (nType)
    {
    case CELL_EMPTY:
        return '.';
    case CELL_WALL:
        return '#';
    case CELL_FORCEFIELD:
        return '=';
    case CELL_TELEPORT_KEY:
        return 'k';
    case CELL_TELEPORT_PAD:
        return 'P';
    case CELL_FUEL:
        return 'f';
    case CELL_COMPUTER:
        return 'C';
    case CELL_CHIP:
        return 'c';
    case CELL_OBJECT:
        return 'o';
    case CELL_REFUEL:
        return 'r';
    case CELL_RETURN:
        return 'h';
    case CELL_DROID:
        return '@';
    }
    return '?';
}

bool IsNumbered(int nType)
{
    return nType == CELL_FORCEFIELD || nType == CELL_TELEPORT_KEY || nType == CELL_TELEPORT_PAD ||
           nType == CELL_CHIP || nType == CELL_OBJECT;
}

std::vector<LevelItem> FindCells(const CMaze& maze, int nType)
{
    std::vector<LevelItem> found;
    int w, h;
    maze.GetMazeSize(&w, &h);
    for (int r = 0; r < h; r++)
        for (int c = 0; c < w; c++)
            if (maze.GetCell(c, r, LAYER_TYPE) == nType)
                found.push_back({c, r, nType, maze.GetCell(c, r, LAYER_PARAM)});
    return found;
}

// Where the droid lands when a key takes it to the first pad numbered nPad:
// the first free side, which may lie outside the grid. False without a pad,
// or when every side is blocked.
template <class Free>
bool FindLanding(const CMaze& maze, int nPad, Free isFree, int& nCol, int& nRow)
{
    for (const LevelItem& pad : FindCells(maze, CELL_TELEPORT_PAD))
    {
        if (pad.nParam != nPad)
            continue;
        for (const auto& side : s_nSides)
            if (isFree(pad.nCol + side[0], pad.nRow + side[1]))
            {
                nCol = pad.nCol + side[0];
                nRow = pad.nRow + side[1];
                return true;
            }
        return false;
    }
    return false;
}

// Everything a player could reach, grown until nothing new turns up.
class CExplorer
{
  public:
    explicit CExplorer(const CMaze& maze) : m_Maze(maze)
    {
        maze.GetMazeSize(&m_nWidth, &m_nHeight);
        m_Reached.assign(m_nWidth * m_nHeight, 0);
    }

    void Explore()
    {
        for (const LevelItem& droid : FindCells(m_Maze, CELL_DROID))
            Reach(droid.nCol, droid.nRow);
        // Both every round: a walk may find a key, a teleport new floor.
        while (Walk() | Teleport())
            ;
    }

    bool Reached(int nCol, int nRow) const
    {
        return Inside(nCol, nRow) && m_Reached[nCol + nRow * m_nWidth];
    }

  private:
    bool Inside(int nCol, int nRow) const
    {
        return nCol >= 0 && nRow >= 0 && nCol < m_nWidth && nRow < m_nHeight;
    }

    // Floor the droid may stand on now: outside the grid reads as floor.
    bool Free(int nCol, int nRow) const
    {
        int nType = m_Maze.GetCell(nCol, nRow, LAYER_TYPE);
        return nType == CELL_EMPTY || Reached(nCol, nRow);
    }

    bool Reach(int nCol, int nRow)
    {
        if (!Inside(nCol, nRow) || Reached(nCol, nRow))
            return false;
        m_Reached[nCol + nRow * m_nWidth] = 1;
        return true;
    }

    // Whether the droid can get into the cell, taking what lies there.
    bool Enter(int nCol, int nRow)
    {
        int nType = m_Maze.GetCell(nCol, nRow, LAYER_TYPE);
        int nParam = m_Maze.GetCell(nCol, nRow, LAYER_PARAM);
        if (nType == CELL_TELEPORT_PAD)
            m_bPadInReach = true;
        if (nType == CELL_FORCEFIELD)
            return m_Chips.count(nParam) > 0;
        if (nType == CELL_CHIP)
            m_Chips.insert(nParam);
        if (nType == CELL_TELEPORT_KEY)
            m_Keys.insert(nParam);
        return nType == CELL_EMPTY || IsItem(nType);
    }

    // Grows the reached area on foot from every cell reached so far, so that
    // forcefields passed by are tried again once more chips are known.
    bool Walk()
    {
        bool bGrew = false;
        std::vector<std::pair<int, int>> frontier;
        for (int r = 0; r < m_nHeight; r++)
            for (int c = 0; c < m_nWidth; c++)
                if (Reached(c, r))
                    frontier.push_back({c, r});
        while (!frontier.empty())
        {
            auto cell = frontier.back();
            frontier.pop_back();
            for (const auto& side : s_nSides)
            {
                int c = cell.first + side[0], r = cell.second + side[1];
                if (Inside(c, r) && !Reached(c, r) && Enter(c, r) && Reach(c, r))
                {
                    frontier.push_back({c, r});
                    bGrew = true;
                }
            }
        }
        return bGrew;
    }

    bool Teleport()
    {
        if (!m_bPadInReach)
            return false;
        bool bGrew = false;
        for (int nKey : m_Keys)
        {
            int c, r;
            auto isFree = [this](int nCol, int nRow) { return Free(nCol, nRow); };
            if (FindLanding(m_Maze, nKey, isFree, c, r))
                bGrew |= Reach(c, r);
        }
        return bGrew;
    }

    const CMaze& m_Maze;
    int m_nWidth, m_nHeight;
    std::vector<char> m_Reached;   // per cell: walked on or taken
    std::set<int> m_Chips, m_Keys; // numbers found so far
    bool m_bPadInReach = false;    // some pad can be faced
};

// The level's states, as the two proofs below walk them: where the droid
// stands (the region of floor connected under the forcefields open), which
// keys, chips and return items it has taken and which chips it has used up.
// An item not taken lies where the level put it; dropping one elsewhere is
// not followed.
class CWays
{
  public:
    // blocked: per cell, whether the droid must not stand there; empty for none.
    CWays(const CMaze& maze, const std::vector<char>& blocked) : m_Maze(maze), m_Blocked(blocked)
    {
        maze.GetMazeSize(&m_nWidth, &m_nHeight);
        for (int nType : {CELL_TELEPORT_KEY, CELL_CHIP, CELL_RETURN})
            for (const LevelItem& item : FindCells(maze, nType))
                m_Items.push_back(item);
        std::vector<LevelItem> droids = FindCells(maze, CELL_DROID);
        m_nStart = droids.empty() ? -1 : Cell(droids.back().nCol, droids.back().nRow);
    }

    // Every state the droid can get into from the start. False when the
    // level holds more keys, chips and return items than a state can follow.
    bool Explore()
    {
        if (m_Items.size() > MAX_TRACKED || m_nStart < 0)
            return false;
        AddState(Place(m_nStart, 0), 0, 0, -1);
        for (size_t i = 0; i < m_Order.size(); i++)
            Grow(m_Order[i]);
        return true;
    }

    // One state of each place from which the computer can never be reached
    // again: the place's cell and the items carried there, in print.
    std::vector<std::string> FindDeadEnds()
    {
        std::vector<uint64_t> todo;
        std::unordered_set<uint64_t> saved;
        for (uint64_t nKey : m_Order)
            if (At(nKey).bComputer && saved.insert(nKey).second)
                todo.push_back(nKey);
        while (!todo.empty())
        {
            uint64_t nKey = todo.back();
            todo.pop_back();
            for (uint64_t nFrom : m_Into[nKey])
                if (saved.insert(nFrom).second)
                    todo.push_back(nFrom);
        }
        std::vector<std::string> found;
        std::set<int> places;
        for (uint64_t nKey : m_Order)
            if (!saved.count(nKey) && places.insert(PlaceOf(nKey)).second)
                found.push_back(DescribeDeadEnd(nKey));
        return found;
    }

    // Whether some way lets the droid stand beside the item.
    bool Reaches(const LevelItem& item)
    {
        for (uint64_t nKey : m_Order)
            for (int i : At(nKey).items)
                if (m_Items[i].nCol == item.nCol && m_Items[i].nRow == item.nRow)
                    return true;
        return false;
    }

  private:
    struct Region
    {
        std::vector<int> items; // tracked items lying in it
        bool bComputer = false; // the computer can be faced from it
        bool bPad = false;      // a pad can be faced from it
    };

    // Cell labels, each the first cell of its region, -1 off the floor, and
    // the regions by label: one such map for each set of chips used.
    struct Floor
    {
        std::vector<int> labels;
        std::map<int, Region> regions;
    };

    int Cell(int nCol, int nRow) const
    {
        return nCol + nRow * m_nWidth;
    }

    bool Inside(int nCol, int nRow) const
    {
        return nCol >= 0 && nRow >= 0 && nCol < m_nWidth && nRow < m_nHeight;
    }

    static uint64_t Key(int nPlace, unsigned nTaken, unsigned nUsed)
    {
        return (uint64_t)nPlace << (2 * MAX_TRACKED) | (uint64_t)nTaken << MAX_TRACKED | nUsed;
    }
    static int PlaceOf(uint64_t nKey)
    {
        return (int)(nKey >> (2 * MAX_TRACKED));
    }
    static unsigned TakenOf(uint64_t nKey)
    {
        return (unsigned)(nKey >> MAX_TRACKED) & TRACKED_MASK;
    }
    static unsigned UsedOf(uint64_t nKey)
    {
        return (unsigned)nKey & TRACKED_MASK;
    }

    bool Open(int nShield, unsigned nUsed) const
    {
        for (size_t i = 0; i < m_Items.size(); i++)
            if (nUsed >> i & 1 && m_Items[i].nParam == nShield)
                return true;
        return false;
    }

    // Floor the droid may walk on: items count as floor, as it can take them.
    bool Walkable(int nCol, int nRow, unsigned nUsed) const
    {
        if (!Inside(nCol, nRow) || (!m_Blocked.empty() && m_Blocked[Cell(nCol, nRow)]))
            return false;
        int nType = m_Maze.GetCell(nCol, nRow, LAYER_TYPE);
        if (nType == CELL_FORCEFIELD)
            return Open(m_Maze.GetCell(nCol, nRow, LAYER_PARAM), nUsed);
        return nType == CELL_EMPTY || nType == CELL_DROID || IsItem(nType);
    }

    const Floor& FloorOf(unsigned nUsed)
    {
        auto found = m_Floors.find(nUsed);
        if (found != m_Floors.end())
            return found->second;
        Floor& floor = m_Floors[nUsed];
        floor.labels.assign(m_nWidth * m_nHeight, -1);
        for (int nFirst = 0; nFirst < m_nWidth * m_nHeight; nFirst++)
            if (floor.labels[nFirst] < 0 && Walkable(nFirst % m_nWidth, nFirst / m_nWidth, nUsed))
                Label(floor, nFirst, nUsed);
        // An item is taken from beside it: from its own region, or from the
        // regions around it when the droid may not stand on its cell.
        for (size_t i = 0; i < m_Items.size(); i++)
        {
            std::set<int> around;
            for (const auto& side : s_nSides)
            {
                int c = m_Items[i].nCol + side[0], r = m_Items[i].nRow + side[1];
                if (Inside(c, r) && floor.labels[Cell(c, r)] >= 0)
                    around.insert(floor.labels[Cell(c, r)]);
            }
            for (int nLabel : around)
                floor.regions[nLabel].items.push_back((int)i);
        }
        return floor;
    }

    void Label(Floor& floor, int nFirst, unsigned nUsed)
    {
        Region& region = floor.regions[nFirst];
        std::vector<int> todo = {nFirst};
        floor.labels[nFirst] = nFirst;
        while (!todo.empty())
        {
            int nCell = todo.back();
            todo.pop_back();
            for (const auto& side : s_nSides)
            {
                int c = nCell % m_nWidth + side[0], r = nCell / m_nWidth + side[1];
                int nType = m_Maze.GetCell(c, r, LAYER_TYPE);
                region.bComputer |= nType == CELL_COMPUTER;
                region.bPad |= nType == CELL_TELEPORT_PAD;
                if (Walkable(c, r, nUsed) && floor.labels[Cell(c, r)] < 0)
                {
                    floor.labels[Cell(c, r)] = nFirst;
                    todo.push_back(Cell(c, r));
                }
            }
        }
    }

    // The region holding nCell with nUsed chips used, or -1 off the floor.
    int Place(int nCell, unsigned nUsed)
    {
        return FloorOf(nUsed).labels[nCell];
    }

    const Region& At(uint64_t nKey)
    {
        return FloorOf(UsedOf(nKey)).regions.at(PlaceOf(nKey));
    }

    // Adds the state of the droid in region nPlace (none when -1), reached
    // from state nFrom (none when -1).
    void AddState(int nPlace, unsigned nTaken, unsigned nUsed, int64_t nFrom)
    {
        if (nPlace < 0)
            return;
        uint64_t nKey = Key(nPlace, nTaken, nUsed);
        if (nFrom >= 0)
            m_Into[nKey].push_back((uint64_t)nFrom);
        if (m_Known.insert(nKey).second)
            m_Order.push_back(nKey);
    }

    void Grow(uint64_t nKey)
    {
        int nPlace = PlaceOf(nKey);
        unsigned nTaken = TakenOf(nKey), nUsed = UsedOf(nKey);
        Region region = At(nKey);
        for (int i : region.items)
            if (!((nTaken | nUsed) >> i & 1))
                AddState(nPlace, nTaken | 1u << i, nUsed, nKey);
        for (size_t i = 0; i < m_Items.size(); i++)
        {
            if (!(nTaken >> i & 1))
                continue;
            const LevelItem& item = m_Items[i];
            if (item.nType == CELL_CHIP && region.bComputer)
            {
                unsigned nNowUsed = nUsed | 1u << i;
                AddState(Place(nPlace, nNowUsed), nTaken & ~(1u << i), nNowUsed, nKey);
            }
            if (item.nType == CELL_RETURN)
                AddState(Place(m_nStart, nUsed), nTaken, nUsed, nKey);
            int c, r;
            auto isFree = [&](int nCol, int nRow)
            { return Free(nCol, nRow, nTaken | nUsed, nUsed); };
            if (item.nType == CELL_TELEPORT_KEY && region.bPad &&
                FindLanding(m_Maze, item.nParam, isFree, c, r) && Inside(c, r))
                AddState(Place(Cell(c, r), nUsed), nTaken, nUsed, nKey);
        }
    }

    // A pad's side the droid lands on: floor, an open forcefield, or the
    // place of an item taken away. Outside the grid counts as free, as in
    // the game, but leads nowhere the proof follows.
    bool Free(int nCol, int nRow, unsigned nGone, unsigned nUsed) const
    {
        int nType = m_Maze.GetCell(nCol, nRow, LAYER_TYPE);
        if (nType == CELL_EMPTY || nType == CELL_DROID)
            return true;
        if (nType == CELL_FORCEFIELD)
            return Open(m_Maze.GetCell(nCol, nRow, LAYER_PARAM), nUsed);
        for (size_t i = 0; i < m_Items.size(); i++)
            if (nGone >> i & 1 && m_Items[i].nCol == nCol && m_Items[i].nRow == nRow)
                return true;
        return false;
    }

    std::string DescribeDeadEnd(uint64_t nKey) const
    {
        int nPlace = PlaceOf(nKey);
        std::string text = "a dead end at " + std::to_string(nPlace % m_nWidth) + "," +
                           std::to_string(nPlace / m_nWidth);
        std::string carried;
        for (size_t i = 0; i < m_Items.size(); i++)
            if (TakenOf(nKey) >> i & 1)
                carried +=
                    std::string(carried.empty() ? "" : ", ") + LevelCellName(m_Items[i].nType) +
                    (m_Items[i].nType == CELL_RETURN ? ""
                                                     : " " + std::to_string(m_Items[i].nParam));
        return text + " carrying " + (carried.empty() ? "nothing" : carried) +
               ": the computer cannot be reached again without a reload";
    }

    const CMaze& m_Maze;
    std::vector<char> m_Blocked; // per cell: not to be stood on
    int m_nWidth, m_nHeight;
    int m_nStart;                                               // the droid's start cell
    std::vector<LevelItem> m_Items;                             // the keys, chips and return items
    std::map<unsigned, Floor> m_Floors;                         // by the chips used
    std::unordered_set<uint64_t> m_Known;                       // states found
    std::vector<uint64_t> m_Order;                              // the same, in the order found
    std::unordered_map<uint64_t, std::vector<uint64_t>> m_Into; // state: states leading to it
};

void PrintRuler(int nWidth, int nDivisor, FILE* pOut)
{
    fprintf(pOut, "    ");
    for (int c = 0; c < nWidth; c++)
        fputc('0' + c / nDivisor % 10, pOut);
    fputc('\n', pOut);
}

void Problem(std::vector<std::string>& problems, const char* szFormat, int a, int b = 0, int c = 0)
{
    char szText[160];
    snprintf(szText, sizeof szText, szFormat, a, b, c);
    problems.push_back(szText);
}

bool OnBorder(const CMaze& maze, int nCol, int nRow)
{
    int w, h;
    maze.GetMazeSize(&w, &h);
    return nCol <= 0 || nRow <= 0 || nCol >= w - 1 || nRow >= h - 1;
}

void CheckDroid(const CMaze& maze, std::vector<std::string>& problems)
{
    std::vector<LevelItem> droids = FindCells(maze, CELL_DROID);
    if (droids.size() != 1)
    {
        Problem(problems, "%d droids, not one", (int)droids.size());
        return;
    }
    for (const auto& side : s_nSides)
        if (maze.GetCell(droids[0].nCol + side[0], droids[0].nRow + side[1], LAYER_TYPE) ==
            CELL_COMPUTER)
            return;
    Problem(problems, "the droid at %d,%d does not stand next to the computer", droids[0].nCol,
            droids[0].nRow);
}

// Every forcefield needs a chip of its number, every key a pad of its number.
void CheckPairs(const CMaze& maze, int nType, int nPartner, std::vector<std::string>& problems)
{
    std::set<int> partners;
    for (const LevelItem& item : FindCells(maze, nPartner))
        partners.insert(item.nParam);
    for (const LevelItem& item : FindCells(maze, nType))
        if (!partners.count(item.nParam))
            problems.push_back(std::string(LevelCellName(nType)) + " " +
                               std::to_string(item.nParam) + " at " + std::to_string(item.nCol) +
                               "," + std::to_string(item.nRow) + " has no " +
                               LevelCellName(nPartner));
}

void CheckClosed(const CMaze& maze, const CExplorer& explorer, std::vector<std::string>& problems)
{
    int w, h;
    maze.GetMazeSize(&w, &h);
    for (int r = 0; r < h; r++)
        for (int c = 0; c < w; c++)
            if (explorer.Reached(c, r) && OnBorder(maze, c, r))
                Problem(problems, "the droid can reach %d,%d on the border", c, r);
    // Judged on the grid as it starts: a key is the only way there.
    auto isFree = [&maze](int c, int r) { return maze.GetCell(c, r, LAYER_TYPE) == CELL_EMPTY; };
    for (const LevelItem& key : FindCells(maze, CELL_TELEPORT_KEY))
    {
        int c, r;
        if (FindLanding(maze, key.nParam, isFree, c, r) && OnBorder(maze, c, r))
            Problem(problems, "key %d lands the droid at %d,%d, on or past the border", key.nParam,
                    c, r);
    }
}

bool IsLowScenery(const CMaze& maze, int nCol, int nRow)
{
    if (maze.GetCell(nCol, nRow, LAYER_TYPE) != CELL_WALL)
        return true;
    return IsLowLook(maze.GetCell(nCol, nRow, LAYER_PARAM)) != 0;
}

// A tall piece in front of a cell the droid can stand on, or of an item it
// can reach, hides the droid or the item's cell.
void CheckSightLines(const CMaze& maze, const CExplorer& explorer,
                     std::vector<std::string>& problems)
{
    int w, h;
    maze.GetMazeSize(&w, &h);
    for (int r = 0; r < h; r++)
        for (int c = 0; c < w; c++)
        {
            if (!explorer.Reached(c, r))
                continue;
            for (const auto& front : s_nInFront)
            {
                int nCol = c + front[0], nRow = r + front[1];
                if (!IsLowScenery(maze, nCol, nRow))
                    problems.push_back("tall scenery at " + std::to_string(nCol) + "," +
                                       std::to_string(nRow) + " hides " + std::to_string(c) + "," +
                                       std::to_string(r));
            }
        }
}

// From every state the droid can get into, the computer stays in reach.
void CheckDeadEnds(const CMaze& maze, std::vector<std::string>& problems)
{
    CWays ways(maze, {});
    if (!ways.Explore())
    {
        Problem(problems, "more than %d keys, chips and return items: no proof of dead ends",
                MAX_TRACKED);
        return;
    }
    for (const std::string& deadEnd : ways.FindDeadEnds())
        problems.push_back(deadEnd);
}

// The cells from which the playfield draws (nCol, nRow) around the droid.
std::vector<char> SightOf(const CMaze& maze, int nCol, int nRow)
{
    int w, h;
    maze.GetMazeSize(&w, &h);
    std::vector<char> sight(w * h, 0);
    for (int r = MAX(nRow - VIEW_RADIUS, 0); r <= MIN(nRow + VIEW_RADIUS, h - 1); r++)
        for (int c = MAX(nCol - VIEW_RADIUS, 0); c <= MIN(nCol + VIEW_RADIUS, w - 1); c++)
            sight[c + r * w] = 1;
    return sight;
}

// A chip's message names forcefields: every way to the chip passes within
// sight of each of them, so that the player knows where the gap opened.
// A way that never stands where a forcefield is drawn fails the level.
void CheckGatesSeen(const CMaze& maze, std::vector<std::string>& problems)
{
    std::vector<LevelItem> chips = FindCells(maze, CELL_CHIP);
    for (const LevelItem& gate : FindCells(maze, CELL_FORCEFIELD))
    {
        CWays unseen(maze, SightOf(maze, gate.nCol, gate.nRow));
        if (!unseen.Explore())
            continue; // too many items: the dead-end check says so
        for (const LevelItem& chip : chips)
            if (chip.nParam == gate.nParam && unseen.Reaches(chip))
                problems.push_back("chip " + std::to_string(chip.nParam) + " at " +
                                   std::to_string(chip.nCol) + "," + std::to_string(chip.nRow) +
                                   " can be reached without seeing forcefield " +
                                   std::to_string(gate.nParam) + " at " +
                                   std::to_string(gate.nCol) + "," + std::to_string(gate.nRow));
    }
}

} // namespace

const char* LevelCellName(int nType)
{
    switch (nType)
    {
    case CELL_FORCEFIELD:
        return "forcefield";
    case CELL_TELEPORT_KEY:
        return "key";
    case CELL_TELEPORT_PAD:
        return "pad";
    case CELL_FUEL:
        return "fuel";
    case CELL_CHIP:
        return "chip";
    case CELL_OBJECT:
        return "object";
    case CELL_REFUEL:
        return "refuel";
    case CELL_RETURN:
        return "return";
    }
    return "cell";
}

void PrintMap(const CMaze& maze, FILE* pOut)
{
    int w, h;
    maze.GetMazeSize(&w, &h);
    PrintRuler(w, 10, pOut);
    PrintRuler(w, 1, pOut);
    for (int r = 0; r < h; r++)
    {
        fprintf(pOut, "%3d ", r);
        for (int c = 0; c < w; c++)
            fputc(CellSymbol(maze.GetCell(c, r, LAYER_TYPE)), pOut);
        fputc('\n', pOut);
    }
    for (int r = 0; r < h; r++)
        for (int c = 0; c < w; c++)
        {
            int nType = maze.GetCell(c, r, LAYER_TYPE);
            if (IsNumbered(nType))
                fprintf(pOut, "%-10s %2d at %d,%d\n", LevelCellName(nType),
                        maze.GetCell(c, r, LAYER_PARAM), c, r);
        }
}

std::vector<LevelItem> FindUnreachable(const CMaze& maze)
{
    CExplorer explorer(maze);
    explorer.Explore();
    std::vector<LevelItem> lost;
    int w, h;
    maze.GetMazeSize(&w, &h);
    for (int r = 0; r < h; r++)
        for (int c = 0; c < w; c++)
        {
            int nType = maze.GetCell(c, r, LAYER_TYPE);
            if (IsItem(nType) && !explorer.Reached(c, r))
                lost.push_back({c, r, nType, maze.GetCell(c, r, LAYER_PARAM)});
        }
    return lost;
}

std::vector<char> FindReached(const CMaze& maze)
{
    CExplorer explorer(maze);
    explorer.Explore();
    int w, h;
    maze.GetMazeSize(&w, &h);
    std::vector<char> reached(w * h, 0);
    for (int r = 0; r < h; r++)
        for (int c = 0; c < w; c++)
            reached[c + r * w] = explorer.Reached(c, r);
    return reached;
}

std::vector<std::string> CheckLevel(const CMaze& maze, int nObjects)
{
    std::vector<std::string> problems;
    CheckDroid(maze, problems);
    int nFound = (int)FindCells(maze, CELL_OBJECT).size();
    if (nFound != nObjects)
        Problem(problems, "%d collectable objects, not %d", nFound, nObjects);
    for (const LevelItem& item : FindUnreachable(maze))
        problems.push_back(std::string(LevelCellName(item.nType)) + " at " +
                           std::to_string(item.nCol) + "," + std::to_string(item.nRow) +
                           " can never be reached");
    CheckPairs(maze, CELL_FORCEFIELD, CELL_CHIP, problems);
    CheckPairs(maze, CELL_TELEPORT_KEY, CELL_TELEPORT_PAD, problems);
    CExplorer explorer(maze);
    explorer.Explore();
    CheckClosed(maze, explorer, problems);
    CheckSightLines(maze, explorer, problems);
    CheckDeadEnds(maze, problems);
    CheckGatesSeen(maze, problems);
    return problems;
}
