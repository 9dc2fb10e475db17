// explorer_test.cpp -- the newcomer of the level tool on small fixture
// levels, played through the game's own rules.
#include "explorer.h"
#include "headless.h"

#include "state.h"

#include <gtest/gtest.h>

namespace
{

const char* const LEGEND = "legend\n. EMPTY\n# WALL 11\nC COMPUTER\n@ DROID 0\no OBJECT 1\n"
                           "r REFUEL\nh RETURN\nk KEY 2\nS PAD 1\nP PAD 2\n";

class ExplorerTest : public LevelTest
{
  protected:
    int Explore(const std::string& map, unsigned nSeed = 1, int nWaste = 0)
    {
        LoadLevel(LEGEND, map);
        return ExploreLevel(nSeed, m_Report, nWaste);
    }

    ExploreReport m_Report;
};

// A row of n cells, open or walled.
std::string Row(const std::string& szLeft, int n, char ch, const std::string& szRight)
{
    return szLeft + std::string(n, ch) + szRight + "\n";
}

TEST_F(ExplorerTest, WalksIntoTheUnseenAndBringsTheObjectHome)
{
    // The object lies beyond the three cells the droid sees at the start, and
    // a side corridor leads down into the unseen. A player who knew the map
    // would walk the 9 cells to the object and back; a newcomer looks down
    // the side corridor too.
    std::string map = Row("#", 13, '#', "") + Row("#C@", 9, '.', "o#");
    for (int r = 0; r < 7; r++)
        map += "###.##########\n";
    EXPECT_EQ(1, Explore(map + Row("#", 13, '#', "")));
    EXPECT_EQ("won", m_Report.end);
    EXPECT_EQ(1, m_Report.nObjects);
    EXPECT_GT(m_Report.nPaces, 2 * 9);
}

TEST_F(ExplorerTest, TriesAKeyAtAPadWhenNothingElseIsLeft)
{
    // The object and the way home lie on an island that key 2 leads to.
    EXPECT_EQ(1, Explore("#########\n"
                         "#C@.kS###\n"
                         "#########\n"
                         "#P.o.h###\n"
                         "#########\n"));
    EXPECT_EQ("won", m_Report.end);
}

TEST_F(ExplorerTest, GoesBackToRefuelBeforeTheWayHomeCostsTheTank)
{
    // The long dead end to the east is explored first; then the tank cannot
    // bring the droid to the object at the end of the south corridor and
    // back, unless it refuels at the computer on the way.
    const int nDeadEnd = 80, nToObject = 70;
    std::string map = Row("#", nDeadEnd + 3, '#', "") + Row("#C@", nDeadEnd, '.', "#") +
                      Row("##.r", nDeadEnd, '#', "") +
                      Row("##", nToObject, '.', "o" + std::string(nDeadEnd - nToObject + 1, '#')) +
                      Row("#", nDeadEnd + 3, '#', "");
    EXPECT_EQ(1, Explore(map)) << m_Report.end;
    EXPECT_GT(m_Report.nLowestFuel, 0);
}

TEST_F(ExplorerTest, ASeedPlaysTheSameGameAgain)
{
    const std::string map = "#########\n"
                            "#o.....o#\n"
                            "#...C@..#\n"
                            "#o.....o#\n"
                            "#########\n";
    Explore(map, 5);
    ExploreReport first = m_Report;
    TearDown();
    Explore(map, 5);
    // The fuel may differ by a unit: the rules' fuel clock runs on from the
    // game before. The way taken may not.
    EXPECT_EQ("won", m_Report.end);
    EXPECT_EQ(first.nPaces, m_Report.nPaces);
    EXPECT_NEAR(first.nLowestFuel, m_Report.nLowestFuel, 1);
}

TEST_F(ExplorerTest, WastedStepsSlowTheNewcomerDownAsASeedSays)
{
    const std::string map = "###########\n"
                            "#o.......o#\n"
                            "#....C@...#\n"
                            "#o.......o#\n"
                            "###########\n";
    Explore(map, 3);
    ExploreReport plain = m_Report;
    TearDown();
    Explore(map, 3, 0);
    EXPECT_EQ(plain.nPaces, m_Report.nPaces); // no waste: the same game
    TearDown();
    Explore(map, 3, 40);
    ExploreReport wasted = m_Report;
    EXPECT_EQ("won", wasted.end);
    EXPECT_GT(wasted.nPaces, plain.nPaces);
    TearDown();
    Explore(map, 3, 40);
    EXPECT_EQ(wasted.nPaces, m_Report.nPaces); // the seed draws the waste too
    TearDown();
    // Nothing but hesitations: the game still ends, with the tank.
    EXPECT_EQ(0, Explore(map, 3, 100));
    EXPECT_EQ("the fuel ran out", m_Report.end);
}

} // namespace
