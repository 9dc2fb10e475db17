// leveltool.cpp -- the level designer's tool: prints the level, reports items
// no play can reach, checks the level, proves it winnable by playing a route
// and measures how newcomers with and without the game's map fare in it.
//   usage: leveltool [--map] [--check OBJECTS] [--route FILE [--margin FUEL]]
//                    [--explore GAMES [--waste PERCENT] [--wins GAMES] [--by-map]]
//                    [--marks] [--level TEXT] ruvo.dat
#include "bootlog.h"
#include "common.h"
#include "datafile.h"
#include "datwriter.h"
#include "explorer.h"
#include "frontier.h"
#include "levelcheck.h"
#include "levelsrc.h"
#include "map.h"
#include "route.h"
#include "state.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#define TICKS_PER_SECOND 70 // the retrace rate the game's clock runs at

struct Options
{
    bool bMap = false;
    int nObjects = -1;             // objects the level must hold; -1: no checks
    const char* szRoute = NULL;    // route to play
    int nMargin = 1;               // fuel the route must never fall below
    int nExplore = 0;              // games the explorer plays
    int nWins = 0;                 // of them, the explorer must win at least this many
    int nWaste = 0;                // percent of the explorer's steps wasted
    bool bByMap = false;           // the explorer goes by the map's marks
    bool bMarks = false;           // prove that a full walk leaves no mark
    const char* szLevel = NULL;    // level text to use instead of the file's
    const char* szDataFile = NULL; // ruvo.dat
};

static bool ReadOptions(int argc, char* argv[], Options& opt)
{
    for (int i = 1; i < argc; i++)
    {
        bool bHasValue = i + 1 < argc;
        if (!strcmp(argv[i], "--map"))
            opt.bMap = true;
        else if (!strcmp(argv[i], "--check") && bHasValue)
            opt.nObjects = atoi(argv[++i]);
        else if (!strcmp(argv[i], "--route") && bHasValue)
            opt.szRoute = argv[++i];
        else if (!strcmp(argv[i], "--margin") && bHasValue)
            opt.nMargin = atoi(argv[++i]);
        else if (!strcmp(argv[i], "--explore") && bHasValue)
            opt.nExplore = atoi(argv[++i]);
        else if (!strcmp(argv[i], "--waste") && bHasValue)
            opt.nWaste = atoi(argv[++i]);
        else if (!strcmp(argv[i], "--wins") && bHasValue)
            opt.nWins = atoi(argv[++i]);
        else if (!strcmp(argv[i], "--by-map"))
            opt.bByMap = true;
        else if (!strcmp(argv[i], "--marks"))
            opt.bMarks = true;
        else if (!strcmp(argv[i], "--level") && bHasValue)
            opt.szLevel = argv[++i];
        else if (argv[i][0] != '-' && !opt.szDataFile)
            opt.szDataFile = argv[i];
        else
            return false;
    }
    return opt.szDataFile != NULL && opt.nWaste >= 0 && opt.nWaste <= 100;
}

// Loads the data file, its level replaced by level text when one is named,
// so that a designer can try a map without rebuilding the pictures.
static bool LoadData(const Options& opt, std::vector<unsigned char>& level)
{
    packfile_password(RUVO_DATA_PASSWORD);
    g_pDataFile = load_datafile(opt.szDataFile);
    packfile_password(NULL);
    if (!g_pDataFile)
    {
        fprintf(stderr, "leveltool: cannot load %s\n", opt.szDataFile);
        return false;
    }
    if (!opt.szLevel)
        return true;
    std::string error;
    if (!CompileLevelFile(opt.szLevel, level, error))
    {
        fprintf(stderr, "leveltool: %s: %s\n", opt.szLevel, error.c_str());
        return false;
    }
    g_pDataFile[DAT_LEVEL].dat = level.data();
    g_pDataFile[DAT_LEVEL].size = (long)level.size();
    return true;
}

static int ReportUnreachable()
{
    std::vector<LevelItem> lost = FindUnreachable(*g_lpCMaze);
    for (const LevelItem& item : lost)
        printf("unreachable: %s %d at %d,%d\n", LevelCellName(item.nType), item.nParam, item.nCol,
               item.nRow);
    if (lost.empty())
        printf("every item can be reached\n");
    return lost.empty() ? 0 : 1;
}

static int ReportChecks(int nObjects)
{
    std::vector<std::string> problems = CheckLevel(*g_lpCMaze, nObjects);
    for (const std::string& problem : problems)
        printf("problem: %s\n", problem.c_str());
    if (problems.empty())
        printf("the level passes its checks (%d objects)\n", nObjects);
    return problems.empty() ? 0 : 1;
}

static int ReportRoute(const char* szRoute, int nMargin)
{
    RouteReport report;
    int bWon = PlayRouteFile(szRoute, report, stdout);
    int nSeconds = report.nTicks / TICKS_PER_SECOND;
    if (!bWon)
    {
        printf("route failed at line %d: %s\n", report.nLine, report.error.c_str());
        return 1;
    }
    printf("won in %d paces, %d ticks (%d:%02d); lowest fuel %d of %d, %d left at the end\n",
           report.nPaces, report.nTicks, nSeconds / 60, nSeconds % 60, report.nLowestFuel,
           FUEL_FULL, report.nFinalFuel);
    if (report.nLowestFuel >= nMargin)
        return 0;
    printf("the route leaves less than %d fuel at its lowest: too tight to be fair\n", nMargin);
    return 1;
}

