// levelcheck_test.cpp -- the level tool's exploration and checks on small
// hand-made planets.
#include "levelcheck.h"
#include "levelsrc.h"

#include "state.h"

#include <gtest/gtest.h>

namespace
{

const char* const LEGEND =
    "legend\n. EMPTY\n# WALL 11\nT WALL 0\nC COMPUTER\n@ DROID 0\no OBJECT 1\n"
    "1 FORCEFIELD 1\nc CHIP 1\nk KEY 2\nP PAD 2\nQ PAD 3\nq KEY 3\nS PAD 1\ns KEY 1\nh RETURN\n";

// A grid compiled from map rows through the level compiler.
class LevelCheckTest : public testing::Test
{
  protected:
    void Load(const std::string& map)
    {
        std::string error;
        std::vector<unsigned char> bytes;
        ASSERT_TRUE(CompileLevel(std::string(LEGEND) + "map\n" + map + "end\n", bytes, error))
            << error;
        DATAFILE object[2] = {};
        object[0].dat = bytes.data();
        object[0].size = (long)bytes.size();
        object[1].type = DAT_END;
        ASSERT_EQ(1, m_Maze.AcquireFromDataFile(object, 0));
    }

    bool Lost(int nCol, int nRow)
    {
        for (const LevelItem& item : FindUnreachable(m_Maze))
            if (item.nCol == nCol && item.nRow == nRow)
                return true;
        return false;
    }

    bool HasProblem(const std::string& text, int nObjects)
    {
        for (const std::string& problem : CheckLevel(m_Maze, nObjects))
            if (problem.find(text) != std::string::npos)
                return true;
        return false;
    }

    // The problems of the checks that start with szStart.
    std::vector<std::string> Problems(const std::string& szStart, int nObjects)
    {
        std::vector<std::string> found;
        for (const std::string& problem : CheckLevel(m_Maze, nObjects))
            if (problem.compare(0, szStart.size(), szStart) == 0)
                found.push_back(problem);
        return found;
    }

