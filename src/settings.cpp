// settings.cpp -- the player's settings: the floor grid, its key, and the file
// that keeps it, two lines of text a player may read.
#include "settings.h"

#include "fileio.h"
#include "game.h"

#include <allegro.h>
#include <cstdio>
#include <cstring>

#define SETTINGS_HEADER "RUVO SETTINGS 1\n"
#define SETTINGS_GRID "GRID %d\n"
#define SETTINGS_MAX_BYTES 64 // more than the file ever holds

int g_bFloorGrid = 0;

static int WriteSettings(FILE* pFile)
{
    return fprintf(pFile, SETTINGS_HEADER SETTINGS_GRID, g_bFloorGrid ? 1 : 0) > 0;
}

int SaveSettings()
{
    return ReplaceFile(SETTINGS_FILE, WriteSettings);
}

void LoadSettings()
{
    g_bFloorGrid = 0;
    FILE* pFile = fopen(SETTINGS_FILE, "rb");
    if (!pFile)
        return;
    char szText[SETTINGS_MAX_BYTES], szOn[SETTINGS_MAX_BYTES];
    size_t nRead = fread(szText, 1, sizeof szText, pFile);
    fclose(pFile);
    // Only the very text the game writes with the grid on turns it on.
    int nOn = snprintf(szOn, sizeof szOn, SETTINGS_HEADER SETTINGS_GRID, 1);
    g_bFloorGrid = nRead == (size_t)nOn && memcmp(szText, szOn, nRead) == 0 ? -1 : 0;
}

int ReadSettingsKey(int nScancode)
{
    if (nScancode != KEY_G || g_enuGameState != GAME_PLAYING || g_bMenu)
        return 0;
    g_bFloorGrid = g_bFloorGrid ? 0 : -1;
    // A setting that cannot be kept still holds for this run.
    SaveSettings();
    return 1;
}
