// fault_test.cpp -- the real game with a damaged or short data file, or a
// damaged or missing music file: the data file ends the start with code 3
// and its one error line; the music only falls silent, and the game plays
// and quits as usual. A data file re-saved by the library's own tool plays.
#include "harness.h"
#include "headless.h"
#include "levelsrc.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace
{

const int WHITE = Rgb565(255, 255, 255);
const int GREEN = Rgb565(0, 255, 0);
const int SOUND_LINE_Y = 110;
const int START_LIMIT_MS = 15000;

std::vector<char> ReadFile(const std::string& szPath)
{
    std::ifstream file(szPath, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(file),
                             std::istreambuf_iterator<char>());
}

// Keeps nKeep bytes of a file, or the part nKeep says when negative (-2: half).
void CutFile(const std::string& szPath, long nKeep)
{
    std::vector<char> bytes = ReadFile(szPath);
    size_t nSize = nKeep >= 0 ? (size_t)nKeep : bytes.size() / -nKeep;
    std::ofstream(szPath, std::ios::binary | std::ios::trunc).write(bytes.data(), nSize);
}

struct Damage
{
    const char* szName;
    long nKeep; // bytes kept, or -2 for half the file
};

void PrintTo(const Damage& damage, std::ostream* pOut)
{
    *pOut << damage.szName;
}

void ExpectDataFileRefused(const RunDir& dir)
{
    Game game(dir, {"-nosound"});
    EXPECT_EQ(3, game.Wait(START_LIMIT_MS));
    EXPECT_EQ("\r\nError: 3 - Failed to load Data file : \r\n", game.Output());
}

class DamagedDataFile : public testing::TestWithParam<Damage>
{
};

TEST_P(DamagedDataFile, EndsTheStartWithCodeThreeAndItsLineOnly)
{
    RunDir dir;
    CutFile(dir.Path("ruvo.dat"), GetParam().nKeep);
    ExpectDataFileRefused(dir);
}

// A whole file, its level playable, that ends before the last object the
// game reads.
TEST(ShortDataFile, EndsTheStartWithCodeThreeAndItsLineOnly)
{
    const int SHORT_OBJECTS = 150;
    std::vector<unsigned char> level;
    std::string szError;
    ASSERT_TRUE(CompileLevel(ONE_OBJECT_LEVEL, level, szError)) << szError;
    RunDir dir(false);
    ASSERT_EQ(0, WriteFixtureData(dir.Path("ruvo.dat"), level, RUVO_DATA_PASSWORD, SHORT_OBJECTS));
    ExpectDataFileRefused(dir);
}

// The library's tool appends its settings object and stores names: unpacked,
// each object packed on its own, or the whole file packed.
class RepackedDataFile : public testing::TestWithParam<const char*>
{
};

TEST_P(RepackedDataFile, StartsAndQuitsCleanly)
{
    RunDir dir;
    std::string szCommand = std::string("dat -007 " RUVO_DATA_PASSWORD " ") + GetParam() + " " +
                            dir.Path("ruvo.dat") + " >/dev/null";
    ASSERT_EQ(0, system(szCommand.c_str()));
    Game game(dir, {"-nosound"});
    ASSERT_TRUE(WaitForKeyPrompt(game, "repacked"));
    PassIntro();
    PressKey("Escape");
    QuitFromTitleMenu(game);
}

INSTANTIATE_TEST_SUITE_P(Modes, RepackedDataFile, testing::Values("-c0", "-c1", "-c2"),
                         [](const testing::TestParamInfo<const char*>& info)
                         { return std::string(info.param + 1); });

INSTANTIATE_TEST_SUITE_P(Cuts, DamagedDataFile,
                         testing::Values(Damage{"Empty", 0}, Damage{"InsideTheHeader", 6},
                                         Damage{"HalfWay", -2}),
                         CaseName<Damage>);

class DamagedMusic : public testing::TestWithParam<Damage>
{
};

TEST_P(DamagedMusic, OnlySilencesTheGame)
{
    RunDir dir;
    CutFile(dir.Path("music.mid"), GetParam().nKeep);
    Game game(dir, {});
    ASSERT_TRUE(WaitForKeyPrompt(game, "music-damaged"));
    Shot shot = Grab("music-damaged");
    EXPECT_TRUE(HasText(shot, "Initialising Sound Engine:", 0, SOUND_LINE_Y, WHITE));
    EXPECT_TRUE(HasText(shot, "Successful", 300, SOUND_LINE_Y, GREEN));
    PassIntro();
    PressKey("Escape");
    QuitFromTitleMenu(game);
}

INSTANTIATE_TEST_SUITE_P(Cuts, DamagedMusic,
                         testing::Values(Damage{"Empty", 0}, Damage{"InsideTheHeader", 6},
                                         Damage{"HalfWay", -2}),
                         CaseName<Damage>);

TEST(MissingMusic, OnlySilencesTheGame)
{
    RunDir dir(true, false);
    Game game(dir, {});
    ASSERT_TRUE(WaitForKeyPrompt(game, "music-missing"));
    EXPECT_TRUE(HasText(Grab("music-missing"), "Successful", 300, SOUND_LINE_Y, GREEN));
    PassIntro();
    PressKey("Escape");
    QuitFromTitleMenu(game);
}

} // namespace
