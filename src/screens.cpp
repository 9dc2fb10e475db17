// screens.cpp -- the information screens: the five how-to-play pages, the
// credits, and the game-over and win screens over the frozen last game.
#include "screens.h"

#include "anim.h"
#include "bouncy.h"
#include "common.h"
#include "controls.h"
#include "datafile.h"
#include "game.h"
#include "panel.h"
#include "playfield.h"
#include "state.h"
#include "title.h"

#include <cstdio>

// Draws full screens into g_pBackBuffer out of constant tables: the pages, their lines, picture
// boxes and keys are data, and a few small drawing functions turn them into text and pictures.
// ShowInstructions and ShowEndScreen paint and freeze a faded background while their flag is 0,
// then set the flag and put the frozen picture back on later calls, with fresh text over it.
// Nothing here clears g_bInstructionsShown or g_bEndGame, so a screen starts afresh only once its
// flag is back at 0. ShowCredits keeps no such state.
#define COUNT_OF(a) ((int)(sizeof(a) / sizeof((a)[0])))

// DrawLine tests for this value, so no line can start at x -1 itself.
#define CENTRED (-1) // x of a line centred on the screen
#define HEADING_Y 20
#define END_HEADING_Y 180
#define BOX_W 80 // a picture box, corners included
#define BOX_H 100
// Shares its number with CENTRED without a clash, since one is compared with a box's type and the
// other with a line's x.
#define DROID_PICTURE (-1) // type of the box showing the standing droid
// A minimum, not a limit: "<TAB>" is 5 characters and gets 16 spaces, while a label over 21
// characters would push its description to the right.
#define KEY_COLUMN 21      // characters of a key label, padding included
#define KEYS_X 70
// Falls into the gap that s_CreditLines leaves between its lines at 250 and 270.
#define LIBRARY_THANKS_Y 260 // the thanks line naming the library's version

// The order matters: MakeColour uses the value as an index into its table, so a new colour needs a
// row there at the same place.
enum ScreenColour
{
    YELLOW,
    GREEN,
    CYAN,
    BLUE,
    RED,
    MAGENTA
};

// The text is only pointed to, so it must outlive the drawing; ShowInstructions and ShowCredits
// point it at local buffers and draw before they return.
struct ScreenLine
{
    int nX;      // left end, or CENTRED
    int nY;      // top of the text
    int nColour; // a ScreenColour
    const char* szText;
};

struct PictureBox
{
    int nX, nY; // top-left corner of the box and of its picture
    int nType;  // the cell whose animation shows, or DROID_PICTURE
    int nParam;
};

// A key and what it does, written with the description in one column.
struct KeyLine
{
    int nY;
    int nColour;
    const char* szKey;
    const char* szUse;
};

// Each pointer goes with the count after it. A part the page lacks is NULL with 0, and the loops
// over it then never touch the pointer.
struct Page
{
    const PictureBox* pBoxes;
    int nBoxes;
    const ScreenLine* pLines;
    int nLines;
    const KeyLine* pKeys;
    int nKeys;
    // "In its place" is decided by nY alone: an own line replaces a key line only when both
    // heights are exactly equal.
    const KeyLine* pPadKeys;   // shown once the pad is in use: a line at the height
    int nPadKeys;              // of a key line in its place, the others besides them
    const KeyLine* pTouchKeys; // the same after a touch on the screen
    int nTouchKeys;
};

// 0 until the first frame of the instructions has been drawn, then -1. Turning a page leaves it
// set, so all pages share one background and heading.
int g_bInstructionsShown = 0;
// Counts from 0 and indexes s_Pages; the player sees it one higher.
int g_nCurPage = 0;
// Kept by hand beside s_Pages: adding or removing a page there means changing this number too, or
// the "Page 1/5" line will disagree with the table.
int g_nTotalPages = 5;

// The five objects stand 120 apart, which leaves 40 between boxes 80 wide.
static const PictureBox s_Page0Boxes[] = {{20, 120, DROID_PICTURE, 0}, {30, 280, CELL_OBJECT, 0},
                                          {150, 280, CELL_OBJECT, 1},  {270, 280, CELL_OBJECT, 2},
                                          {390, 280, CELL_OBJECT, 3},  {510, 280, CELL_OBJECT, 4}};
