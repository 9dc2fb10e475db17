// display_test.cpp -- the game on displays of other sizes than its picture:
// scaled to the largest box of its shape, centred between black bars, or in
// a window at a whole multiple; and its end when the display fails or goes.
#include "common.h"
#include "display.h"
#include "harness.h"
#include "shell.h"

#include <allegro.h>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{

const int BOOT_TOP = Rgb565(63, 63, 0);      // the boot log's first row
const int BOOT_BOTTOM = Rgb565(231, 63, 63); // and its last
const int BLACK = 0;
const int LOST_MILLIS = 10000; // far beyond the second the game takes to leave
const int REDRAW_MILLIS = 300; // for the X server to take what the display sent

struct BoxCase
{
    const char* szName; // the screen, as Xvfb takes it
    int nX, nY, nW, nH; // where the picture must stand
};

class ScaledPicture : public testing::TestWithParam<BoxCase>
{
};

// Whether the box holds the boot log's first and last rows at its corners,
// with black just outside it.
bool ShowsBootBox(const Shot& shot, const BoxCase& box)
{
    int x1 = box.nX + box.nW - 1, y1 = box.nY + box.nH - 1;
    return shot.At(box.nX, box.nY) == BOOT_TOP && shot.At(x1, box.nY) == BOOT_TOP &&
           shot.At(box.nX, y1) == BOOT_BOTTOM && shot.At(x1, y1) == BOOT_BOTTOM &&
           shot.At(box.nX - 1, box.nY) <= BLACK && shot.At(x1 + 1, box.nY) <= BLACK &&
           shot.At(box.nX, box.nY - 1) <= BLACK && shot.At(box.nX, y1 + 1) <= BLACK;
}

int CountBars(const Shot& shot, const BoxCase& box)
{
    int nBlack = shot.Count(0, 0, shot.nWidth - 1, box.nY - 1, BLACK);
    nBlack += shot.Count(0, box.nY + box.nH, shot.nWidth - 1, shot.nHeight - 1, BLACK);
    nBlack += shot.Count(0, box.nY, box.nX - 1, box.nY + box.nH - 1, BLACK);
    nBlack += shot.Count(box.nX + box.nW, box.nY, shot.nWidth - 1, box.nY + box.nH - 1, BLACK);
    return nBlack;
}

TEST_P(ScaledPicture, FillsTheLargestCentredBoxAndTakesKeys)
{
    const BoxCase& box = GetParam();
    PrivateDisplay display(box.szName);
    RunDir dir;
    Game game(dir, {"-NOSOUND"});
    Shot shot;
    ASSERT_TRUE(WaitForScreen(
        [&](const Shot& s)
        {
            shot = s;
            return ShowsBootBox(s, box) || game.HasEnded();
        },
        START_MILLIS, "scaled-boot"))
        << game.Describe();
    ASSERT_TRUE(ShowsBootBox(shot, box)) << game.Describe();
    EXPECT_EQ(shot.nWidth * shot.nHeight - box.nW * box.nH, CountBars(shot, box));
    PassIntro();
    PressKey("Escape");
    QuitFromTitleMenu(game);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScaledPicture,
                         testing::Values(BoxCase{"1920x1080x24", 240, 0, 1440, 1080},
                                         BoxCase{"1280x1024x24", 0, 32, 1280, 960},
                                         BoxCase{"1024x768x16", 0, 0, 1024, 768},
                                         // The Steam Deck's screen.
                                         BoxCase{"1280x800x24", 107, 0, 1066, 800}),
                         CaseName<BoxCase>);

// The picture as the window shows it at half size: every other pixel.
Shot Halve(const Shot& shot)
{
    Shot half;
    half.nWidth = shot.nWidth / 2;
    half.nHeight = shot.nHeight / 2;
    for (int y = 0; y < half.nHeight; y++)
        for (int x = 0; x < half.nWidth; x++)
            half.pixels.push_back(shot.At(2 * x, 2 * y));
    return half;
}

// Pixels of the box that differ from the one at the top left of their 2x2 block.
int CountUnevenBlocks(const Shot& shot, int nW, int nH)
{
    int nUneven = 0;
    for (int y = 0; y < nH; y++)
        for (int x = 0; x < nW; x++)
            nUneven += shot.At(x, y) != shot.At(x & ~1, y & ~1);
    return nUneven;
}

TEST(WindowSwitch, OpensTheLargestWholeMultipleWithSquarePixels)
{
    PrivateDisplay display("1920x1080x24");
    RunDir dir;
    Game game(dir, {"-NOSOUND", "-window"});
    // With no window manager the window stands at the screen's top left.
    const BoxCase window = {"", 0, 0, 1280, 960};
    Shot shot;
    ASSERT_TRUE(WaitForScreen(
        [&](const Shot& s)
        {
            shot = s;
            return HasText(Halve(s), "Press any key to proceed", 224, 470, Rgb565(255, 255, 255)) ||
                   game.HasEnded();
        },
        START_MILLIS, "window-boot"))
        << game.Describe();
    EXPECT_TRUE(ShowsBootBox(shot, window));
    EXPECT_EQ(0, CountUnevenBlocks(shot, window.nW, window.nH));
    PassIntro();
    PressKey("Escape");
    QuitFromTitleMenu(game);
}

