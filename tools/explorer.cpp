// explorer.cpp -- the newcomer: a memory of the cells drawn so far, or the
// game's map, the cheapest ways over them (on foot, by the keys it has tried,
// by the return item), and one decision a step, played through the rules by
// the play driver.
#include "explorer.h"
#include "game.h"

#include "frontier.h"
#include "map.h"
#include "playdriver.h"
#include "state.h"

#include <climits>
#include <map>
#include <queue>
#include <random>
#include <set>
#include <vector>

namespace
{

#define UNSEEN (-1)                // memory of a cell never drawn
#define FUEL_LOW 100               // a carried fuel cell is used below this
#define FUEL_SPARE 40              // fuel kept beyond the way to the next refill
#define STEP_COST (MOVE_TICKS + 1) // ticks of a move with the frame of its command
#define USE_COST 6                 // ticks of a turn, the tabs and the use of an item, at most
#define PACE_LIMIT 20000           // a game not over by then never will be
#define VIA_WALK (-1)              // reached on foot
#define VIA_RETURN (-2)            // reached by the return item

enum GoalKind
{
    GOAL_NONE,
    GOAL_LOOK,     // stand on the cell, to see past it
    GOAL_TAKE,     // face the item and pick it up
    GOAL_COMPUTER, // face the computer and unload
    GOAL_PAD,      // face the pad and try a key never used
    GOAL_DROP      // leave a key used before, to free a pocket
};

struct Goal
{
    GoalKind nKind;
    int nCell;  // the faced cell, or the cell to stand on for GOAL_LOOK
    int nStand; // where the droid stands for it
    int nCost;  // ticks to get there
};

class CExplorer : private CPlayDriver
{
  public:
    CExplorer(unsigned nSeed, int nWaste, int bByMap)
        : m_Random(nSeed), m_nWaste(nWaste), m_bByMap(bByMap)
    {
        g_lpCMaze->GetMazeSize(&m_nWidth, &m_nHeight);
        m_Seen.assign(m_nWidth * m_nHeight, UNSEEN);
        m_SeenParam.assign(m_nWidth * m_nHeight, 0);
        m_nStart = Cell(g_nDroidXOrig, g_nDroidYOrig);
        if (m_bByMap)
            m_InSight = FindInSight();
    }

    void Play(ExploreReport& report)
    {
        report.end = "nothing left to try";
        while (g_enuGameState == GAME_PLAYING && g_nPaces < PACE_LIMIT && Step())
            ;
        if (g_enuGameState == GAME_WON)
            report.end = "won";
        else if (g_enuGameState == GAME_OVER)
            report.end = "the fuel ran out";
        else if (g_nPaces >= PACE_LIMIT)
            report.end = "no end in sight";
        report.bWon = g_enuGameState == GAME_WON ? -1 : 0;
        report.nLowestFuel = LowestFuel();
        report.nPaces = g_nPaces;
        report.nObjects = g_nObjects;
        report.nPlaces = m_nPlaces;
        report.nHidden = m_nHidden;
        if (m_bByMap && m_nPlaces == 0 && g_enuGameState == GAME_PLAYING)
            report.end = "the map showed all";
    }

  private:
    int Cell(int nCol, int nRow) const
    {
        return nCol + nRow * m_nWidth;
    }

    bool Inside(int nCol, int nRow) const
    {
        return nCol >= 0 && nRow >= 0 && nCol < m_nWidth && nRow < m_nHeight;
    }

    // The cell beside nCell in Direction d, or -1 outside the grid.
    int Beside(int nCell, int d) const
    {
        int c = nCell % m_nWidth + g_nDirSteps[d][0], r = nCell / m_nWidth + g_nDirSteps[d][1];
        return Inside(c, r) ? Cell(c, r) : -1;
    }

    int DroidCell() const
    {
        return Cell(g_nDroidX, g_nDroidY);
    }