static const ScreenLine s_Page0Lines[] = {
    {120, 130, YELLOW, "Ruvo the Ulmar, the chosen one, enters the land of Kesh to"},
    {120, 140, YELLOW, "participate in the final challenge.  The aim is simple,"},
    {120, 150, YELLOW, "the quest is long"},
    {120, 160, YELLOW, "The Ulmar require a new leader, so a test has been devised"},
    {120, 170, YELLOW, "which is presented here.  You will require wits, speed,"},
    {120, 180, YELLOW, "cunning and logic to be worthy of the Ulmar leader."},
    {120, 190, YELLOW, "To complete the test, deposit all 24 objects into the"},
    {120, 200, YELLOW, "central computer.  This will require a knowledge of the"},
    {120, 210, YELLOW, "planet and certain areas are only accessible via the"},
    {120, 220, YELLOW, "teleportation network"},
    {CENTRED, 245, GREEN, "These are a selection of objects you must collect"},
    {CENTRED, 255, GREEN, "and deposit into the central computer"}};

// Boxes 110 apart leave 10 between them, and the third ends at 440, just above the footer at 450.
static const PictureBox s_Page1Boxes[] = {
    {20, 120, CELL_FORCEFIELD, 0}, {20, 230, CELL_CHIP, 0}, {20, 340, CELL_FUEL, 0}};
static const ScreenLine s_Page1Lines[] = {
    {120, 170, YELLOW, "Forcefields prohibit access to areas of the planet"},
    {120, 280, YELLOW, "By depositing chips into the central computer, each"},
    {120, 290, YELLOW, "chip will disable designated forcefields around the planet"},
    {120, 380, YELLOW, "Collect and use fuel cells to maintain life support systems"}};

static const PictureBox s_Page2Boxes[] = {{20, 120, CELL_TELEPORT_PAD, 0},
                                          {20, 230, CELL_TELEPORT_KEY, 0}};
static const ScreenLine s_Page2Lines[] = {
    {120, 170, YELLOW, "Teleporters allow you access to areas of the planet via"},
    {120, 180, YELLOW, "the teleportation network"},
    {120, 190, YELLOW, "HINT: Ensure your way home!"},
    {120, 260, YELLOW, "Teleportation keys are assigned to designated pads of"},
    {120, 270, YELLOW, "the teleportation network.  To use, face a teleport pad"},
    {120, 280, YELLOW, "while holding a key and use it.  You will then be teleported"},
    {120, 290, YELLOW, "to the key's designated teleport pad"}};

static const PictureBox s_Page3Boxes[] = {{20, 120, CELL_REFUEL, 0}, {20, 230, CELL_RETURN, 0}};
static const ScreenLine s_Page3Lines[] = {
    {120, 160, YELLOW, "Special object.  Refuel at base allows you to replenish your"},
    {120, 170, YELLOW, "life support systems while facing the central computer."},
    {120, 180, YELLOW, "Collect this object and keep hold of it incase you cannot"},
    {120, 190, YELLOW, "find fuel near by"},
    {120, 260, YELLOW, "Special object.  Return to base will ensure your safe return"},
    {120, 270, YELLOW, "to the central computer.  Keep hold of this during later"},
    {120, 280, YELLOW, "exploration of the planet to allow you to bring back"},
    {120, 290, YELLOW, "objects for deposit"}};

// The lines from 300 to 320 fit between the key lines at 280 and 340, so moving either table can
// make them overlap.
static const ScreenLine s_Page4Lines[] = {
    {CENTRED, 140, BLUE, "Keys to use during the game"},
    {70, 300, YELLOW, "During the game, pressing <ESC> will bring up the menu."},
    {70, 310, YELLOW, "Here you have the choice of saving your game, or loading"},
    {70, 320, YELLOW, "a previously saved game."}};
// An empty label continues the key above it; padding still fills the column, so its description
// lines up. The heights also serve as the keys by which the pad and touch tables replace lines.
static const KeyLine s_Page4Keys[] = {
    {170, YELLOW, "<ARROW KEYS>", "Use arrow keys to navigate the planet"},
    {190, YELLOW, "<SPACE>", "Pick up objects you are facing"},
    {210, YELLOW, "<BACKSPACE>", "Drop the currently selected object"},
    {230, YELLOW, "<TAB>", "Select one of your five pockets"},
    {240, GREEN, "", "<SHIFT+TAB> goes back, <1> to <5> pick one"},
    {250, YELLOW, "<ENTER>", "Use the object currently selected"},
    {270, YELLOW, "<X>", "Examine the item you're carrying"},
    {280, GREEN, "", "Or examine the forcefield you're facing"},
    {340, YELLOW, "<M>", "Show the map of what the droid has seen"},
    {360, YELLOW, "<G>", "Show or hide the floor grid"},
    {380, YELLOW, "<S>", "Turn the music off or on"}};
