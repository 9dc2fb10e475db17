// levelcheck.cpp -- prints a grid, explores it the way a player could, and
// checks the level's promises before the route solver plays it.
#include "levelcheck.h"

#include "map.h"
#include "state.h"

#include <set>

namespace
{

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
    return problems;
}