struct SeamCase
{
    const char* szName;
    const char* szScreen; // a size whose scale is not whole, so that seams blend two rows
};

class ChangedRows : public testing::TestWithParam<SeamCase>
{
};

// One colour on every other picture row from nFirst: each seam between two
// rows then has one of them changed, the upper or the lower, and not the other.
void DrawEveryOtherRow(int nFirst, int nColour)
{
    for (int y = nFirst; y < SCREEN_HEIGHT; y += 2)
        hline(screen, 0, y, SCREEN_WIDTH - 1, nColour);
}

int CountDifferences(const Shot& a, const Shot& b)
{
    if (a.nWidth != b.nWidth || a.nHeight != b.nHeight)
        return -1;
    int n = 0;
    for (size_t i = 0; i < a.pixels.size(); i++)
        n += a.pixels[i] != b.pixels[i];
    return n;
}

// The game's display in this process: the boot log presented step by step,
// then rows changed alone, must leave on the screen what the same picture
// presented whole on a display opened afresh shows.
TEST_P(ChangedRows, ReachTheScreenAsThePicturePresentedWhole)
{
    PrivateDisplay display(GetParam().szScreen);
    g_bSound = 0;
    ASSERT_EQ(0, Initialise()) << szLastError;
    DrawEveryOtherRow(1, makecol(255, 0, 0));
    PresentScreen();
    DrawEveryOtherRow(0, makecol(0, 255, 0));
    PresentScreen();
    DrawEveryOtherRow(1, makecol(0, 0, 255));
    rectfill(screen, 100, 101, 200, 200, makecol(255, 255, 0)); // a box from an odd row
    PresentScreen();
    SleepMillis(REDRAW_MILLIS);
    Shot presented = Grab("rows-presented");
    BITMAP* pPicture = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    blit(screen, pPicture, 0, 0, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    ASSERT_EQ(0, OpenDisplay());
    blit(pPicture, screen, 0, 0, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    destroy_bitmap(pPicture);
    PresentScreen();
    SleepMillis(REDRAW_MILLIS);
    Shot whole = Grab("rows-whole");
    Terminate();
    EXPECT_EQ(0, CountDifferences(presented, whole)) << "stale pixels on the screen";
}

INSTANTIATE_TEST_SUITE_P(Screens, ChangedRows,
                         testing::Values(SeamCase{"At1920x1080", "1920x1080x24"},
                                         SeamCase{"At1280x800", "1280x800x16"}),
                         CaseName<SeamCase>);

TEST(DisplayLoss, EndsAtOnceWithTheReasonAndLeavesTheSaveAlone)
{
    PrivateDisplay display("640x480x16");
    RunDir dir;
    const std::string szSave = "a save the player cares about";
    std::ofstream(dir.Path("savegame"), std::ios::binary) << szSave;
    Game game(dir, {"-NOSOUND"});
    ASSERT_TRUE(WaitForKeyPrompt(game, "loss-boot"));
    PassIntro();
    display.Kill(SIGKILL);
    EXPECT_EQ(ERR_ALLEGRO, game.Wait(LOST_MILLIS)) << game.Describe();
    EXPECT_EQ("\r\nError: 2 - An internal Allegro error occured : connection to X display \"" +
                  display.szName + "\" lost\r\n",
              game.Output());
    EXPECT_EQ(szSave, ReadWholeFile(dir.Path("savegame")));
}

TEST(DisplayLoss, TerminateEndsTheGameWhileItsServerIsFrozen)
{
    PrivateDisplay display("640x480x16");
    RunDir dir;
    Game game(dir, {"-NOSOUND"});
    ASSERT_TRUE(WaitForKeyPrompt(game, "frozen-boot"));
    PassIntro();
    display.Kill(SIGSTOP);
    EXPECT_TRUE(game.EndsBySignal(SIGTERM, LOST_MILLIS)) << game.Describe();
}

struct NoDisplayCase
{
    const char* szName;
    const char* szDisplay; // DISPLAY for the game, or null for none
    const char* szReason;  // the reason its error line ends with
};

class NoDisplay : public testing::TestWithParam<NoDisplayCase>
{
};

TEST_P(NoDisplay, EndsWithCodeTwoAndSaysWhy)
{
    const NoDisplayCase& tc = GetParam();
    std::string szShared = TestDisplay();
    if (tc.szDisplay)
        setenv("DISPLAY", tc.szDisplay, 1);
    else
        unsetenv("DISPLAY");
    RunDir dir;
    Game game(dir, {"-NOSOUND"});
    int nStatus = game.Wait(EXIT_MILLIS);
    setenv("DISPLAY", szShared.c_str(), 1);
    EXPECT_EQ(ERR_ALLEGRO, nStatus);
    EXPECT_EQ(std::string("\r\nError: 2 - An internal Allegro error occured : ") + tc.szReason +
                  "\r\n",
              game.Output());
}

INSTANTIATE_TEST_SUITE_P(
    Environments, NoDisplay,
    testing::Values(NoDisplayCase{"Unset", NULL, "no X display: DISPLAY is not set"},
                    NoDisplayCase{"Empty", "", "no X display: DISPLAY is not set"},
                    NoDisplayCase{"Unreachable", ":987", "cannot open X display \":987\""}),
    CaseName<NoDisplayCase>);

} // namespace
