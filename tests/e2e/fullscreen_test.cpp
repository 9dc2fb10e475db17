// fullscreen_test.cpp -- Alt+Enter and F11 switch the real game between full
// screen and its window at the boot log, in the title menu and in play: the
// window takes the new size, the picture its new box, and the game keeps its
// keys, its screen and its life support.
#include "harness.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace
{

const int BOOT_TOP = Rgb565(63, 63, 0);      // the boot log's first row
const int BOOT_BOTTOM = Rgb565(231, 63, 63); // and its last
const int BLACK = 0;
const int RED = Rgb565(255, 0, 0);
const int GREEN = Rgb565(0, 255, 0);
const int SWITCH_MILLIS = 10000; // from the key to the picture in its new box
const int MENU_ABANDON = 3;
// The gauge's pace: a unit every 16 retraces at 70 a second, 7.5 units a pixel.
const double FUEL_PIXELS_PER_SECOND = 70.0 / 16 / 7.5;

// Where the picture stands on a 1920x1080 screen, and at what scale.
struct Box
{
    int nX, nY, nW, nH;
    const char* szGeometry; // the game's window, as xdotool tells it
};
const Box FULL = {240, 0, 1440, 1080, "1920x1080"};
const Box WINDOW = {0, 0, 1280, 960, "1280x960"};

// The pixel of the box that shows picture pixel (x, y).
int PictureAt(const Shot& shot, const Box& box, int x, int y)
{
    return shot.At(box.nX + (2 * x + 1) * box.nW / (2 * 640),
                   box.nY + (2 * y + 1) * box.nH / (2 * 480));
}

// The boot log fills the box corner to corner, with black outside it.
bool ShowsBootBox(const Shot& shot, const Box& box)
{
    int x1 = box.nX + box.nW - 1, y1 = box.nY + box.nH - 1;
    return shot.At(box.nX, box.nY) == BOOT_TOP && shot.At(x1, y1) == BOOT_BOTTOM &&
           shot.At(box.nX - 1, box.nY) <= BLACK && shot.At(x1 + 1, y1) <= BLACK &&
           shot.At(x1, y1 + 1) <= BLACK;
}

// The logo's orange letters, shaded: much red, some green, little blue.
bool IsOrange(int nColour)
{
    int r = nColour >> 11, g = (nColour >> 5) & 0x3F, b = nColour & 0x1F;
    return nColour >= 0 && r >= 24 && g >= 20 && g <= 48 && b <= 12;
}

// The menus' logo, read through the box.
bool ShowsLogo(const Shot& shot, const Box& box)
{
    int n = 0;
    for (int y = 20; y < 100; y += 2)
        for (int x = 200; x < 440; x += 2)
            n += IsOrange(PictureAt(shot, box, x, y));
    return n > 200;
}

// Play: the pockets' red frames, unfaded, below the playfield.
bool ShowsPlay(const Shot& shot, const Box& box)
{
    int n = 0;
    for (int y = 365; y < 475; y++)
        for (int x = 90; x < 450; x += 2)
            n += PictureAt(shot, box, x, y) == RED;
    return n > 100;
}

// The fuel gauge's green column, in picture pixels.
int FuelPixels(const Shot& shot, const Box& box)
{
    int n = 0;
    for (int y = 380; y <= 460; y++)
        n += PictureAt(shot, box, 470, y) == GREEN;
    return n;
}

// The game window's size, as WxH.
std::string WindowGeometry()
{
    std::string cmd = "xdotool search --name '^Ruvo$' getwindowgeometry 2>/dev/null";
    FILE* pPipe = popen(cmd.c_str(), "r");
    std::string szOut;
    char szLine[256];
    while (pPipe && fgets(szLine, sizeof szLine, pPipe))
        szOut += szLine;
    if (pPipe)
        pclose(pPipe);
    size_t nAt = szOut.find("Geometry: ");
    return nAt == std::string::npos ? szOut
                                    : szOut.substr(nAt + 10, szOut.find('\n', nAt) - nAt - 10);
}

// Presses the switch key and waits for the picture to stand in its new box.
template <typename Pred>
testing::AssertionResult SwitchTo(const char* szKey, const Box& box, Pred shows, const char* szName)
{
    PressKey(szKey);
    Shot last;
    if (!WaitForScreen(
            [&](const Shot& s)
            {
                last = s;
                return shows(s, box);
            },
            SWITCH_MILLIS, szName))
        return testing::AssertionFailure() << szKey << " did not bring the picture to " << box.nW
                                           << "x" << box.nH << "+" << box.nX << "+" << box.nY;
    if (WindowGeometry() != box.szGeometry)
        return testing::AssertionFailure()
               << "the window is " << WindowGeometry() << ", not " << box.szGeometry;
    return testing::AssertionSuccess();
}

TEST(FullScreenSwitch, AltEnterAndF11SwitchKeepingKeysScreenAndFuel)
{
    PrivateDisplay display("1920x1080x24");
    RunDir dir;
    Game game(dir, {"-NOSOUND"});
    ASSERT_TRUE(WaitForScreen([&](const Shot& s)
                              { return ShowsBootBox(s, FULL) || game.HasEnded(); },
                              START_MILLIS, "switch-boot"))
        << game.Describe();
    ASSERT_TRUE(ShowsBootBox(Grab("switch-boot"), FULL)) << game.Describe();
    // At the boot log, waiting for a key: the switch keys are not that key.
    ASSERT_TRUE(SwitchTo("alt+Return", WINDOW, ShowsBootBox, "switch-boot-window"));
    ASSERT_TRUE(SwitchTo("F11", FULL, ShowsBootBox, "switch-boot-full"));
    PassIntro();
    PressKey("Escape");
    // In the title menu, on NEW GAME: Alt+Enter must not choose it.
    ASSERT_TRUE(SwitchTo("alt+Return", WINDOW, ShowsLogo, "switch-menu-window"));
    SleepMillis(500);
    EXPECT_TRUE(ShowsLogo(Grab("switch-menu-still"), WINDOW)) << "Alt+Enter chose NEW GAME";
    PressKey("Return");
    ASSERT_TRUE(WaitForScreen([](const Shot& s) { return ShowsPlay(s, WINDOW); }, SWITCH_MILLIS,
                              "switch-play-window"))
        << "Return in the window did not start the game";
    // In play the game goes on, its menu closed, its fuel where it was.
    long nStart = NowMillis();
    int nFuel = FuelPixels(Grab("switch-fuel-before"), WINDOW);
    ASSERT_TRUE(SwitchTo("F11", FULL, ShowsPlay, "switch-play-full"));
    ASSERT_TRUE(SwitchTo("alt+Return", WINDOW, ShowsPlay, "switch-play-window-again"));
    int nFuelAfter = FuelPixels(Grab("switch-fuel-after"), WINDOW);
    double dSeconds = (NowMillis() - nStart) / 1000.0;
    EXPECT_GT(nFuel, 0);
    EXPECT_LE(nFuelAfter, nFuel);
    EXPECT_LE(nFuel - nFuelAfter, 1 + (int)(dSeconds * FUEL_PIXELS_PER_SECOND))
        << "the life support ran down faster than its pace during " << dSeconds << " s";
    ChooseGameEntry(MENU_ABANDON);
    SleepMillis(GAME_OVER_MILLIS);
    PressKey("Return"); // leaves game over for the title menu
    EXPECT_TRUE(WaitForScreen([](const Shot& s) { return ShowsLogo(s, WINDOW); }, SWITCH_MILLIS,
                              "switch-title-menu"));
    QuitFromTitleMenu(game);
}

} // namespace
