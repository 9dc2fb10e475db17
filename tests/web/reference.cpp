// reference.cpp -- the Linux build plays the browser scenarios' keys under
// Xvfb and leaves what the browser build must match: its 640x480 picture at
// each step (R-high 565 words, <step>.565), its slots, and the walk it took.
#include "harness.h"
#include "slot.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#define CHROMIUM "/usr/bin/chromium"
#define PANEL_MILLIS 2000   // for the status panel to slide in after NEW GAME
#define SETTLE_MILLIS 1500  // for a menu's or message's letters to fly into place
#define MESSAGE_MILLIS 6000 // for a message of the rules to go (360 ticks)
#define HINT_MILLIS 11000   // for the map's hint to a newcomer to go (700 ticks)
#define KEEP_SHOTS 5
#define KEEP_GAP_MILLIS 200
#define KEY_SETTLE_MILLIS 250 // the harness's own pause after a press
// LOAD GAME takes a fuel unit at once, the menu having stopped the clock;
// Esc follows within the next unit's 16 ticks, so the slot saved then holds
// the loaded fuel less exactly one unit, on any machine.
#define QUICK_SETTLE_MILLIS 0

namespace
{

std::string RefDir()
{
    const char* szDir = getenv("RUVO_WEB_REF_DIR");
    return szDir ? szDir : "web-ref";
}

// Root mean square difference of two pictures over the three channels, in
// 0..255, as the browser scenarios measure it.
double Difference(const Shot& a, const Shot& b)
{
    const double scale[3] = {255.0 / 31, 255.0 / 63, 255.0 / 31};
    const int shift[3] = {11, 5, 0}, mask[3] = {31, 63, 31};
    double dSum = 0;
    for (size_t i = 0; i < a.pixels.size(); i++)
        for (int c = 0; c < 3; c++)
        {
            double d = ((a.pixels[i] >> shift[c] & mask[c]) - (b.pixels[i] >> shift[c] & mask[c])) *
                       scale[c];
            dSum += d * d;
        }
    return std::sqrt(dSum / (3.0 * a.pixels.size()));
}

// The picture of a step once its letters have flown into place. Menus and
// messages now and then spin a letter: of a few pictures, the one closest
// to all the others shows every letter at rest.
void Keep(const char* szStep, int nSettleMillis = SETTLE_MILLIS)
{
    SleepMillis(nSettleMillis);
    std::vector<Shot> shots;
    for (int i = 0; i < KEEP_SHOTS; i++)
    {
        shots.push_back(Grab(szStep));
        ASSERT_EQ(640 * 480, (int)shots.back().pixels.size());
        SleepMillis(KEEP_GAP_MILLIS);
    }
    size_t nBest = 0;
    double dBest = 1e9, dSpread = 0;
    for (size_t i = 0; i < shots.size(); i++)
    {
        double dSum = 0, dFar = 0;
        for (const Shot& other : shots)
        {
            dSum += Difference(shots[i], other);
            dFar = std::max(dFar, Difference(shots[i], other));
        }
        if (dSum < dBest)
        {
            dBest = dSum;
            nBest = i;
            dSpread = dFar;
        }
    }
    printf("%-10s differs from itself by up to %.2f\n", szStep, dSpread);
    std::ofstream(RefDir() + "/" + szStep + ".565", std::ios::binary)
        .write((const char*)shots[nBest].pixels.data(), 2 * shots[nBest].pixels.size());
}

void KeepSlot(const Slot& slot, const char* szName)
{
    std::ofstream(RefDir() + "/" + szName, std::ios::binary)
        .write((const char*)slot.bytes.data(), slot.bytes.size());
}

void KeepWalk(const std::vector<int>& walk, int nFace)
{
    std::ofstream out(RefDir() + "/walk.json");
    out << "{\"walk\": [";
    for (size_t i = 0; i < walk.size(); i++)
        out << (i ? ", " : "") << walk[i];
    out << "], \"face\": " << nFace << "}\n";
}

// Opens the game menu and loads, and at once opens the menu again.
void LoadAndOpenMenu()
{
    PressKey("Escape");
    PressKey("Down");
    PressKey("Down");
    SlowKeyPresses(QUICK_SETTLE_MILLIS);
    PressKey("Return");
    PressKey("Escape");
    SlowKeyPresses(KEY_SETTLE_MILLIS);
}

TEST(WebReference, TheLinuxBuildPlaysTheBrowserScenarios)
{
    const char* szWeb = getenv("RUVO_WEB_DIR");
    if (!szWeb || access((std::string(szWeb) + "/index.html").c_str(), F_OK) != 0)
        GTEST_SKIP() << "no browser build to compare (scripts/webbuild.sh build)";
    if (access(CHROMIUM, X_OK) != 0)
        GTEST_SKIP() << "no Chromium at " CHROMIUM " to play the browser build";
    if (mkdir(RefDir().c_str(), 0755) != 0 && errno != EEXIST)
        FAIL() << "cannot make " << RefDir();
    RunDir dir;
    Game game(dir, {});
    ASSERT_TRUE(WaitForKeyPrompt(game, "ref-boot"));
    Keep("boot");
    PassIntro();
    Keep("title");
    PressKey("Escape");
    Keep("title-menu");
    PressKey("Return"); // "NEW GAME"
    SleepMillis(PANEL_MILLIS);
    Keep("play", HINT_MILLIS); // "WELCOME" and the hint gone
    PressKey("Escape");
    Keep("menu");
    PressKey("Down");
    PressKey("Return"); // "SAVE GAME"
    Slot start;
    ASSERT_TRUE(WaitForSlot(dir, start));
    KeepSlot(start, "slot-start");

    int nCol = start.block[WORD_DROID_X], nRow = start.block[WORD_DROID_Y];
    std::vector<int> walk;
    int nFace;
    ASSERT_TRUE(PlanWalkToItem(start, nCol, nRow, walk, nFace));
    KeepWalk(walk, nFace);
    for (int nDir : walk)
    {
        HoldKey(ARROWS[nDir], ARROW_HOLD_MILLIS);
        SleepMillis(MOVE_MILLIS);
    }
    HoldKey(ARROWS[nFace], ARROW_HOLD_MILLIS);
    SleepMillis(TURN_MILLIS);
    PressKey("space");
    SleepMillis(TURN_MILLIS);
    Keep("picked", MESSAGE_MILLIS); // "SAVED" gone

    PressKey("m");
    ASSERT_TRUE(WaitForScreen(IsMapOpen, MAP_WAIT_MILLIS, "ref-map"));
    Keep("map");
    PressKey("m");
    ASSERT_TRUE(WaitForScreen([](const Shot& s) { return !IsMapOpen(s); }, MAP_WAIT_MILLIS,
                              "ref-map-closed"));

    Slot carrying;
    ASSERT_TRUE(SaveAndRead(dir, carrying));
    KeepSlot(carrying, "slot-carrying");
    Keep("saved");
    ChooseGameEntry(MENU_LOAD);
    Keep("loaded");
    PressKey("BackSpace");
    SleepMillis(TURN_MILLIS);
    Keep("dropped");

    // The carried item comes back with the slot, saved again at once.
    LoadAndOpenMenu();
    remove(dir.Path("savegame").c_str());
    PressKey("Down");
    PressKey("Return"); // "SAVE GAME"
    Slot resaved;
    ASSERT_TRUE(WaitForSlot(dir, resaved));
    KeepSlot(resaved, "slot-resaved");
    EXPECT_EQ(carrying.block[WORD_FUEL] - 1, resaved.block[WORD_FUEL]);
    EXPECT_EQ(carrying.block[WORD_POCKET], resaved.block[WORD_POCKET]);

    ChooseGameEntry(MENU_ABANDON);
    SleepMillis(GAME_OVER_MILLIS);
    Keep("game-over");
    PressKey("Return");
    SleepMillis(TURN_MILLIS);
    QuitFromTitleMenu(game);
}

} // namespace
