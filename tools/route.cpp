// route.cpp -- turns a route of goals into frames of commands, with
// breadth-first path-finding over the live grid, and checks every goal.
#include "game.h"
#include "route.h"

#include "playdriver.h"
#include "rules.h"
#include "state.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <queue>
#include <sstream>
#include <vector>

namespace
{

#define FUEL_REFILLED (FUEL_REFILL - 1) // a refill, less a unit the same frame may take

// One run of a route. Each goal method returns false through a chain of callers up to Play, which
// then stops reading lines. Command and SelectPocket hide the base versions so that a failure also
// leaves a reason in the report.
class CRoute : private CPlayDriver
{
  public:
    CRoute(RouteReport& report, FILE* pLog) : m_Report(report), m_pLog(pLog) {}

    int Play(const std::string& route)
    {
        m_Report = RouteReport{0, g_nFuel, g_nFuel, 0, 0, 0, ""};
        int nStart = g_nTimer;
        std::istringstream lines(route);
        std::string line;
        bool bOk = true;
        // The state is tested before the next line is read, so lines left over after a win are not
        // played.
        while (bOk && g_enuGameState == GAME_PLAYING && std::getline(lines, line))
        {
            // Blank and comment lines count as well, which keeps nLine equal to the line number in
            // the route's text.
            m_Report.nLine++;
            // Without a '#', find gives npos and substr keeps the whole line.
            line = line.substr(0, line.find('#'));
            std::istringstream words(line);
            std::string verb;
            if (!(words >> verb))
                continue;
            bOk = Goal(verb, words);
            if (m_pLog)
                fprintf(m_pLog, "%4d %-28s fuel %3d  paces %4d\n", m_Report.nLine, line.c_str(),
                        g_nFuel, g_nPaces);
        }
        m_Report.bWon = g_enuGameState == GAME_WON ? -1 : 0;
        // Reached with bOk still true only when the lines ran out; nLine then stays at the last
        // line read.
        if (bOk && !m_Report.bWon)
            Fail("the route ends before the last object is in");
        if (m_Report.bWon)
            m_Report.nLine = 0;
        m_Report.nLowestFuel = LowestFuel();
        m_Report.nFinalFuel = g_nFuel;
        m_Report.nPaces = g_nPaces;
        m_Report.nTicks = g_nTimer - nStart;
        return m_Report.bWon ? 1 : 0;
    }

  private:
    // Keeps the first reason given, since the innermost failure is the most exact and callers may
    // add their own on the way out. The constant false lets a check be written as "condition ||
    // Fail(...)".
    bool Fail(const std::string& why)
    {
        if (m_Report.error.empty())
            m_Report.error = why;
        return false;
    }

    // One command and the frames of its move; the run fails once the fuel is out.
    bool Command(int nCmd)
    {
        return CPlayDriver::Command(nCmd) || Fail("the fuel ran out");
    }

    // The order of the tests matters: "deposit" has no argument, item names must go to Use and
    // Drop, and "computer" must be caught before the word is read as a number. For "take 12 30",
    // what is "12" and gives nCol, while nRow comes from the rest of the line.
    bool Goal(const std::string& verb, std::istringstream& words)
    {
        std::string what;
        if (verb == "deposit")
            return Deposit();
        if (!(words >> what))
            return Fail("\"" + verb + "\" what?");
        if (verb == "use")
            return Use(what, words);
        if (verb == "drop")
            return Drop(what, words);
        if (verb == "face" && what == "computer")
            return FaceComputer();
        int nCol, nRow;
        std::istringstream place(what);
        if (!(place >> nCol) || !(words >> nRow))
            return Fail("cannot read \"" + verb + " " + what + "\"");
        if (verb == "face")
            return Face(nCol, nRow);
        if (verb == "take")
            return Take(nCol, nRow);
        return Fail("unknown goal \"" + verb + "\"");
    }