    bool Walkable(int nCell) const
    {
        return nCell >= 0 && m_Seen[nCell] == CELL_EMPTY;
    }

    // Remembers every cell the playfield draws around the standing droid.
    void Look()
    {
        if (m_bByMap)
            return ReadMap();
        LookAround(g_nDroidX, g_nDroidY,
                   [this](int nCol, int nRow, int nType, int nParam)
                   {
                       m_Seen[Cell(nCol, nRow)] = nType;
                       m_SeenParam[Cell(nCol, nRow)] = nParam;
                   });
    }

    // The game's map after the droid looked: its cells, a forcefield it shows
    // switched off as floor, and its marks; checks that no object hides.
    void ReadMap()
    {
        RememberSight();
        for (int nCell = 0; nCell < (int)m_Seen.size(); nCell++)
        {
            int nCol = nCell % m_nWidth, nRow = nCell / m_nWidth;
            m_Seen[nCell] = GetMapCell(nCol, nRow, LAYER_TYPE);
            m_SeenParam[nCell] = GetMapCell(nCol, nRow, LAYER_PARAM);
            if (m_Seen[nCell] == CELL_FORCEFIELD &&
                g_lpCMaze->GetCell(nCol, nRow, LAYER_TYPE) != CELL_FORCEFIELD)
                m_Seen[nCell] = CELL_EMPTY;
        }
        CellSet marks;
        m_nPlaces = FindFrontier(m_InSight, marks);
        m_nHidden += HidesObject(marks);
        // Where the droid would see a mark from.
        m_MarkInView.assign(m_Seen.size(), 0);
        for (int nCell = 0; nCell < (int)marks.size(); nCell++)
            if (marks[nCell])
                ForEachInView(nCell, [this](int nNear) { m_MarkInView[nNear] = 1; });
    }

    template <typename Visit> void ForEachInView(int nCell, Visit visit) const
    {
        int nCol = nCell % m_nWidth, nRow = nCell / m_nWidth;
        for (int r = nRow - VIEW_RADIUS; r <= nRow + VIEW_RADIUS; r++)
            for (int c = nCol - VIEW_RADIUS; c <= nCol + VIEW_RADIUS; c++)
                if (Inside(c, r))
                    visit(Cell(c, r));
    }

    // Whether an object on the grid lies where the map has never looked, in
    // no stretch of unseen cells that holds a mark.
    bool HidesObject(const CellSet& marks) const
    {
        CellSet past = marks;
        std::vector<int> open;
        for (int nCell = 0; nCell < (int)marks.size(); nCell++)
            if (marks[nCell])
                open.push_back(nCell);
        while (!open.empty())
        {
            int nCell = open.back();
            open.pop_back();
            for (int d = DIR_UP; d <= DIR_LEFT; d++)
            {
                int nNext = Beside(nCell, d);
                if (nNext >= 0 && !past[nNext] && m_Seen[nNext] == UNSEEN)
                {
                    past[nNext] = 1;
                    open.push_back(nNext);
                }
            }
        }
        for (int nCell = 0; nCell < (int)m_Seen.size(); nCell++)
            if (m_Seen[nCell] == UNSEEN && !past[nCell] &&
                g_lpCMaze->GetCell(nCell % m_nWidth, nCell / m_nWidth, LAYER_TYPE) == CELL_OBJECT)
                return true;
        return false;
    }

    // Whether to look from a remembered floor cell: the map marks a cell in
    // view from it; without the map, a neighbour was never seen.
    bool WorthALook(int nCell) const
    {
        return m_bByMap ? m_MarkInView[nCell] != 0 : BesideSeen(nCell, UNSEEN);
    }

    // Whether a neighbour of the cell was last seen as nType (UNSEEN: never seen).
    bool BesideSeen(int nCell, int nType) const
    {
        for (int d = DIR_UP; d <= DIR_LEFT; d++)
        {
            int nNext = Beside(nCell, d);
            if (nNext >= 0 && m_Seen[nNext] == nType)
                return true;
        }
        return false;
    }

