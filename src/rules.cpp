// rules.cpp -- the rules of play: the command of the frame (menu, screens,
// turning, moving, using items) and the per-frame actions (the move through
// time, fuel, the panel slide, pocket actions), with the messages they show.
#include "rules.h"

#include <climits>
#include <cstdio>
#include <initializer_list>

#include "bouncy.h"
#include "common.h"
#include "game.h"
#include "map.h"
#include "menu.h"
#include "presses.h"
#include "save.h"
#include "screens.h"
#include "state.h"

#define MENU_LAST (MENU_ENTRIES - 1)
#define POCKET_LAST (POCKET_COUNT - 1)
#define CELL_STEP_X 40.0  // screen pixels across of one cell
#define CELL_STEP_Y 20.0  // screen pixels down of one cell
#define SHADE_FULL 256.0  // light of a cell fully in view
#define STAT_SLIDE_STEP 5 // panel pixels per frame
#define MESSAGE_TICKS 360 // how long a message shows
#define MESSAGE_X (SCREEN_WIDTH / 2)
#define MESSAGE_Y_TITLE 60   // first line of every message
#define MESSAGE_Y_LINE 130   // second line of a two-line message
#define MESSAGE_Y_DETAIL 140 // the number or detail under a name
#define MESSAGE_Y_LAST 220   // third line

enum TitleMenuEntry
{
    MENU_NEW_GAME = 0,
    MENU_HOW_TO_PLAY = 1,
    MENU_CREDITS = 2,
    MENU_QUIT = 3
};

enum GameMenuEntry
{
    MENU_CONTINUE = 0,
    MENU_SAVE = 1,
    MENU_LOAD = 2,
    MENU_ABANDON = 3
};

struct MessageLine
{
    const char* szText;
    int nY; // top of the line
};

// What examining a carried item shows: its name, then a detail line, or its
// number when bNumber is set.
struct ItemText
{
    int nType;
    const char* szName;
    const char* szDetail; // or null
    int bNumber;
};

static const ItemText s_ItemTexts[] = {
    {CELL_TELEPORT_KEY, "TELEPORTER", "KEY", 0},
    {CELL_FUEL, "FUEL", NULL, 0},
    {CELL_CHIP, "CPU", NULL, -1},
    {CELL_OBJECT, "OBJECT", NULL, 0},
    {CELL_REFUEL, "REFUEL AT", "BASE", 0},
    {CELL_RETURN, "RETURN TO", "BASE", 0},
};

// Signs of the world offset during a move, by Direction: the world slides
// against the droid's travel.
static const int s_nMoveSigns[4][2] = {{-1, 1}, {-1, -1}, {1, -1}, {1, 1}};