    // Directions of the shortest walk over free floor to a cell that isGoal
    // accepts; false when none is in reach.
    bool FindPath(const std::function<bool(int, int)>& isGoal, std::vector<int>& dirs)
    {
        int w, h;
        g_lpCMaze->GetMazeSize(&w, &h);
        // Also serves as the visited mark: -1 means not reached yet. Cell (c, r) has index c + r *
        // w.
        std::vector<int> from(w * h, -1); // the Direction that led into a cell
        std::queue<int> open;
        int nStart = g_nDroidX + g_nDroidY * w;
        // Any value from 0 up would do here; it only keeps the search from entering the start
        // again, and TracePath stops before reading it.
        from[nStart] = DIR_UP;
        open.push(nStart);
        while (!open.empty())
        {
            int nCell = open.front();
            open.pop();
            int c = nCell % w, r = nCell / w;
            // Cells leave the queue nearest first, so the first match is a shortest walk. The
            // start is tested as well, and gives an empty path if it matches.
            if (isGoal(c, r))
                return TracePath(from, nCell, nStart, w, dirs);
            for (int d = DIR_UP; d <= DIR_LEFT; d++)
            {
                int nc = c + g_nDirSteps[d][0], nr = r + g_nDirSteps[d][1];
                // The bounds come first, so neither from nor the maze is read outside the grid.
                if (nc < 0 || nr < 0 || nc >= w || nr >= h || from[nc + nr * w] >= 0 ||
                    g_lpCMaze->GetCell(nc, nr, LAYER_TYPE) != CELL_EMPTY)
                    continue;
                from[nc + nr * w] = d;
                open.push(nc + nr * w);
            }
        }
        return false;
    }

    // Follows the recorded directions back from the goal, undoing one step at a time and putting
    // each in front. With w = 10 and start 12, cell 23 entered by DIR_RIGHT leads back to 22, and
    // 22 entered by DIR_DOWN to 12, so dirs becomes down, right.
    bool TracePath(const std::vector<int>& from, int nCell, int nStart, int w,
                   std::vector<int>& dirs)
    {
        dirs.clear();
        for (; nCell != nStart;
             nCell -= g_nDirSteps[from[nCell]][0] + g_nDirSteps[from[nCell]][1] * w)
            dirs.insert(dirs.begin(), from[nCell]);
        return true;
    }

    // Every direction must change the droid's position, or the walk fails at once. Command returns
    // after the move's frames have run out, so the position compared is the settled one. An empty
    // path succeeds without a command.
    bool Walk(const std::vector<int>& dirs)
    {
        for (int d : dirs)
        {
            int nX = g_nDroidX, nY = g_nDroidY;
            if (!Command(g_nDirCommands[d]))
                return false;
            if (g_nDroidX == nX && g_nDroidY == nY)
                return Fail("the droid did not move from " + Place(nX, nY));
        }
        return true;
    }

    bool Face(int nCol, int nRow)
    {
        // A free cell is refused because the turning command sent at the end would move the droid
        // onto it.
        if (g_lpCMaze->GetCell(nCol, nRow, LAYER_TYPE) == CELL_EMPTY)
            return Fail("nothing to face at " + Place(nCol, nRow));
        std::vector<int> dirs;
        // A distance of exactly 1 excludes diagonals: for 12,30 the cell 12,29 gives 0 + 1 and is
        // accepted, while 11,29 gives 1 + 1 and is not.
        auto isBeside = [=](int c, int r) { return abs(c - nCol) + abs(r - nRow) == 1; };
        if (!FindPath(isBeside, dirs))
            return Fail("no way to " + Place(nCol, nRow));
        if (!Walk(dirs))
            return false;
        for (int d = DIR_UP; d <= DIR_LEFT; d++)
            if (g_nDroidX + g_nDirSteps[d][0] == nCol && g_nDroidY + g_nDirSteps[d][1] == nRow)
                return Command(g_nDirCommands[d]) &&
                       (g_nDroidDir == d || Fail("the droid did not turn"));
        return Fail("the walk ended away from " + Place(nCol, nRow));
    }