    // Ticks from the droid to every cell over the remembered floor, on foot,
    // by a tried key from beside a pad, or home by the return item. Equal
    // costs are ordered at random.
    void FindCosts()
    {
        typedef std::pair<std::pair<int, unsigned>, int> Entry; // (cost, tie-break), cell
        std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
        m_Cost.assign(m_Seen.size(), INT_MAX);
        m_From.assign(m_Seen.size(), -1);
        m_Via.assign(m_Seen.size(), VIA_WALK);
        auto reach = [&](int nCell, int nCost, int nFrom, int nVia)
        {
            if (nCell < 0 || nCost >= m_Cost[nCell])
                return;
            m_Cost[nCell] = nCost;
            m_From[nCell] = nFrom;
            m_Via[nCell] = nVia;
            open.push({{nCost, (unsigned)m_Random()}, nCell});
        };
        reach(DroidCell(), 0, -1, VIA_WALK);
        // The return item works anywhere: from where the droid stands is cheapest.
        if (FindPocket(CELL_RETURN, -1) >= 0)
            reach(m_nStart, USE_COST, DroidCell(), VIA_RETURN);
        std::vector<std::pair<int, int>> keys; // key number, landing, of the keys carried
        for (const auto& landing : m_Landing)
            if (FindPocket(CELL_TELEPORT_KEY, landing.first) >= 0)
                keys.push_back(landing);
        while (!open.empty())
        {
            int nCost = open.top().first.first, nCell = open.top().second;
            open.pop();
            if (nCost > m_Cost[nCell])
                continue;
            for (int d = DIR_UP; d <= DIR_LEFT; d++)
                if (Walkable(Beside(nCell, d)))
                    reach(Beside(nCell, d), nCost + STEP_COST, nCell, VIA_WALK);
            if (keys.empty() || !BesideSeen(nCell, CELL_TELEPORT_PAD))
                continue;
            for (const auto& key : keys)
                reach(key.second, nCost + USE_COST, nCell, key.first);
        }
    }

    // The cheapest known place beside nCell to face it from, as a goal.
    Goal FaceGoal(GoalKind nKind, int nCell) const
    {
        Goal goal = {GOAL_NONE, nCell, -1, INT_MAX};
        for (int d = DIR_UP; d <= DIR_LEFT; d++)
        {
            int nStand = Beside(nCell, d);
            if (Walkable(nStand) && m_Cost[nStand] < goal.nCost)
                goal = {nKind, nCell, nStand, m_Cost[nStand] + 1};
        }
        return goal;
    }

    // Keeps the cheaper goal; on a tie the one already followed, else either.
    void Prefer(Goal& best, const Goal& goal)
    {
        if (goal.nKind == GOAL_NONE || goal.nCost > best.nCost)
            return;
        if (goal.nCost < best.nCost || best.nKind == GOAL_NONE || IsCurrent(goal))
            best = goal;
        else if (!IsCurrent(best) && m_Random() % 2)
            best = goal;
    }

    bool IsCurrent(const Goal& goal) const
    {
        return goal.nKind == m_Current.nKind && goal.nCell == m_Current.nCell;
    }

    int FreePockets() const
    {
        int nFree = 0;
        for (const Pocket& pocket : g_Pockets)
            nFree += pocket.nType == POCKET_EMPTY;
        return nFree;
    }

    // Whether the item seen in nCell is worth a pocket, given nFree of them.
    // What the newcomer left to free a pocket waits until pockets are spare,
    // or until nothing else is left to try.
    bool Wanted(int nCell, int nFree) const
    {
        int nType = m_Seen[nCell];
        if (!IsPickUpType(nType) || nFree < 1)
            return false;
        // One spare fuel cell is enough, and one refuel or return item: the
        // others wait where they lie.
        if (nType == CELL_FUEL || nType == CELL_REFUEL || nType == CELL_RETURN)
            return FindPocket(nType, -1) < 0;
        return !m_SetAside.count(nCell) || nFree > 1 || m_bOutOfIdeas;
    }