// The pad's player is not told of arrow keys nor of the keyboard's ways
// through the pockets, and learns that B closes what Start and the map's
// button open.
static const KeyLine s_Page4PadKeys[] = {{170, YELLOW, "<ARROW KEYS>", "Navigate the planet"},
                                         {200, GREEN, "", "Or close the menu and the map"},
                                         {240, GREEN, "", "Back and forward through them"}};
// The touch screen's player has no arrow keys either, a d-pad turned onto
// the planet's diagonals, and only the one button through the pockets.
static const KeyLine s_Page4TouchKeys[] = {
    {170, YELLOW, "<ARROW KEYS>", "Navigate the planet"},
    {180, GREEN, "", "Each arrow points where the droid goes"},
    {240, GREEN, "", "Tap <POCKET> again for the next one"}};

// The position in this table is the page number, and the initialisers follow the field order of
// Page: boxes, lines, keys, pad keys, touch keys.
static const Page s_Pages[] = {{s_Page0Boxes, COUNT_OF(s_Page0Boxes), s_Page0Lines,
                                COUNT_OF(s_Page0Lines), NULL, 0, NULL, 0, NULL, 0},
                               {s_Page1Boxes, COUNT_OF(s_Page1Boxes), s_Page1Lines,
                                COUNT_OF(s_Page1Lines), NULL, 0, NULL, 0, NULL, 0},
                               {s_Page2Boxes, COUNT_OF(s_Page2Boxes), s_Page2Lines,
                                COUNT_OF(s_Page2Lines), NULL, 0, NULL, 0, NULL, 0},
                               {s_Page3Boxes, COUNT_OF(s_Page3Boxes), s_Page3Lines,
                                COUNT_OF(s_Page3Lines), NULL, 0, NULL, 0, NULL, 0},
                               {NULL, 0, s_Page4Lines, COUNT_OF(s_Page4Lines), s_Page4Keys,
                                COUNT_OF(s_Page4Keys), s_Page4PadKeys, COUNT_OF(s_Page4PadKeys),
                                s_Page4TouchKeys, COUNT_OF(s_Page4TouchKeys)}};

static const ScreenLine s_CreditLines[] = {
    {CENTRED, 140, RED, g_szCredit},
    {CENTRED, 160, YELLOW, "Original concept: the Ruvo team"},
    {CENTRED, 180, YELLOW, "First edition: 2026, the Ruvo team"},
    {CENTRED, 195, YELLOW, "Written for Linux with Allegro 4"},
    {CENTRED, 230, CYAN, "Thanks goes to the following people"},
    {CENTRED, 250, YELLOW, "James Allwright and Seymour Shlien for abcMIDI"},
    {CENTRED, 270, YELLOW, "The cairo developers for the cairo graphics library"},
    {CENTRED, 280, YELLOW, "The GoogleTest developers for GoogleTest"},
    {CENTRED, 290, YELLOW, "Kitware and the CMake developers for CMake"},
    {CENTRED, 320, MAGENTA, "And lastly but not least..."},
    {CENTRED, 330, MAGENTA, "For everyone who plays Ruvo and finds the way home"},
    {CENTRED, 420, YELLOW, "Press <ENTER> to continue"}};
static const char s_szLibraryThanks[] = "The Allegro developers for %s";

struct EndScreen
{
    const char* szHeading;
    const ScreenLine* pLines;
    int nLines;
};

static const ScreenLine s_LostLines[] = {
    {CENTRED, 300, YELLOW, "Your life support systems have failed"},
    {CENTRED, 310, YELLOW, "Better luck next time"},
    {CENTRED, 440, YELLOW, "Press <ENTER> to continue"}};