    // Ends facing the free cell (nCol, nRow), such as one just emptied by a
    // pick-up. A turn towards free floor is a move, so otherwise the droid
    // walks to the cell two before it and steps towards it.
    bool FaceFloor(int nCol, int nRow)
    {
        if (g_nDroidX + g_nDirSteps[g_nDroidDir][0] == nCol &&
            g_nDroidY + g_nDirSteps[g_nDroidDir][1] == nRow)
            return true;
        for (int d = DIR_UP; d <= DIR_LEFT; d++)
        {
            // Example: for target 5,5 and DIR_RIGHT the droid stands at 4,5 in the end and comes
            // from 3,5, so its last step points it at the target.
            int nStandX = nCol - g_nDirSteps[d][0], nStandY = nRow - g_nDirSteps[d][1];
            int nFromX = nStandX - g_nDirSteps[d][0], nFromY = nStandY - g_nDirSteps[d][1];
            std::vector<int> dirs;
            auto isFrom = [=](int c, int r) { return c == nFromX && r == nFromY; };
            // Only the standing cell needs its own test, because FindPath reaches the cell before
            // it over free floor or starts there. The first direction that works is taken, even if
            // another would be shorter.
            if (g_lpCMaze->GetCell(nStandX, nStandY, LAYER_TYPE) != CELL_EMPTY ||
                !FindPath(isFrom, dirs))
                continue;
            dirs.push_back(d);
            return Walk(dirs);
        }
        return Fail("no straight way onto the floor at " + Place(nCol, nRow));
    }

    // Takes the first computer found, row by row from the top; others are not tried if it cannot
    // be reached.
    bool FaceComputer()
    {
        int w, h;
        g_lpCMaze->GetMazeSize(&w, &h);
        for (int r = 0; r < h; r++)
            for (int c = 0; c < w; c++)
                if (g_lpCMaze->GetCell(c, r, LAYER_TYPE) == CELL_COMPUTER)
                    return Face(c, r);
        return Fail("the level has no computer");
    }

    bool SelectPocket(int nPocket)
    {
        return CPlayDriver::SelectPocket(nPocket) ||
               Fail("Tab did not reach pocket " + std::to_string(nPocket));
    }

    bool Take(int nCol, int nRow)
    {
        // The free pocket is chosen before walking and selected before the pick-up; afterwards the
        // same pocket is checked to see that it was filled.
        int nPocket = FindPocket(POCKET_EMPTY, -1);
        if (nPocket < 0)
            return Fail("every pocket is full");
        if (!Face(nCol, nRow) || !SelectPocket(nPocket) || !Command(CMD_PICKUP))
            return false;
        if (g_Pockets[nPocket].nType == POCKET_EMPTY)
            return Fail("nothing to pick up at " + Place(nCol, nRow));
        return true;
    }

    // Reads an item name ("key 2", "fuel") and finds the pocket holding it.
    bool FindItem(const std::string& what, std::istringstream& words, int& nType, int& nParam,
                  int& nPocket)
    {
        static const struct
        {
            const char* szName;
            int nType;
            bool bNumbered;
        } s_Items[] = {{"key", CELL_TELEPORT_KEY, true},
                       {"chip", CELL_CHIP, true},
                       {"fuel", CELL_FUEL, false},
                       {"refuel", CELL_REFUEL, false},
                       {"return", CELL_RETURN, false}};
        for (const auto& item : s_Items)
        {
            if (what != item.szName)
                continue;
            nType = item.nType;
            // FindPocket takes -1 as any parameter, so items without a number match on type alone.
            nParam = -1;
            if (item.bNumbered && !(words >> nParam))
                return Fail("which " + what + "?");
            nPocket = FindPocket(nType, nParam);
            return nPocket >= 0 || Fail("no " + what + " in the pockets");
        }
        return Fail("unknown item \"" + what + "\"");
    }

    bool Use(const std::string& what, std::istringstream& words)
    {
        int nType, nParam, nPocket;
        // The && matters: the three values are set only once FindItem has succeeded.
        return FindItem(what, words, nType, nParam, nPocket) && UseAndCheck(nType, nParam, nPocket);
    }