    bool HasUnload() const
    {
        return FindPocket(CELL_OBJECT, -1) >= 0 || FindPocket(CELL_CHIP, -1) >= 0;
    }

    // Fuel to hand: the tank, and a carried cell as the refill it will be.
    int Reserve() const
    {
        int nReserve = g_nFuel;
        if (FindPocket(CELL_FUEL, -1) >= 0)
            nReserve += FUEL_REFILL - FUEL_LOW;
        return nReserve;
    }

    // The nearest place to fill the tank: the computer with the refuel item,
    // or a fuel cell lying in reach.
    Goal FindRefill()
    {
        Goal best = {GOAL_NONE, -1, -1, INT_MAX};
        for (int nCell = 0; nCell < (int)m_Seen.size(); nCell++)
        {
            if (m_Seen[nCell] == CELL_COMPUTER && FindPocket(CELL_REFUEL, -1) >= 0)
                Prefer(best, FaceGoal(GOAL_COMPUTER, nCell));
            if (m_Seen[nCell] == CELL_FUEL && FindPocket(POCKET_EMPTY, -1) >= 0)
                Prefer(best, FaceGoal(GOAL_TAKE, nCell));
        }
        return best;
    }

    Goal Choose()
    {
        Goal goal = ChooseOnce();
        if (goal.nKind != GOAL_NONE || m_bOutOfIdeas)
            return goal;
        m_bOutOfIdeas = true;
        goal = ChooseOnce();
        m_bOutOfIdeas = false;
        return goal;
    }

    Goal ChooseOnce()
    {
        Goal refill = FindRefill();
        if (refill.nKind != GOAL_NONE && Reserve() - refill.nCost / FUEL_TICKS < FUEL_SPARE)
            return refill;
        Goal explore = {GOAL_NONE, -1, -1, INT_MAX}, computer = explore, pad = explore;
        bool bMissed = false; // an item in reach waits for a free pocket
        int nFree = FreePockets();
        for (int nCell = 0; nCell < (int)m_Seen.size(); nCell++)
        {
            int nType = m_Seen[nCell];
            if (nType == CELL_COMPUTER)
                Prefer(computer, FaceGoal(GOAL_COMPUTER, nCell));
            else if (nType == CELL_TELEPORT_PAD)
                Prefer(pad, FaceGoal(GOAL_PAD, nCell));
            else if (Wanted(nCell, nFree))
                Prefer(explore, FaceGoal(GOAL_TAKE, nCell));
            else if (nType != CELL_FUEL && Wanted(nCell, 1) &&
                     FaceGoal(GOAL_TAKE, nCell).nKind != GOAL_NONE)
                bMissed = true;
            else if (Walkable(nCell) && m_Cost[nCell] < INT_MAX && WorthALook(nCell))
                Prefer(explore, {GOAL_LOOK, nCell, nCell, m_Cost[nCell]});
        }
        bool bFull = nFree == 0;
        if (HasUnload() && (bFull || explore.nKind == GOAL_NONE))
            return computer;
        if (bFull && bMissed && OldestKey() >= 0)
            return {GOAL_DROP, -1, DroidCell(), 0};
        if (explore.nKind != GOAL_NONE)
            return explore;
        // Trusting the map, a newcomer tries no more keys once it counts no place left.
        bool bDone = m_bByMap && m_nPlaces == 0;
        return UntriedKey() >= 0 && !bDone ? pad : explore;
    }

    // The pocket of the key used longest ago, or -1 when none was used.
    int OldestKey() const
    {
        int nPocket = -1, nOldest = INT_MAX;
        for (int i = 0; i < POCKET_COUNT; i++)
        {
            auto used = m_LastUse.find(g_Pockets[i].nParam);
            if (g_Pockets[i].nType == CELL_TELEPORT_KEY && used != m_LastUse.end() &&
                used->second < nOldest)
            {
                nPocket = i;
                nOldest = used->second;
            }
        }
        return nPocket;
    }