static const ScreenLine s_WonLines[] = {
    {CENTRED, 300, YELLOW, "*** Congratulations!!! ***"},
    {CENTRED, 320, YELLOW, "You've successfully completed the test"},
    {CENTRED, 330, YELLOW, "The Ulmar are very pleased and have rewarded you"},
    {CENTRED, 340, YELLOW, "Now you will take your place as leader"},
    {CENTRED, 360, YELLOW, "Enjoy the fruits of leadership for now, but you will"},
    {CENTRED, 370, YELLOW, "soon be faced with new and more challenging tasks..."},
    {CENTRED, 440, YELLOW, "Press <ENTER> to continue"}};
static const EndScreen s_Lost = {"GAME OVER", s_LostLines, COUNT_OF(s_LostLines)};
static const EndScreen s_Won = {"WELL DONE", s_WonLines, COUNT_OF(s_WonLines)};

// nColour must be one of the six ScreenColour values, as it is not checked. The colour is made at
// each drawing because makecol packs it for the colour depth in use, which static tables could not
// know.
static int MakeColour(int nColour)
{
    static const int nRgb[][3] = {{255, 255, 0}, {0, 255, 0}, {0, 255, 255},
                                  {0, 0, 255},   {255, 0, 0}, {255, 0, 255}};
    return makecol(nRgb[nColour][0], nRgb[nColour][1], nRgb[nColour][2]);
}

static void DrawLine(int nX, int nY, int nColour, const char* szText)
{
    if (nX == CENTRED)
        DrawTextCentre(g_pBackBuffer, szText, SCREEN_WIDTH / 2, nY, MakeColour(nColour));
    else
        DrawText(g_pBackBuffer, szText, nX, nY, MakeColour(nColour));
}

// Writes the lines with no background behind the letters, the keys they
// name shown as the player's last input calls them.
static void DrawLines(const ScreenLine* pLines, int nLines)
{
    SetTextMode(-1);
    for (int i = 0; i < nLines; i++)
        DrawLine(pLines[i].nX, pLines[i].nY, pLines[i].nColour, ShownKeys(pLines[i].szText));
    // Sets the mode to 0 rather than to what it was before, so a caller that wants another mode
    // must set it again.
    SetTextMode(0);
}

static void DrawKey(const KeyLine& key)
{
    char szText[128];
    // The label is translated before it is padded, so a replaced name of another length still
    // leaves the descriptions in one column. Only the label goes through ShownKeys: a key named in
    // szUse, such as "<POCKET>", is drawn as written. Text past 127 characters is cut off.
    snprintf(szText, sizeof szText, "%-*s%s", KEY_COLUMN, ShownKeys(key.szKey), key.szUse);
    DrawLine(KEYS_X, key.nY, key.nColour, szText);
}

// Returns -1 when some line has exactly this height, else 0; an empty table gives 0 even when its
// pointer is NULL.
static int HasKeyAt(const KeyLine* pKeys, int nKeys, int nY)
{
    for (int i = 0; i < nKeys; i++)
        if (pKeys[i].nY == nY)
            return -1;
    return 0;
}

// The page's key lines, with the pad's own once the pad is in use, or the
// touch screen's after a touch.
static void DrawKeys(const Page& page)
{
    const KeyLine* pOwnKeys = g_bPadInput ? page.pPadKeys : page.pTouchKeys;
    // The pad wins when both flags are set. With neither set, pOwnKeys still points to the touch
    // lines, but the count of 0 keeps them unused.
    int nOwnKeys = g_bPadInput ? page.nPadKeys : g_bTouchInput ? page.nTouchKeys : 0;
    SetTextMode(-1);
    // With the pad on the last page, the key lines at 170 and 240 are skipped here and drawn from
    // the pad's table below, which adds one at 200: 11 - 2 + 3 = 12 lines.
    for (int i = 0; i < page.nKeys; i++)
        if (!HasKeyAt(pOwnKeys, nOwnKeys, page.pKeys[i].nY))
            DrawKey(page.pKeys[i]);
    for (int i = 0; i < nOwnKeys; i++)
        DrawKey(pOwnKeys[i]);
    SetTextMode(0);
}

