// title.cpp -- the title screen, the menu overlay over its frozen background,
// and the intro that brings the title picture onto the screen.
#include "title.h"

#include "bouncy.h"
#include "common.h"
#include "controls.h"
#include "datafile.h"
#include "display.h"
#include "game.h"
#include "menu.h"
#include "panel.h"
#include "playfield.h"

#include <cstdlib>

#define LOGO_Y 30
#define CREDIT_Y 130
#define HINT_Y 445
#define SLIDE_STEP 20     // pixels the rows advance per slide step
#define ZOOM_STEP 5.0f    // half-width gained per zoom step
#define ZOOM_ASPECT 0.75f // half-height gained per pixel of half-width
#define INTRO_CHANCES 100 // range of each of the two draws choosing the intro

const char* const g_szCredit = "Designed and written by the Ruvo team";

static const char* const s_szTitleMenu[MENU_ENTRIES] = {"NEW GAME", "HOW TO PLAY", "CREDITS",
                                                        "QUIT"};
static const char* const s_szGameMenu[MENU_ENTRIES] = {"CONTINUE", "SAVE GAME", "LOAD GAME",
                                                       "ABANDON"};

void DrawLogo(BITMAP* pTarget)
{
    RLE_SPRITE* pLogo = (RLE_SPRITE*)g_pDataFile[DAT_LOGO].dat;
    draw_rle_sprite(pTarget, pLogo, SCREEN_WIDTH / 2 - pLogo->w / 2, LOGO_Y);
}

int ShowTitle(BITMAP* pTarget)
{
    if (!pTarget)
        pTarget = g_pBackBuffer;
    draw_rle_sprite(pTarget, (RLE_SPRITE*)g_pDataFile[DAT_TITLE].dat, 0, 0);
    if (g_enuGameState != GAME_INSTRUCTIONS)
        DrawLogo(pTarget);
    if (!g_bMenu && g_enuGameState == GAME_TITLE)
    {
        int nYellow = makecol(255, 255, 0);
        SetTextMode(-1);
        DrawTextCentre(pTarget, g_szCredit, SCREEN_WIDTH / 2, CREDIT_Y, nYellow);
        DrawTextCentre(pTarget, ShownKeys("Press <ESC> for menu"), SCREEN_WIDTH / 2, HINT_Y,
                       nYellow);
        SetTextMode(0);
    }
    return 0;
}

int FreezeBackground()
{
    if (!g_pCopy)
        g_pCopy = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    if (!g_pCopy)
        return ERR_MEMORY;
    blit(g_pBackBuffer, g_pCopy, 0, 0, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    return 0;
}

void ShowFrozenBackground(void (*pfnDraw)())
{
    if (g_pCopy)
        blit(g_pCopy, g_pBackBuffer, 0, 0, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    else
        pfnDraw();
}

// The faded title or the faded game in progress, under the logo.
static void DrawMenuBackground()
{
    switch (g_enuGameState)
    {
    case GAME_TITLE:
    case GAME_CREDITS:
    case GAME_INSTRUCTIONS:
        ShowTitle(NULL);
        ShowFade();
        break;
    case GAME_PLAYING:
        Compile();
        CompileStats();
        ShowFade();
        break;
    }
    DrawLogo(g_pBackBuffer);
}

static void PlaceMenu()
{
    const char* const* szEntries = g_enuGameState == GAME_PLAYING ? s_szGameMenu : s_szTitleMenu;
    ResetBouncyText();
    for (int i = 0; i < MENU_ENTRIES; i++)
        PlaceBouncyText(szEntries[i], SCREEN_WIDTH / 2, MenuEntryY(i), ALIGN_CENTRE);
    PlaceCursors(g_nMenuPos);
}

int ShowMenu()
{
    if (!g_bMenuShown)
    {
        DrawMenuBackground();
        FreezeBackground();
        PlaceMenu();
        g_bMenuShown = -1;
    }
    else
        ShowFrozenBackground(DrawMenuBackground);
    DoBouncyText();
    DoCursors();
    return 0;
}

// Even rows come in from the left, odd rows from the right.
static void PlaySlide(BITMAP* pPicture)
{
    for (int nOffset = 0; nOffset < SCREEN_WIDTH; nOffset += SLIDE_STEP)
    {
        for (int y = 0; y < SCREEN_HEIGHT; y += 2)
        {
            blit(pPicture, screen, 0, y, nOffset - SCREEN_WIDTH, y, SCREEN_WIDTH, 1);
            blit(pPicture, screen, 0, y + 1, SCREEN_WIDTH - nOffset, y + 1, SCREEN_WIDTH, 1);
        }
        vsync();
        PresentScreen();
    }
}

// The picture grows out of the centre, stopping one step short of full size.
static void PlayZoom(BITMAP* pPicture)
{
    float fHalfH = 0;
    for (float fHalfW = 0; fHalfW < SCREEN_WIDTH / 2; fHalfW += ZOOM_STEP)
    {
        stretch_blit(pPicture, screen, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT,
                     (int)(SCREEN_WIDTH / 2 - fHalfW), (int)(SCREEN_HEIGHT / 2 - fHalfH),
                     (int)(2 * fHalfW), (int)(2 * fHalfH));
        fHalfH += ZOOM_STEP * ZOOM_ASPECT;
        vsync();
        PresentScreen();
    }
}

int Intro()
{
    BITMAP* pPicture = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    if (!pPicture)
        return ERR_MEMORY;
    ShowTitle(pPicture);
    // Two draws, in this order: the zoom takes the ties.
    int nSlide = rand() % INTRO_CHANCES + 1;
    int nZoom = rand() % INTRO_CHANCES + 1;
    if (nSlide < nZoom)
        PlaySlide(pPicture);
    else
        PlayZoom(pPicture);
    destroy_bitmap(pPicture);
    return 0;
}