    // Leaves the oldest key on the faced floor, or first steps on to face floor.
    bool SetAside()
    {
        int nFaced = Beside(DroidCell(), g_nDroidDir);
        if (!Walkable(nFaced))
        {
            std::vector<int> ways;
            for (int d = DIR_UP; d <= DIR_LEFT; d++)
                if (Walkable(Beside(DroidCell(), d)))
                    ways.push_back(d);
            return !ways.empty() && Command(g_nDirCommands[ways[m_Random() % ways.size()]]);
        }
        m_SetAside.insert(nFaced);
        return SelectPocket(OldestKey()) && Command(CMD_DROP);
    }

    // A pocket holding a key never used, picked at random, or -1.
    int UntriedKey()
    {
        std::vector<int> untried;
        for (int i = 0; i < POCKET_COUNT; i++)
            if (g_Pockets[i].nType == CELL_TELEPORT_KEY && !m_Landing.count(g_Pockets[i].nParam))
                untried.push_back(i);
        return untried.empty() ? -1 : untried[m_Random() % untried.size()];
    }

    // One decision and its first command or action. False when none is left.
    bool Step()
    {
        Look();
        int nFuelPocket = FindPocket(CELL_FUEL, -1);
        if (nFuelPocket >= 0 && g_nFuel < FUEL_LOW)
            return Use(nFuelPocket);
        FindCosts();
        if (m_nWaste > 0 && (int)(m_Random() % 100) < m_nWaste)
            return Waste();
        m_Current = Choose();
        if (m_Current.nKind == GOAL_NONE)
            return false;
        if (DroidCell() != m_Current.nStand)
            return Travel(m_Current.nStand);
        if (m_Current.nKind == GOAL_LOOK)
            return true; // Look sees past it at the next step
        if (m_Current.nKind == GOAL_DROP)
            return SetAside();
        return Face(m_Current.nCell) && Act(m_Current);
    }

    // A person's hesitation or detour: a turn to a random side (a step, when
    // the side is floor), or a step on foot towards a random remembered cell.
    bool Waste()
    {
        std::vector<int> cells;
        for (int nCell = 0; nCell < (int)m_Seen.size(); nCell++)
            if (nCell != DroidCell() && Walkable(nCell) && m_Cost[nCell] < INT_MAX)
                cells.push_back(nCell);
        if (m_Random() % 2 || cells.empty())
            return Command(g_nDirCommands[m_Random() % 4]);
        int nCell = cells[m_Random() % cells.size()];
        while (m_From[nCell] != DroidCell())
            nCell = m_From[nCell];
        if (m_Via[nCell] != VIA_WALK)
            return Command(g_nDirCommands[m_Random() % 4]);
        return Travel(nCell);
    }

    // Takes the first hop of the cheapest way to nCell.
    bool Travel(int nCell)
    {
        while (m_From[nCell] != DroidCell())
            nCell = m_From[nCell];
        if (m_Via[nCell] == VIA_RETURN)
            return Use(FindPocket(CELL_RETURN, -1));
        if (m_Via[nCell] != VIA_WALK)
            return Teleport(FindPocket(CELL_TELEPORT_KEY, m_Via[nCell]));
        for (int d = DIR_UP; d <= DIR_LEFT; d++)
            if (Beside(DroidCell(), d) == nCell)
                return Command(g_nDirCommands[d]);
        return false;
    }

    // Turns towards a cell beside the droid; it is never floor, so no move starts.
    bool Face(int nCell)
    {
        for (int d = DIR_UP; d <= DIR_LEFT; d++)
            if (Beside(DroidCell(), d) == nCell)
                return g_nDroidDir == d || Command(g_nDirCommands[d]);
        return false;
    }

    bool Use(int nPocket)
    {
        return SelectPocket(nPocket) && Command(CMD_ENTER);
    }

