// boot_test.cpp -- the real game's start-up: the boot log on screen, and the
// result codes and error lines of the starts that fail.
#include "harness.h"
#include "headless.h"
#include "levelsrc.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace
{

const int WHITE = Rgb565(255, 255, 255);
const int GREEN = Rgb565(0, 255, 0);
const int RED = Rgb565(255, 0, 0);
const int SCREEN_W_PIXELS = 640;

void ExpectBackground(const Shot& shot)
{
    // The blue gradient falls by 2 every 5 columns; the bands lie over it.
    EXPECT_EQ(Rgb565(0, 0, 255), shot.At(0, 300));
    EXPECT_EQ(Rgb565(0, 0, 255 - 200 * 2 / 5), shot.At(200, 300));
    EXPECT_EQ(Rgb565(0, 0, 0), shot.At(639, 300));
    EXPECT_EQ(Rgb565(63, 63, 0), shot.At(630, 0));
    EXPECT_EQ(Rgb565(63, 63, 21 * 11), shot.At(630, 11));
    EXPECT_EQ(Rgb565(21 * 5, 63, 63), shot.At(630, 473));
    EXPECT_EQ(Rgb565(0, 0, 255 - 300 * 2 / 5), shot.At(300, 12));
}

void ExpectHeader(const Shot& shot)
{
    EXPECT_TRUE(HasText(shot, ": Version 1.06", 512, 2, WHITE));
    EXPECT_TRUE(HasText(shot, "Please wait - Initialising System", 0, 26, WHITE));
    EXPECT_TRUE(HasText(shot, "Operating System: Linux", 0, 38, WHITE));
    EXPECT_TRUE(HasText(shot, "Platform: Linux/X11, Allegro 4", 0, 62, WHITE));
}

TEST(Boot, LogsEveryStepWithSound)
{
    RunDir dir;
    Game game(dir, {});
    ASSERT_TRUE(WaitForKeyPrompt(game, "boot-sound"));
    Shot shot = Grab("boot-sound");
    ExpectBackground(shot);
    ExpectHeader(shot);
    ExpectSteps(shot, {{"Initialising Keyboard:", 86},
                       {"Initialising System Timers:", 98},
                       {"Initialising Sound Engine:", 110},
                       {"Testing Level Data:", 122},
                       {"Loading Sprites:", 134}});
}

TEST(Boot, WithoutSoundSkipsTheSoundLine)
{
    RunDir dir;
    Game game(dir, {"-NoSound"});
    ASSERT_TRUE(WaitForKeyPrompt(game, "boot-nosound"));
    Shot shot = Grab("boot-nosound");
    ExpectHeader(shot);
    ExpectSteps(shot, {{"Initialising Keyboard:", 86},
                       {"Initialising System Timers:", 98},
                       {"Testing Level Data:", 110},
                       {"Loading Sprites:", 122}});
    EXPECT_EQ(0, shot.Count(0, 134, 400, 141, WHITE));
    EXPECT_EQ(0, shot.Count(0, 134, 400, 141, GREEN));
}

TEST(Boot, MissingDataFileEndsWithCodeThree)
{
    RunDir dir(false);
    Game game(dir, {"-nosound"});
    EXPECT_EQ(3, game.Wait(START_MILLIS));
    EXPECT_EQ("\r\nError: 3 - Failed to load Data file : \r\n", game.Output());
}

TEST(Boot, WrongPasswordEndsWithCodeThree)
{
    RunDir dir(false);
    std::vector<unsigned char> level;
    std::string error;
    ASSERT_TRUE(CompileLevel("legend\n@ DROID 0\nmap\n@\nend\n", level, error)) << error;
    ASSERT_EQ(0, WriteFixtureData(dir.Path("ruvo.dat"), level, "QQQQ"));
    Game game(dir, {"-nosound"});
    EXPECT_EQ(3, game.Wait(START_MILLIS));
    EXPECT_EQ("\r\nError: 3 - Failed to load Data file : \r\n", game.Output());
}

struct LevelFailureCase
{
    const char* szName;
    std::vector<std::string> args;
    int y; // the level's line: one lower with the sound line above it
};

void PrintTo(const LevelFailureCase& c, std::ostream* pOut)
{
    *pOut << c.szName;
}

class LevelThatIsNoDescriptor : public testing::TestWithParam<LevelFailureCase>
{
};

TEST_P(LevelThatIsNoDescriptor, EndsWithCodeFourAndARedLine)
{
    const LevelFailureCase& c = GetParam();
    RunDir dir(false);
    std::vector<unsigned char> notALevel = {'n', 'o', 't', ' ', 'a', ' ',
                                            'l', 'e', 'v', 'e', 'l', 0};
    ASSERT_EQ(0, WriteFixtureData(dir.Path("ruvo.dat"), notALevel, RUVO_DATA_PASSWORD));
    Shot shot;
    std::string output;
    EXPECT_EQ(4, RunUntilShutdown(dir, c.args, shot, output));
    EXPECT_EQ("Not a MZF descriptor\n\r\nError: 4 - Failed to load level data : \r\n", output);
    EXPECT_TRUE(HasText(shot, "Testing Level Data:", 0, c.y, WHITE));
    EXPECT_TRUE(HasText(shot, "Failed: Unable To Load Level Data", 300, c.y, RED));
}

INSTANTIATE_TEST_SUITE_P(Sound, LevelThatIsNoDescriptor,
                         testing::Values(LevelFailureCase{"On", {}, 122},
                                         LevelFailureCase{"Off", {"-nosound"}, 110}),
                         CaseName<LevelFailureCase>);

// The game's own level cut short inside its last cell: a start that fails
// with the level's code, like a level missing more.
class LevelCutInItsLastCell : public testing::TestWithParam<int>
{
};

TEST_P(LevelCutInItsLastCell, EndsWithCodeFour)
{
    std::vector<unsigned char> level;
    std::string szError;
    const char* szSource = getenv("RUVO_SOURCE_DIR");
    ASSERT_TRUE(szSource != NULL);
    ASSERT_TRUE(
        CompileLevelFile((std::string(szSource) + "/data/level.txt").c_str(), level, szError))
        << szError;
    level.resize(level.size() - GetParam());
    RunDir dir(false);
    ASSERT_EQ(0, WriteFixtureData(dir.Path("ruvo.dat"), level, RUVO_DATA_PASSWORD));
    Game game(dir, {"-nosound"});
    EXPECT_EQ(4, game.Wait(START_MILLIS)) << game.Describe();
    EXPECT_EQ("\r\nError: 4 - Failed to load level data : \r\n", game.Output());
}

// The last byte, a whole word (the last nParam) and the whole cell.
INSTANTIATE_TEST_SUITE_P(BytesMissing, LevelCutInItsLastCell, testing::Values(1, 4, 8));

// Gaps between the letters of the first boot line show the top band: the
// text is drawn without a background, so the version text's leading blanks
// erase nothing and the credit written over them stays readable.
TEST(Boot, FirstLineIsWrittenWithoutABackground)
{
    RunDir dir;
    Game game(dir, {"-nosound"});
    ASSERT_TRUE(WaitForKeyPrompt(game, "boot-first-line"));
    Shot shot = Grab("boot-first-line");
    const int nFontHeight = 8, nVersionX = 512;
    int nCredit = 0, nStray = 0;
    for (int y = 2; y < 2 + nFontHeight; y++)
    {
        int nBand = Rgb565(63, 63, 21 * y);
        nCredit += shot.Count(8, y, nVersionX - 1, y, WHITE);
        nStray += SCREEN_W_PIXELS - shot.Count(0, y, SCREEN_W_PIXELS - 1, y, WHITE) -
                  shot.Count(0, y, SCREEN_W_PIXELS - 1, y, nBand);
    }
    EXPECT_GT(nCredit, 0) << "the credit after the first blank";
    EXPECT_EQ(0, nStray) << "pixels neither letters nor the band";
    EXPECT_TRUE(HasText(shot, ": Version 1.06", nVersionX, 2, WHITE));
}

// With an instrument list beside the game the library chooses its own
// synthesiser for the music, which needs a sound output; without one, the
// sound engine cannot start: the run ends with code 2 and the library's
// message, white, on the sound line, which does not advance.
TEST(Boot, NoSoundDeviceWithoutTheSwitchEndsWithCodeTwo)
{
    RunDir dir;
    std::ofstream(dir.Path("asound.conf")) << "pcm.!default { type hw card 99 }\n";
    std::ofstream(dir.Path("default.cfg")) << "\n";
    Shot shot;
    std::string output;
    EXPECT_EQ(2, RunUntilShutdown(dir, {}, shot, output));
    const std::string szHead = "\r\nError: 2 - An internal Allegro error occured : ";
    ASSERT_EQ(0u, output.find(szHead)) << output;
    ASSERT_GE(output.size(), szHead.size() + 2);
    ASSERT_EQ("\r\n", output.substr(output.size() - 2));
    std::string szMessage = output.substr(szHead.size(), output.size() - szHead.size() - 2);
    EXPECT_FALSE(szMessage.empty());
    EXPECT_TRUE(HasText(shot, "Initialising Sound Engine:", 0, 110, WHITE));
    EXPECT_TRUE(HasText(shot, szMessage.c_str(), 300, 110, WHITE)) << szMessage;
    EXPECT_EQ(0, shot.Count(300, 110, 639, 117, GREEN));
    EXPECT_EQ(0, shot.Count(0, 122, 639, 129, WHITE)) << "no line after the sound line";
}

} // namespace