static void DrawPictureBox(const PictureBox& box)
{
    // The grey goes down first because the sprite leaves its transparent pixels undrawn. rectfill
    // includes both corners, so a box at x 20 covers 20 to 100, clear of the text at 120.
    rectfill(g_pBackBuffer, box.nX, box.nY, box.nX + BOX_W, box.nY + BOX_H, makecol(63, 63, 63));
    // The droid is no cell of the grid, so its picture comes straight from the data file and
    // stands still.
    if (box.nType == DROID_PICTURE)
        draw_rle_sprite(g_pBackBuffer, (RLE_SPRITE*)g_pDataFile[DAT_DROID_RIGHT].dat, box.nX,
                        box.nY);
    else
        DrawCellFrame(g_pBackBuffer, box.nType, box.nParam, box.nX, box.nY);
}

static void DrawPage(const Page& page)
{
    for (int i = 0; i < page.nBoxes; i++)
        DrawPictureBox(page.pBoxes[i]);
    DrawLines(page.pLines, page.nLines);
    DrawKeys(page);
}

// The title picture without its logo, faded.
static void DrawInstructionBackground()
{
    // The fade works on what is already in the buffer, so it has to follow the picture.
    ShowTitle(NULL);
    ShowFade();
}

int ShowInstructions()
{
    // The order counts: the background is frozen before any text is drawn, or the text would be
    // part of the picture put back on later frames. The heading is placed only here, while
    // DoBouncyText runs on every frame.
    if (!g_bInstructionsShown)
    {
        DrawInstructionBackground();
        FreezeBackground();
        ResetBouncyText();
        PlaceBouncyText("HOW TO PLAY", SCREEN_WIDTH / 2, HEADING_Y, ALIGN_CENTRE);
        g_bInstructionsShown = -1;
    }
    else
        ShowFrozenBackground(DrawInstructionBackground);
    DoBouncyText();
    char szPage[32];
    // Page 0 of 5 reads "Page 1/5".
    snprintf(szPage, sizeof szPage, "Page %d/%d", g_nCurPage + 1, g_nTotalPages);
    const ScreenLine header[] = {{CENTRED, 95, YELLOW, g_szCredit}, {CENTRED, 115, GREEN, szPage}};
    DrawLines(header, COUNT_OF(header));
    // A page number outside the table draws just the heading, header and footer instead of reading
    // past the table.
    if (g_nCurPage >= 0 && g_nCurPage < COUNT_OF(s_Pages))
        DrawPage(s_Pages[g_nCurPage]);
    // Once a frame, however many boxes the page has, and after they are drawn, so the step shows
    // from the next frame on.
    g_pAnim->Advance(g_nTimer);
    const ScreenLine footer = {CENTRED, 450, CYAN, "Press <ENTER> to continue"};
    DrawLines(&footer, 1);
    return 0;
}

// Paints no background of its own: the logo and lines go over whatever the back buffer holds.
int ShowCredits()
{
    DrawLogo(g_pBackBuffer);
    DrawLines(s_CreditLines, COUNT_OF(s_CreditLines));
    char szThanks[256];
    // allegro_id is the library's own text with its name and version, so this line is composed
    // here instead of standing in s_CreditLines.
    snprintf(szThanks, sizeof szThanks, s_szLibraryThanks, allegro_id);
    const ScreenLine thanks = {CENTRED, LIBRARY_THANKS_Y, YELLOW, szThanks};
    DrawLines(&thanks, 1);
    return 0;
}

// The playfield of the finished game, faded like ShowFade.
static void DrawEndBackground()
{
    Compile();
    ShowFade();
}

// Both endings share g_bEndGame, and the heading is set only while it is 0. Going from one ending
// to the other without clearing it would change the lines but keep the old heading and background.
static int ShowEndScreen(const EndScreen& end)
{
    if (!g_bEndGame)
    {
        DrawEndBackground();
        FreezeBackground();
        ResetBouncyText();
        PlaceBouncyText(end.szHeading, SCREEN_WIDTH / 2, END_HEADING_Y, ALIGN_CENTRE);
        g_bEndGame = -1;
    }
    else
        ShowFrozenBackground(DrawEndBackground);
    // Drawn after the background on each frame, so the logo is neither faded nor part of the
    // frozen picture.
    DrawLogo(g_pBackBuffer);
    DoBouncyText();
    DrawLines(end.pLines, end.nLines);
    return 0;
}

int ShowEndGame()
{
    return ShowEndScreen(s_Lost);
}

int ShowWin()
{
    return ShowEndScreen(s_Won);
}