    // Uses the key in nPocket on a pad beside the droid, and learns where
    // keys of its number lead.
    bool Teleport(int nPocket)
    {
        for (int d = DIR_UP; d <= DIR_LEFT; d++)
        {
            int nPad = Beside(DroidCell(), d);
            if (nPad < 0 || m_Seen[nPad] != CELL_TELEPORT_PAD)
                continue;
            if (!Face(nPad) || !Use(nPocket))
                return false;
            m_Landing[g_Pockets[nPocket].nParam] = DroidCell();
            m_LastUse[g_Pockets[nPocket].nParam] = g_nPaces;
            return true;
        }
        return false;
    }

    bool Act(const Goal& goal)
    {
        switch (goal.nKind)
        {
        case GOAL_TAKE:
            return SelectPocket(FindPocket(POCKET_EMPTY, -1)) && Command(CMD_PICKUP);
        case GOAL_COMPUTER:
            return Unload();
        case GOAL_PAD:
            return Teleport(UntriedKey());
        default:
            return false;
        }
    }

    // Deposits every object, uses every chip, and refuels when it helps.
    bool Unload()
    {
        for (int i = 0; i < POCKET_COUNT; i++)
        {
            int nType = g_Pockets[i].nType, nParam = g_Pockets[i].nParam;
            if (nType != CELL_OBJECT && nType != CELL_CHIP)
                continue;
            if (!Use(i))
                return false;
            if (nType == CELL_CHIP)
                ForgetForcefields(nParam);
        }
        int nRefuel = FindPocket(CELL_REFUEL, -1);
        return nRefuel < 0 || g_nFuel >= FUEL_REFILL || Use(nRefuel);
    }

    // The message names the forcefields switched off: the places where the
    // newcomer saw them are worth a look again.
    void ForgetForcefields(int nShield)
    {
        for (size_t nCell = 0; nCell < m_Seen.size(); nCell++)
            if (m_Seen[nCell] == CELL_FORCEFIELD && m_SeenParam[nCell] == nShield)
                m_Seen[nCell] = UNSEEN;
    }

    std::mt19937 m_Random;
    int m_nWaste;         // percent of the steps wasted, as a person's pace
    int m_bByMap;         // knows only the game's map and its marks
    CellSet m_InSight;    // what a droid could ever see, for the marks
    CellSet m_MarkInView; // per cell: a mark lies in view from it
    int m_nPlaces = -1;   // places the map counts, -1 before it was read
    int m_nHidden = 0;    // steps at which the map hid an object
    int m_nWidth, m_nHeight;
    int m_nStart;                 // the start cell, where the return item leads
    std::vector<int> m_Seen;      // per cell: its type when last drawn, or UNSEEN
    std::vector<int> m_SeenParam; // its number, as examining tells it
    std::map<int, int> m_Landing; // key number: the cell its key last landed on
    std::map<int, int> m_LastUse; // key number: paces when its key was last used
    std::set<int> m_SetAside;     // cells where the newcomer left an item
    bool m_bOutOfIdeas = false;   // choosing again, with nothing else to do
    std::vector<int> m_Cost;      // per cell: ticks from the droid, INT_MAX beyond reach
    std::vector<int> m_From;      // the cell the cheapest way came from
    std::vector<int> m_Via;       // how: VIA_WALK, VIA_RETURN or a key number
    Goal m_Current = {GOAL_NONE, -1, -1, INT_MAX}; // the goal followed
};

} // namespace

int ExploreLevel(unsigned nSeed, ExploreReport& report, int nWaste, int bByMap)
{
    report = ExploreReport{0, 0, 0, 0, -1, 0, "the level cannot be loaded"};
    if (BeginNewGame() != 0)
        return 0;
    g_enuGameState = GAME_PLAYING;
    g_bMenu = 0;
    CExplorer(nSeed, nWaste, bByMap).Play(report);
    return report.bWon ? 1 : 0;
}