    CMaze m_Maze;
};

TEST_F(LevelCheckTest, AChipOpensTheForcefieldOfItsNumber)
{
    Load("########\n"
         "#C@.c1o#\n"
         "########\n");
    EXPECT_FALSE(Lost(4, 1));
    EXPECT_FALSE(Lost(6, 1));
}

TEST_F(LevelCheckTest, AChipLockedBehindItsOwnForcefieldIsLost)
{
    Load("########\n"
         "#C@.1co#\n"
         "########\n");
    EXPECT_TRUE(Lost(5, 1));
    EXPECT_TRUE(Lost(6, 1));
    EXPECT_TRUE(HasProblem("can never be reached", 1));
}

TEST_F(LevelCheckTest, AKeyTakesTheDroidToAnIslandOnlyWithAPadInReach)
{
    const char* const rows = "##########\n"
                             "#C@.kX.#o#\n"
                             "#######P.#\n"
                             "##########\n";
    std::string withPad = rows, withoutPad = rows;
    withoutPad[withoutPad.find('X')] = '#';
    withPad[withPad.find('X')] = 'Q'; // any pad will do to use a key
    Load(withPad);
    EXPECT_FALSE(Lost(8, 1));
    Load(withoutPad);
    EXPECT_TRUE(Lost(8, 1));
}

TEST_F(LevelCheckTest, APadWithoutKeyIsNoWayIn)
{
    Load("#########\n"
         "#C@.Q#.o#\n"
         "######P.#\n"
         "#########\n");
    EXPECT_TRUE(Lost(7, 1));
}

TEST_F(LevelCheckTest, AClosedLevelWithTheDroidBesideTheComputerPasses)
{
    Load("######\n"
         "#C@.o#\n"
         "######\n");
    EXPECT_TRUE(CheckLevel(m_Maze, 1).empty());
}

TEST_F(LevelCheckTest, WrongObjectCountIsAProblem)
{
    Load("######\n"
         "#C@.o#\n"
         "######\n");
    EXPECT_TRUE(HasProblem("1 collectable objects, not 24", 24));
}

TEST_F(LevelCheckTest, ADroidAwayFromTheComputerIsAProblem)
{
    Load("######\n"
         "#C.@o#\n"
         "######\n");
    EXPECT_TRUE(HasProblem("does not stand next to the computer", 1));
}

TEST_F(LevelCheckTest, AnOpenEdgeIsAProblem)
{
    Load("######\n"
         "#C@.o.\n"
         "######\n");
    EXPECT_TRUE(HasProblem("on the border", 1));
}

TEST_F(LevelCheckTest, ATeleportOntoTheBorderIsAProblem)
{
    Load("##P###\n"
         "#C@.ko\n"
         "######\n");
    EXPECT_TRUE(HasProblem("key 2 lands the droid at 2,-1", 1));
}

TEST_F(LevelCheckTest, TallSceneryInFrontOfAWayIsAProblem)
{
    // Behind the way (above it on the screen) a tall piece hides nothing.
    Load("#T#T##\n"
         "TC@.o#\n"
         "###TT#\n");
    std::vector<std::string> problems = CheckLevel(m_Maze, 1);
    EXPECT_EQ(std::vector<std::string>(
                  {"tall scenery at 3,2 hides 2,1", "tall scenery at 3,2 hides 3,1",
                   "tall scenery at 4,2 hides 3,1", "tall scenery at 4,2 hides 4,1"}),
              problems);
}

TEST_F(LevelCheckTest, AForcefieldWithoutChipIsAProblem)
{
    Load("#######\n"
         "#C@.1o#\n"
         "#######\n");
    EXPECT_TRUE(HasProblem("forcefield 1 at 4,1 has no chip", 1));
}

// Key 2 takes the droid from the home pad to an island; what lies on the
// island, or at home, decides whether it can ever come back.
TEST_F(LevelCheckTest, AnIslandWithoutAWayBackIsADeadEnd)
{
    const std::string deadEnd = "a dead end at 2,3 carrying key 2: the computer cannot be "
                                "reached again without a reload";
    const struct
    {
        const char* szHome;   // row 1, the droid beside the computer
        const char* szIsland; // row 3, pad 2 on its left
        std::vector<std::string> deadEnds;
    } cases[] = {
        {"#C@.kS####", "#P.o######", {deadEnd}},
        // Key 1 leads to the home pad: the droid lands where key 2 lay.
        {"#C@.kS####", "#P.os#####", {}},
        {"#C@.kS####", "#P.oh#####", {}},
        // The return item at home may be left there.
        {"#C@hkS####", "#P.o######", {deadEnd}},
    };
    for (const auto& c : cases)
    {
        Load(std::string("##########\n") + c.szHome + "\n##########\n" + c.szIsland +
             "\n##########\n");
        EXPECT_EQ(c.deadEnds, Problems("a dead end", 1)) << c.szHome << " / " << c.szIsland;
    }
}

TEST_F(LevelCheckTest, EveryWayToAChipPassesWithinSightOfItsForcefield)
{
    // The forcefield stands four rows below the start, out of sight.
    const std::string rows[] = {"################", "#C@...........X#", "##.#############",
                                "##.#############", "##Y#############", "##1#############",
                                "##o#############", "################"};
    std::string far, near;
    for (const std::string& row : rows)
    {
        far += row + "\n";
        near += row + "\n";
    }
    far[far.find('X')] = 'c';
    far[far.find('Y')] = '.';
    near[near.find('X')] = '.';
    near[near.find('Y')] = 'c'; // beside the gate
    Load(far);
    EXPECT_EQ(std::vector<std::string>(
                  {"chip 1 at 14,1 can be reached without seeing forcefield 1 at 2,5"}),
              Problems("chip", 1));
    Load(near);
    EXPECT_TRUE(CheckLevel(m_Maze, 1).empty());
    // Taken from four cells away, a chip three cells from the gate is not
    // enough: the droid never stood where the gate is drawn.
    Load("################\n"
         "#C@.......c...##\n"
         "#############.##\n"
         "#############1##\n"
         "#############o##\n"
         "################\n");
    EXPECT_EQ(std::vector<std::string>(
                  {"chip 1 at 10,1 can be reached without seeing forcefield 1 at 13,3"}),
              Problems("chip", 1));
}

TEST_F(LevelCheckTest, ALandingByTeleportIsAPlaceFromWhichTheDroidSees)
{
    // The chip lies far along an island that key 2 reaches from the home pad.
    Load("##############\n"
         "#C@.kS########\n"
         "##############\n"
         "#P.........cs#\n"
         "#1############\n"
         "#o############\n"
         "##############\n");
    EXPECT_TRUE(Problems("chip", 1).empty()); // the landing shows the forcefield
    Load("###################\n"
         "#C@.kS..........1o#\n"
         "###################\n"
         "#P.........cs######\n"
         "###################\n");
    EXPECT_EQ(std::vector<std::string>(
                  {"chip 1 at 11,3 can be reached without seeing forcefield 1 at 16,1"}),
              Problems("chip", 1));
}

} // namespace
