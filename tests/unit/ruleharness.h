// ruleharness.h -- drives the rules headless, frame by frame, on a simulated
// clock, over a game set up on a small fixture level.
#ifndef RUVO_TEST_RULEHARNESS_H
#define RUVO_TEST_RULEHARNESS_H

#include <gtest/gtest.h>
#include <initializer_list>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Base of the rule tests: releases the game's level afterwards.
class RulesTest : public testing::Test
{
  protected:
    void TearDown() override;
};

// A rule test run in a fresh temporary directory, where the game saves; it
// goes back to the directory it started in afterwards.
class TempDirRulesTest : public RulesTest
{
  protected:
    void SetUp() override;
    void TearDown() override;

  private:
    char m_szHome[4096];
};

// Sets a new game up on a fixture level compiled from szLevel and enters play
// with the menu closed, just after a fuel unit was taken and the fuel made
// full again. Returns false when the game cannot be set up.
bool StartGame(const std::string& szLevel);
// One frame nTicks after the previous one: g_nCurCmd = nCmd, pressed in
// this frame, Process, then Actions. Returns the result of Process.
int RunFrame(int nCmd = 0, int nTicks = 1);
// One pass of the main loop nTicks after the previous one, the library's
// clock moved with it: the input stage, Process, then Actions. Returns the
// result of Process.
int RunInputFrame(int nTicks = 1);
// Runs one-tick frames until the droid has stopped moving. Returns the frames run.
int RunUntilStill();

// Names of the entries of the working directory.
std::set<std::string> FilesHere();

// Both layers of a cell, written together.
void PutCell(int nCol, int nRow, int nType, int nParam);
int CellType(int nCol, int nRow);
int CellParam(int nCol, int nRow);
// Grid cells of type nType.
int CountCells(int nType);
// Pocket nPocket as (nType, nParam).
std::pair<int, int> PocketAt(int nPocket);

// One line of the bouncy text: its letters and digits, without the spaces
// between them, the top of the line and where each glyph comes to rest.
struct ShownLine
{
    std::string szGlyphs;
    int nY;
    std::vector<int> goalsX;
};
bool operator==(const ShownLine& a, const ShownLine& b);
void PrintTo(const ShownLine& line, std::ostream* pOut);
// The lines of the bouncy text placed since the last reset.
std::vector<ShownLine> ShownLines();
// One line of a message as the rules place it: its text and its top.
struct MessageLine
{
    const char* szText;
    int nY;
};
// The lines a message of these texts and heights shows, centred on x 320.
std::vector<ShownLine> Message(std::initializer_list<MessageLine> lines);

#endif