    bool Drop(const std::string& what, std::istringstream& words)
    {
        int nType, nParam, nPocket, nCol, nRow;
        if (!FindItem(what, words, nType, nParam, nPocket))
            return false;
        // FindItem has already consumed the item's number, so for "drop key 2 12 30" the stream
        // now stands at 12.
        if (!(words >> nCol >> nRow))
            return Fail("drop " + what + " where?");
        if (!FaceFloor(nCol, nRow) || !SelectPocket(nPocket) || !Command(CMD_DROP))
            return false;
        return g_lpCMaze->GetCell(nCol, nRow, LAYER_TYPE) == nType ||
               Fail("nothing was dropped at " + Place(nCol, nRow));
    }

    bool UseAndCheck(int nType, int nParam, int nPocket)
    {
        // Taken before the item is used, because the key's check needs the old position to compare
        // with.
        int nX = g_nDroidX, nY = g_nDroidY;
        if (!SelectPocket(nPocket) || !Command(CMD_ENTER))
            return false;
        switch (nType)
        {
        case CELL_TELEPORT_KEY:
            return (g_nDroidX != nX || g_nDroidY != nY) || Fail("the key took the droid nowhere");
        case CELL_CHIP:
            // The chip's number is also the number of the forcefield it removes.
            return ForcefieldGone(nParam) ||
                   Fail("forcefield " + std::to_string(nParam) + " is still there");
        case CELL_FUEL:
        case CELL_REFUEL:
            return g_nFuel >= FUEL_REFILLED || Fail("the fuel was not refilled");
        case CELL_RETURN:
            return (g_nDroidX == g_nDroidXOrig && g_nDroidY == g_nDroidYOrig) ||
                   Fail("the droid is not back at its start");
        }
        // Not reached for the five types that FindItem can return.
        return false;
    }

    // Scans the whole grid, so one remaining cell with this number is enough to answer false.
    bool ForcefieldGone(int nShield)
    {
        int w, h;
        g_lpCMaze->GetMazeSize(&w, &h);
        for (int r = 0; r < h; r++)
            for (int c = 0; c < w; c++)
                if (g_lpCMaze->GetCell(c, r, LAYER_TYPE) == CELL_FORCEFIELD &&
                    g_lpCMaze->GetCell(c, r, LAYER_PARAM) == nShield)
                    return false;
        return true;
    }

    bool Deposit()
    {
        if (!FaceComputer())
            return false;
        // The pockets are searched afresh on each pass, as every deposit should empty one. With no
        // object held the loop does not run and the goal succeeds.
        for (int nPocket; (nPocket = FindPocket(CELL_OBJECT, -1)) >= 0;)
        {
            int nBefore = g_nObjects;
            if (!SelectPocket(nPocket) || !Command(CMD_ENTER))
                return false;
            // Checking the count on every pass also keeps the loop from going round forever on an
            // object that stays in its pocket.
            if (g_nObjects != nBefore + 1)
                return Fail("the computer did not take the object");
        }
        return true;
    }

    static std::string Place(int nCol, int nRow)
    {
        return std::to_string(nCol) + "," + std::to_string(nRow);
    }

    // Belongs to the caller and is filled in place; m_pLog may be null and is not closed here.
    RouteReport& m_Report;
    FILE* m_pLog;
};

} // namespace

int PlayRoute(const std::string& route, RouteReport& report, FILE* pLog)
{
    // Must come before CRoute is built, since the driver's constructor and Play both take their
    // starting fuel from the new game.
    if (NewGame() != 0)
    {
        report = RouteReport{0, 0, 0, 0, 0, 0, "the level cannot be loaded"};
        return 0;
    }
    // Play reads goals, and Command runs out a move's frames, only in this state.
    g_enuGameState = GAME_PLAYING;
    g_bMenu = 0;
    return CRoute(report, pLog).Play(route);
}

int PlayRouteFile(const char* szPath, RouteReport& report, FILE* pLog)
{
    std::ifstream file(szPath);
    if (!file)
    {
        report = RouteReport{0, 0, 0, 0, 0, 0, std::string("cannot open ") + szPath};
        return 0;
    }
    std::stringstream text;
    // An empty file gives an empty route, which fails in Play with nLine 0 because the last object
    // is not in.
    text << file.rdbuf();
    return PlayRoute(text.str(), report, pLog);
}
