// route_test.cpp -- the level tool's route player on small fixture levels,
// through the game's own rules.
#include "headless.h"
#include "route.h"

#include "state.h"

#include <gtest/gtest.h>

namespace
{

// Numbers tie the pieces together: chip 1 opens forcefield 1, key 2 leads to pad P and key 3 to
// pad Q.
const char* const LEGEND = "legend\n. EMPTY\n# WALL 0\nC COMPUTER\n@ DROID 0\no OBJECT 1\n"
                           "1 FORCEFIELD 1\nc CHIP 1\nk KEY 2\nq KEY 3\nP PAD 2\nQ PAD 3\nf FUEL\n";

class RouteTest : public LevelTest
{
  protected:
    // Returns 1 for a win and 0 otherwise; the details, such as the failing line and its error,
    // are left in m_Report.
    int Play(const std::string& map, const std::string& route)
    {
        LoadLevel(LEGEND, map);
        return PlayRoute(route, m_Report, NULL);
    }

    RouteReport m_Report;
};

TEST_F(RouteTest, TakingAndDepositingTheOnlyObjectWins)
{
    EXPECT_EQ(1, Play("######\n"
                      "#C@.o#\n"
                      "######\n",
                      "take 4 1\ndeposit\n"));
    EXPECT_TRUE(m_Report.bWon);
    // The object at (4, 1) is taken from (3, 1), next to the start at (2, 1).
    EXPECT_EQ(2, m_Report.nPaces); // one step out, one back
    EXPECT_EQ(0, m_Report.nLine);
    EXPECT_LT(m_Report.nLowestFuel, FUEL_FULL);
    EXPECT_GT(m_Report.nTicks, 2 * 35);
}

TEST_F(RouteTest, ChipsAndKeysOpenTheWay)
{
    // The object lies behind forcefield 1 on an island: key 2 leads there,
    // key 3 back to the pad at the base.
    EXPECT_EQ(1, Play("#########\n"
                      "#C@.ckqQ#\n"
                      "#########\n"
                      "#P.1o####\n"
                      "#########\n",
                      "take 4 1\nface computer\nuse chip 1\ntake 5 1\ntake 6 1\n"
                      "face 7 1\nuse key 2\ntake 4 3\nface 1 3\nuse key 3\ndeposit\n"))
        << m_Report.error;
}

TEST_F(RouteTest, ADroppedItemLiesWhereItWasPut)
{
    EXPECT_EQ(1, Play("#######\n"
                      "#C@.fo#\n"
                      "#######\n",
                      "take 4 1\ndrop fuel 4 1\ntake 4 1\nuse fuel\ntake 5 1\ndeposit\n"))
        << m_Report.error;
    // The fuel was picked up again and used, and the droid has walked back to the base.
    EXPECT_EQ(CELL_EMPTY, g_lpCMaze->GetCell(4, 1, LAYER_TYPE));
}

TEST_F(RouteTest, AGoalThatCannotBeMetNamesItsLine)
{
    EXPECT_EQ(0, Play("#######\n"
                      "#C@.#o#\n"
                      "#######\n",
                      "# a comment line\n\nface computer\ntake 5 1\n"));
    EXPECT_FALSE(m_Report.bWon);
    EXPECT_EQ(4, m_Report.nLine);
    EXPECT_EQ("no way to 5,1", m_Report.error);
}

TEST_F(RouteTest, ARouteThatStopsShortIsNoWin)
{
    EXPECT_EQ(0, Play("######\n"
                      "#C@.o#\n"
                      "######\n",
                      "take 4 1\n"));
    // Taking the object is not enough; without a deposit the route just runs out.
    EXPECT_NE(std::string::npos, m_Report.error.find("ends before"));
}

TEST_F(RouteTest, AWalkLongerThanTheFuelEndsTheGame)
{
    // 600 fuel lasts about 270 moves; the object is 300 away.
    std::string wall(305, '#'), row = "#C@" + std::string(300, '.') + "o#";
    EXPECT_EQ(0, Play(wall + "\n" + row + "\n" + wall + "\n", "take 303 1\ndeposit\n"));
    // The droid starts in column 2 and the object is in column 303, so the fuel fails during the
    // first line and the deposit is never tried.
    EXPECT_EQ(1, m_Report.nLine);
    EXPECT_EQ("the fuel ran out", m_Report.error);
    EXPECT_LE(m_Report.nLowestFuel, 0);
}

} // namespace
