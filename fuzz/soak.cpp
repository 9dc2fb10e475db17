// soak.cpp -- the soak bot: plays random keys through the game's own input
// stage, rules, renderers and screens, headless, frame after frame, and
// checks after every frame what must always hold. Built with ASan and UBSan.
//   ruvo_soak FRAMES [SEED]     exit status 0 when every frame held
#include "bouncy.h"
#include "datafile.h"
#include "game.h"
#include "headless_game.h"
#include "map.h"
#include "menu.h"
#include "rules.h"
#include "scratch.h"
#include "screens.h"
#include "state.h"
#include "taps.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#define MAX_TICKS_PER_FRAME 3 // frames of a busy machine may skip retraces
#define PRESS_ONE_IN 6        // a key is pressed in one frame out of this many
#define HOLD_ONE_IN 3         // an arrow is held in one frame out of this many
#define REPORT_EVERY 100000
#define KEY_RELEASED 0x80 // a key going up, as the keyboard tells it

// The keys the game knows, pressed into the buffer.
static const int s_nPressKeys[] = {KEY_UP,  KEY_DOWN,  KEY_LEFT,  KEY_RIGHT,
                                   KEY_ESC, KEY_ENTER, KEY_SPACE, KEY_BACKSPACE,
                                   KEY_X,   KEY_TAB,   KEY_M,     KEY_G};
static const int s_nArrows[] = {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT};

static int s_nPressed = 0; // the one key in the buffer as readkey gives it, or 0
static long s_nFrame = 0;
static long s_nBroken = 0;

static int BufferedKey()
{
    return s_nPressed != 0;
}

static int TakeKey()
{
    int nKey = s_nPressed;
    s_nPressed = 0;
    return nKey;
}

static int Pick(int nCount)
{
    return rand() % nCount;
}

// Sets this frame's keyboard: maybe one arrow held, maybe one key pressed.
static void ChooseKeys()
{
    for (int nArrow : s_nArrows)
        key[nArrow] = 0;
    if (Pick(HOLD_ONE_IN) == 0)
        key[s_nArrows[Pick(4)]] = 1;
    if (Pick(PRESS_ONE_IN) == 0)
    {
        // Tapped as the keyboard tells it: down and up again.
        int nKey = s_nPressKeys[Pick(sizeof s_nPressKeys / sizeof *s_nPressKeys)];
        NoteKeyChange(nKey);
        NoteKeyChange(nKey | KEY_RELEASED);
        s_nPressed = nKey << 8;
    }
}

static void Check(bool bHolds, const char* szWhat)
{
    if (bHolds)
        return;
    if (s_nBroken++ < 20)
        fprintf(stderr, "frame %ld: broken: %s\n", s_nFrame, szWhat);
}

static int CountDroidCells()
{
    int nWidth, nHeight, nDroids = 0;
    g_lpCMaze->GetMazeSize(&nWidth, &nHeight);
    for (int nRow = 0; nRow < nHeight; nRow++)
        for (int nCol = 0; nCol < nWidth; nCol++)
            nDroids += g_lpCMaze->GetCell(nCol, nRow, LAYER_TYPE) == CELL_DROID;
    return nDroids;
}

static void CheckBouncyText()
{
    Check(g_nStartHere >= 0 && g_nStartHere <= g_nEndHere && g_nEndHere < TEXT_SLOTS,
          "glyph slots in range");
    Check(g_nCursors >= 0 && g_nCursors <= TEXT_LINES, "line count in range");
    Check(g_nCursorLine >= 0 && g_nCursorLine < TEXT_LINES, "cursor line in range");
    for (int i = 0; i < g_nCursors && i < TEXT_LINES; i++)
        Check(g_oCursors[i].nFirst >= 0 && g_oCursors[i].nFirst <= g_oCursors[i].nEnd &&
                  g_oCursors[i].nEnd <= g_nEndHere,
              "a line's slots among the filled ones");
    for (int i = 0; i < g_nEndHere && i < TEXT_SLOTS; i++)
        Check(g_nTextSprites[i] >= 0 && g_nTextSprites[i] < DAT_OBJECT_COUNT,
              "glyphs are objects of the data file");
}

static void CheckFrame()
{
    Check(CountDroidCells() <= 1, "at most one droid cell");
    for (const Pocket& pocket : g_Pockets)
        Check(pocket.nType == POCKET_EMPTY ? pocket.nParam == POCKET_EMPTY
                                           : IsPickUpType(pocket.nType) != 0,
              "pockets hold -1 or a pick-up type");
    Check(g_nObjects >= 0 && g_nObjects <= g_nMaxObjects, "objects deposited within the level's");
    Check(g_nStatPos >= 0 && g_nStatPos <= STAT_HIDDEN, "panel offset within 0..120");
    // Abandoning empties the tank, and the step that ends the game takes one more.
    Check(g_nFuel >= -1 && g_nFuel <= FUEL_FULL, "fuel within -1..600");
    Check(g_nPocket >= 0 && g_nPocket < POCKET_COUNT, "selected pocket within 0..4");
    Check(g_nDroidDir >= DIR_UP && g_nDroidDir <= DIR_LEFT, "droid facing a direction");
    Check(g_nMenuPos >= 0 && g_nMenuPos < MENU_ENTRIES, "menu entry within 0..3");
    Check(g_nCurPage >= 0 && g_nCurPage < g_nTotalPages, "instruction page in range");
    Check(!g_bMap || (g_enuGameState == GAME_PLAYING && !g_bMenu),
          "the map open only in play, without the menu");
    CheckBouncyText();
}

int main(int argc, char* argv[])
{
    long nFrames = argc > 1 ? atol(argv[1]) : 0;
    unsigned nSeed = argc > 2 ? (unsigned)atol(argv[2]) : 1;
    if (nFrames <= 0)
    {
        fprintf(stderr, "usage: %s FRAMES [SEED]\n", argv[0]);
        return 2;
    }
    EnterScratch();
    StartHeadlessGame();
    install_keyboard_hooks(BufferedKey, TakeKey);
    g_enuGameState = GAME_TITLE;
    srand(nSeed);
    long nQuits = 0, nGamesOver = 0, nWins = 0;
    for (s_nFrame = 0; s_nFrame < nFrames; s_nFrame++)
    {
        if (g_enuGameState == GAME_QUIT)
        {
            nQuits++; // the run would end here: start the next one on the title
            g_enuGameState = GAME_TITLE;
            g_bMenu = 0;
        }
        int nBefore = g_enuGameState;
        ChooseKeys();
        RunInputFrame(1 + Pick(MAX_TICKS_PER_FRAME));
        nGamesOver += nBefore != GAME_OVER && g_enuGameState == GAME_OVER;
        nWins += nBefore != GAME_WON && g_enuGameState == GAME_WON;
        CheckFrame();
        if ((s_nFrame + 1) % REPORT_EVERY == 0)
            printf("%ld frames, %ld quits, %ld games over, %ld wins, %ld broken\n", s_nFrame + 1,
                   nQuits, nGamesOver, nWins, s_nBroken);
    }
    printf("soak: %ld frames, seed %u: %ld quits, %ld games over, %ld wins, %ld broken\n", nFrames,
           nSeed, nQuits, nGamesOver, nWins, s_nBroken);
    StopHeadlessGame();
    return s_nBroken ? 1 : 0;
}