// Plays nGames newcomers, seeds 1 to nGames, a line each, nWaste percent of
// their steps wasted, going by the map with bByMap, and sums them up in the
// last line. Returns 1 when fewer than nWins were won or the map hid an
// object at any step, else 0.
static int ReportExplorers(int nGames, int nWins, int nWaste, bool bByMap)
{
    int nWon = 0, nLowestFuel = FUEL_FULL, nHidden = 0;
    std::vector<int> paces;
    for (int nSeed = 1; nSeed <= nGames; nSeed++)
    {
        ExploreReport report;
        nWon += ExploreLevel(nSeed, report, nWaste, bByMap);
        printf("seed %2d: %-19s %2d objects, %5d paces, lowest fuel %3d", nSeed, report.end.c_str(),
               report.nObjects, report.nPaces, report.nLowestFuel);
        if (bByMap)
            printf(", %d places left, %d steps with an object hidden", report.nPlaces,
                   report.nHidden);
        printf("\n");
        nLowestFuel = MIN(nLowestFuel, report.nLowestFuel);
        nHidden += report.nHidden;
        paces.push_back(report.nPaces);
    }
    std::sort(paces.begin(), paces.end());
    printf("explorer%s: %d of %d won, lowest fuel %d, median paces %d, worst %d, %d%% of steps "
           "wasted\n",
           bByMap ? " by the map" : "", nWon, nGames, MAX(nLowestFuel, 0),
           paces.empty() ? 0 : paces[paces.size() / 2], paces.empty() ? 0 : paces.back(), nWaste);
    if (nHidden)
        printf("the map hid an object from the newcomer at %d steps\n", nHidden);
    return nWon < nWins || nHidden ? 1 : 0;
}

// Stands the droid on every cell it can ever reach and looks around from
// each. The map must then mark nothing and must have seen every cell the
// game holds a droid could see. Returns 1 when either fails, else 0.
static int ReportMarks()
{
    int nWidth, nHeight;
    g_lpCMaze->GetMazeSize(&nWidth, &nHeight);
    std::vector<char> reached = FindReached(*g_lpCMaze);
    int nX = g_nDroidX, nY = g_nDroidY, nWalked = 0;
    ForgetMap();
    for (int nCell = 0; nCell < nWidth * nHeight; nCell++)
        if (reached[nCell])
        {
            g_nDroidX = nCell % nWidth, g_nDroidY = nCell / nWidth;
            RememberSight();
            nWalked++;
        }
    g_nDroidX = nX, g_nDroidY = nY;
    CellSet inSight = FindInSight(), marks;
    int nPlaces = FindFrontier(inSight, marks), nLeft = 0;
    for (int nCell = 0; nCell < nWidth * nHeight; nCell++)
    {
        int nCol = nCell % nWidth, nRow = nCell / nWidth;
        if (marks[nCell])
            printf("mark left at %d,%d\n", nCol, nRow);
        else if (inSight[nCell] && GetMapCell(nCol, nRow, LAYER_TYPE) == MAP_UNSEEN)
            printf("held in sight but never seen: %d,%d\n", nCol, nRow);
        else
            continue;
        nLeft++;
    }
    printf("a walk over the %d cells in reach leaves %d places not yet seen\n", nWalked, nPlaces);
    return nLeft ? 1 : 0;
}

int main(int argc, char* argv[])
{
    Options opt;
    if (!ReadOptions(argc, argv, opt))
    {
        fprintf(stderr, "usage: leveltool [--map] [--check OBJECTS] [--route FILE "
                        "[--margin FUEL]] [--explore GAMES [--waste PERCENT] [--wins GAMES] "
                        "[--by-map]] [--marks] [--level TEXT] ruvo.dat\n");
        return 2;
    }
    std::vector<unsigned char> level;
    g_bInitialised = -1; // no boot log: there is no screen
    if (InitDataWriter() != 0 || !LoadData(opt, level) || NewGame() != 0)
    {
        fprintf(stderr, "leveltool: cannot set up a game\n");
        return 1;
    }
    if (opt.bMap)
        PrintMap(*g_lpCMaze, stdout);
    int nResult = ReportUnreachable();
    if (opt.nObjects >= 0)
        nResult |= ReportChecks(opt.nObjects);
    if (opt.szRoute)
        nResult |= ReportRoute(opt.szRoute, opt.nMargin);
    if (opt.nExplore > 0)
        nResult |= ReportExplorers(opt.nExplore, opt.nWins, opt.nWaste, opt.bByMap);
    if (opt.bMarks)
        nResult |= ReportMarks();
    delete g_lpCMaze;
    g_lpCMaze = NULL;
    return nResult;
}
END_OF_MAIN()