// Where a teleported droid may land, in order: above, right, below, left of the pad.
static const int s_nPadSides[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

static void ShowMessage(std::initializer_list<MessageLine> lines)
{
    ResetBouncyText();
    for (const MessageLine& line : lines)
        PlaceBouncyText(line.szText, MESSAGE_X, line.nY, ALIGN_CENTRE);
    g_nExamineTimer = g_nTimer + MESSAGE_TICKS;
}

// A name with a detail line under it, or the name alone.
static void ShowNamed(const char* szName, const char* szDetail)
{
    if (szDetail)
        ShowMessage({{szName, MESSAGE_Y_TITLE}, {szDetail, MESSAGE_Y_DETAIL}});
    else
        ShowMessage({{szName, MESSAGE_Y_TITLE}});
}

static void ShowFileResult(int nResult, const char* szDone)
{
    if (nResult != 0)
        ShowMessage({{"FILE ERROR", MESSAGE_Y_TITLE}});
    else
        ShowMessage({{"GAME", MESSAGE_Y_TITLE}, {szDone, MESSAGE_Y_LINE}});
}

static const char* FormatNumber(char* szBuffer, int nSize, int nValue)
{
    snprintf(szBuffer, nSize, "%d", nValue);
    return szBuffer;
}

static void GetFacedPosition(int* pCol, int* pRow)
{
    int nDX = 0, nDY = 0;
    SetDirection(nDX, nDY, 0);
    *pCol = g_nDroidX + nDX;
    *pRow = g_nDroidY + nDY;
}

// One layer of the cell the droid faces; outside the grid it reads as empty floor.
static int GetFacedCell(int nLayer)
{
    int nCol, nRow;
    GetFacedPosition(&nCol, &nRow);
    return g_lpCMaze->GetCell(nCol, nRow, nLayer);
}

static void SetFacedCell(int nType, int nParam)
{
    int nCol, nRow;
    GetFacedPosition(&nCol, &nRow);
    g_lpCMaze->SetCell(nCol, nRow, LAYER_TYPE, nType);
    g_lpCMaze->SetCell(nCol, nRow, LAYER_PARAM, nParam);
}

static void ClearCell(int nCol, int nRow)
{
    g_lpCMaze->SetCell(nCol, nRow, LAYER_TYPE, CELL_EMPTY);
    g_lpCMaze->SetCell(nCol, nRow, LAYER_PARAM, 0);
}

// Writes the droid, facing g_nDroidDir, into the cell at its position.
static void PlaceDroid()
{
    g_lpCMaze->SetCell(g_nDroidX, g_nDroidY, LAYER_TYPE, CELL_DROID);
    g_lpCMaze->SetCell(g_nDroidX, g_nDroidY, LAYER_PARAM, g_nDroidDir);
}

// The item in the selected pocket; it reads as empty when no pocket is selected.
static Pocket GetSelectedItem()
{
    Pocket item = {POCKET_EMPTY, POCKET_EMPTY};
    GetPocket(item.nType, item.nParam, g_nPocket);
    return item;
}

static void EmptyPocket()
{
    SetPocket(POCKET_EMPTY, POCKET_EMPTY, g_nPocket);
}

// Puts up a screen that Enter leaves.
static void ShowScreen(int nState)
{
    g_enuGameState = nState;
    NoteScreenShown();
}

static void ReturnToTitle()
{
    g_enuGameState = GAME_TITLE;
    g_bMenu = -1;
}

static void MoveMenuCursor(int nStep)
{
    g_nMenuPos += nStep;
    if (g_nMenuPos < 0)
        g_nMenuPos = MENU_LAST;
    else if (g_nMenuPos > MENU_LAST)
        g_nMenuPos = 0;
    PlaceCursors(g_nMenuPos);
}

static void ChooseGameEntry(int nEntry)
{
    g_bMenu = 0;
    if (nEntry == MENU_SAVE)
        ShowFileResult(SaveGame(), "SAVED");
    else if (nEntry == MENU_LOAD)
        ShowFileResult(LoadGame(), "LOADED");
    else if (nEntry == MENU_ABANDON)
        g_nFuel = 0; // the next fuel step ends the game
}

static void ChooseTitleEntry(int nEntry)
{
    switch (nEntry)
    {
    case MENU_NEW_GAME:
        g_enuGameState = GAME_PLAYING;
        g_bMenu = 0;
        g_nStatPos = g_nStatEnd;
        g_enuStatState = STAT_SLIDE_IN;
        ShowMessage({{"WELCOME", MESSAGE_Y_TITLE}});
        break;
    case MENU_HOW_TO_PLAY:
        g_bInstructionsShown = 0;
        ShowScreen(GAME_INSTRUCTIONS);
        g_bMenu = 0;
        break;
    case MENU_CREDITS:
        ShowScreen(GAME_CREDITS);
        g_bMenu = 0;
        break;
    case MENU_QUIT:
        g_enuGameState = GAME_QUIT;
        break;
    }
}

// Applies a menu command and consumes it; other commands pass on.
static void DoMenuCommand()
{
    switch (g_nCurCmd)
    {
    case CMD_UP:
        MoveMenuCursor(-1);
        break;
    case CMD_DOWN:
        MoveMenuCursor(1);
        break;
    case CMD_ENTER:
        if (g_enuGameState == GAME_PLAYING)
            ChooseGameEntry(g_nMenuPos);
        else
            ChooseTitleEntry(g_nMenuPos);
        g_nMenuPos = 0;
        break;
    default:
        return;
    }
    g_nCurCmd = CMD_NONE;
}

static void TurnPage()
{
    g_nCurPage++;
    NoteScreenShown();
    if (g_nCurPage > g_nTotalPages - 1)
    {
        ReturnToTitle();
        g_nCurPage = 0;
    }
}

// Turns the droid to nDir, and starts a move when the cell ahead is free.
static void Steer(int nDir)
{
    g_nDroidDir = nDir;
    if (GetFacedCell(LAYER_TYPE) == CELL_EMPTY)
        g_bMoving = -1;
    else
    {
        g_lpCMaze->SetCell(g_nDroidX, g_nDroidY, LAYER_PARAM, g_nDroidDir);
        g_bMoving = 0;
    }
}

static void ReturnToBase()
{
    ClearCell(g_nDroidX, g_nDroidY);
    g_nDroidX = g_nDroidXOrig;
    g_nDroidY = g_nDroidYOrig;
    g_nDroidDir = g_nDroidDirOrig;
    PlaceDroid();
}

// Uses the item in the selected pocket on the faced cell.
static void UseItem()
{
    Pocket item = GetSelectedItem();
    int nFaced = GetFacedCell(LAYER_TYPE);
    char szNumber[16];
    switch (item.nType)
    {
    case CELL_TELEPORT_KEY:
        if (nFaced == CELL_TELEPORT_PAD)
            Transport(item.nParam);
        break;
    case CELL_FUEL:
        g_nFuel = FUEL_REFILL;
        EmptyPocket();
        break;
    case CELL_CHIP:
        if (nFaced != CELL_COMPUTER)
            break;
        DisableShield(item.nParam);
        ShowMessage({{"FORCEFIELD", MESSAGE_Y_TITLE},
                     {FormatNumber(szNumber, sizeof szNumber, item.nParam), MESSAGE_Y_DETAIL},
                     {"DISABLED", MESSAGE_Y_LAST}});
        EmptyPocket();
        break;
    case CELL_OBJECT:
        if (nFaced != CELL_COMPUTER)
            break;
        if (++g_nObjects == g_nMaxObjects)
            ShowScreen(GAME_WON);
        EmptyPocket();
        break;
    case CELL_REFUEL:
        if (nFaced == CELL_COMPUTER)
            g_nFuel = FUEL_REFILL;
        break;
    case CELL_RETURN:
        ReturnToBase();
        break;
    }
}

static void DoPlayCommand()
{
    g_nAction = ACT_NONE;
    switch (g_nCurCmd)
    {
    case CMD_UP:
        Steer(DIR_UP);
        break;
    case CMD_RIGHT:
        Steer(DIR_RIGHT);
        break;
    case CMD_DOWN:
        Steer(DIR_DOWN);
        break;
    case CMD_LEFT:
        Steer(DIR_LEFT);
        break;
    case CMD_ENTER:
        UseItem();
        break;
    case CMD_SELECT:
        g_nAction = ACT_SELECT;
        break;
    case CMD_SELECT_PREVIOUS:
        g_nAction = ACT_SELECT_PREVIOUS;
        break;
    case CMD_EXAMINE:
        g_nAction = ACT_EXAMINE;
        break;
    case CMD_PICKUP:
        g_nAction = ACT_PICKUP;
        break;
    case CMD_DROP:
        g_nAction = ACT_DROP;
        break;
    default:
        if (g_nCurCmd >= CMD_CHOOSE_POCKET && g_nCurCmd < CMD_CHOOSE_POCKET + POCKET_COUNT)
            g_nAction = ACT_CHOOSE_POCKET + g_nCurCmd - CMD_CHOOSE_POCKET;
        break;
    }
}

int BeginNewGame()
{
    int nResult = NewGame();
    if (nResult == 0)
        ForgetMap();
    return nResult;
}

// Enter on a screen that Enter leaves, pressed once the screen has been seen.
static int LeavesScreen()
{
    return g_nCurCmd == CMD_ENTER && IsFreshPress();
}

int Process()
{
    int nResult = 0;
    if (g_bMenu)
        DoMenuCommand();
    switch (g_enuGameState)
    {
    case GAME_CREDITS:
        if (LeavesScreen())
            ReturnToTitle();
        break;
    case GAME_INSTRUCTIONS:
        if (LeavesScreen())
            TurnPage();
        break;
    case GAME_OVER:
    case GAME_WON:
        if (LeavesScreen())
        {
            ReturnToTitle();
            nResult = BeginNewGame();
        }
        break;
    case GAME_PLAYING:
        if (g_nCurCmd != CMD_NONE)
            DoPlayCommand();
        break;
    }
    g_nCurCmd = CMD_NONE;
    return nResult;
}

int DisableShield(int nShield)
{
    int nWidth, nHeight;
    g_lpCMaze->GetMazeSize(&nWidth, &nHeight);
    for (int nCol = 0; nCol < nWidth; nCol++)
        for (int nRow = 0; nRow < nHeight; nRow++)
            if (g_lpCMaze->GetCell(nCol, nRow, LAYER_TYPE) == CELL_FORCEFIELD &&
                g_lpCMaze->GetCell(nCol, nRow, LAYER_PARAM) == nShield)
                ClearCell(nCol, nRow);
    return 0;
}

// Finds the first pad numbered nPad in row-major order. Returns 1, or 0 when there is none.
static int FindPad(int nPad, int* pCol, int* pRow)
{
    int nWidth, nHeight;
    g_lpCMaze->GetMazeSize(&nWidth, &nHeight);
    for (int nRow = 0; nRow < nHeight; nRow++)
        for (int nCol = 0; nCol < nWidth; nCol++)
            if (g_lpCMaze->GetCell(nCol, nRow, LAYER_TYPE) == CELL_TELEPORT_PAD &&
                g_lpCMaze->GetCell(nCol, nRow, LAYER_PARAM) == nPad)
            {
                *pCol = nCol;
                *pRow = nRow;
                return 1;
            }
    return 0;
}

int Transport(int nPad)
{
    int nPadCol, nPadRow;
    if (!FindPad(nPad, &nPadCol, &nPadRow))
        return 0;
    ClearCell(g_nDroidX, g_nDroidY);
    for (const int* pSide : s_nPadSides)
    {
        int nCol = nPadCol + pSide[0], nRow = nPadRow + pSide[1];
        if (g_lpCMaze->GetCell(nCol, nRow, LAYER_TYPE) == CELL_EMPTY)
        {
            g_nDroidX = nCol;
            g_nDroidY = nRow;
            break;
        }
    }
    PlaceDroid();
    return 0;
}

// Offsets of the world nCurTimer ticks into a move, computed afresh each frame.
static void SlideWorld(int nCurTimer)
{
    g_lpCMaze->SetCell(g_nDroidX, g_nDroidY, LAYER_PARAM, g_nDroidDir);
    g_fDroidXStep =
        (float)(s_nMoveSigns[g_nDroidDir][0] * (nCurTimer * (CELL_STEP_X / MOVE_TICKS)));
    g_fDroidYStep =
        (float)(s_nMoveSigns[g_nDroidDir][1] * (nCurTimer * (CELL_STEP_Y / MOVE_TICKS)));
    g_fShadeStep = (float)(nCurTimer * (SHADE_FULL / MOVE_TICKS));
}

// The droid arrives: the cell left keeps the direction of travel in nParam.
static void FinishMove()
{
    g_fDroidXStep = g_fDroidYStep = g_fShadeStep = 0.0f;
    if (g_nPaces < INT_MAX) // a count that would wrap stops at its largest value
        g_nPaces++;
    g_lpCMaze->SetCell(g_nDroidX, g_nDroidY, LAYER_TYPE, CELL_EMPTY);
    int nDX = 0, nDY = 0;
    SetDirection(nDX, nDY, 1);
    PlaceDroid();
    g_bMoving = 0;
}

static void SlidePanel()
{
    if (g_enuStatState == STAT_SLIDE_IN)
    {
        g_nStatPos -= STAT_SLIDE_STEP;
        if (g_nStatPos <= 0)
        {
            g_nStatPos = 0;
            g_enuStatState = STAT_SHOWN;
        }
    }
    else if (g_enuStatState == STAT_SLIDE_OUT)
    {
        g_nStatPos += STAT_SLIDE_STEP;
        if (g_nStatPos > g_nStatEnd)
        {
            g_nStatPos = g_nStatEnd;
            g_enuStatState = STAT_IDLE;
        }
    }
}

static void PickUp()
{
    if (GetSelectedItem().nType != POCKET_EMPTY)
        return;
    int nType = GetFacedCell(LAYER_TYPE);
    if (!IsPickUpType(nType))
        return;
    // The item leaves the floor only once it is in a pocket.
    if (SetPocket(nType, GetFacedCell(LAYER_PARAM), g_nPocket) == 0)
        SetFacedCell(CELL_EMPTY, 0);
}

// Dropping towards a position outside the grid loses the item.
static void Drop()
{
    Pocket item = GetSelectedItem();
    if (item.nType == POCKET_EMPTY || GetFacedCell(LAYER_TYPE) != CELL_EMPTY)
        return;
    SetFacedCell(item.nType, item.nParam);
    EmptyPocket();
}

// Shows what the faced forcefield or the selected item is, unless a message is up.
static void Examine()
{
    if (g_nExamineTimer != 0)
        return;
    char szNumber[16];
    if (GetFacedCell(LAYER_TYPE) == CELL_FORCEFIELD)
    {
        ShowNamed("FORCEFIELD", FormatNumber(szNumber, sizeof szNumber, GetFacedCell(LAYER_PARAM)));
        return;
    }
    Pocket item = GetSelectedItem();
    for (const ItemText& text : s_ItemTexts)
        if (text.nType == item.nType)
            ShowNamed(text.szName, text.bNumber
                                       ? FormatNumber(szNumber, sizeof szNumber, item.nParam)
                                       : text.szDetail);
}

static void DoPocketAction()
{
    switch (g_nAction)
    {
    case ACT_SELECT:
        if (++g_nPocket > POCKET_LAST)
            g_nPocket = 0;
        break;
    case ACT_SELECT_PREVIOUS:
        if (--g_nPocket < 0)
            g_nPocket = POCKET_LAST;
        break;
    case ACT_PICKUP:
        PickUp();
        break;
    case ACT_DROP:
        Drop();
        break;
    case ACT_EXAMINE:
        Examine();
        break;
    default:
        if (g_nAction >= ACT_CHOOSE_POCKET && g_nAction < ACT_CHOOSE_POCKET + POCKET_COUNT)
            g_nPocket = g_nAction - ACT_CHOOSE_POCKET;
        break;
    }
    g_nAction = ACT_NONE;
}

int Actions()
{
    static int nTimer = 0;     // start of the current move
    static int nCurTimer = 0;  // ticks into the current move
    static int nFuelTimer = 0; // when the last fuel unit was taken

    if (g_bMoving)
    {
        nCurTimer = g_nTimer - nTimer;
        SlideWorld(nCurTimer);
        if (nCurTimer >= MOVE_TICKS)
        {
            FinishMove();
            nTimer = g_nTimer;
        }
    }
    else
        nTimer = g_nTimer;

    if (g_enuGameState == GAME_PLAYING && !g_bMenu && !g_bMap &&
        g_nTimer - nFuelTimer >= FUEL_TICKS)
    {
        if (--g_nFuel <= 0)
        {
            // A pocket action of this frame is dropped: run on the end
            // screen, its message would replace the heading.
            ShowScreen(GAME_OVER);
            g_enuStatState = STAT_SLIDE_OUT;
            g_nAction = ACT_NONE;
            return 0;
        }
        nFuelTimer = g_nTimer;
    }

    SlidePanel();
    DoPocketAction();
    return 0;
}
