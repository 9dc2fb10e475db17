// settings.cpp -- the player's settings: the floor grid, its key, the music's
// wish, and the file that keeps them, a few lines of text a player may read.
#include "settings.h"

#include "fileio.h"
#include "game.h"

#include <allegro.h>
#include <cstdio>
#include <cstring>

#define SETTINGS_HEADER "RUVO SETTINGS 1\n"
#define SETTINGS_GRID "GRID %d\n"
#define SETTINGS_MUSIC_OFF                                                                         \
    "MUSIC 0\n"               // only when the music is off: the file of
                              // a player who never turned it off
                              // stays as it always was
#define SETTINGS_MAX_BYTES 64 // more than the file ever holds

int g_bFloorGrid = 0;
int g_bMusicOn = -1;

// The file's text for these settings into szText. Returns its length.
static int FormatSettings(char* szText, size_t nSize, int bGrid, int bMusicOn)
{
    return snprintf(szText, nSize, SETTINGS_HEADER SETTINGS_GRID "%s", bGrid ? 1 : 0,
                    bMusicOn ? "" : SETTINGS_MUSIC_OFF);
}

static int WriteSettings(FILE* pFile)
{
    char szText[SETTINGS_MAX_BYTES];
    FormatSettings(szText, sizeof szText, g_bFloorGrid, g_bMusicOn);
    return fputs(szText, pFile) >= 0;
}

int SaveSettings()
{
    return ReplaceFile(SETTINGS_FILE, WriteSettings);
}

void LoadSettings()
{
    g_bFloorGrid = 0;
    g_bMusicOn = -1;
    FILE* pFile = fopen(SETTINGS_FILE, "rb");
    if (!pFile)
        return;
    char szText[SETTINGS_MAX_BYTES], szKnown[SETTINGS_MAX_BYTES];
    size_t nRead = fread(szText, 1, sizeof szText, pFile);
    fclose(pFile);
    // Only the very text the game writes for some settings gives them.
    for (int bGrid = 0; bGrid <= 1; bGrid++)
        for (int bMusicOn = 0; bMusicOn <= 1; bMusicOn++)
        {
            int nKnown = FormatSettings(szKnown, sizeof szKnown, bGrid, bMusicOn);
            if (nRead == (size_t)nKnown && memcmp(szText, szKnown, nRead) == 0)
            {
                g_bFloorGrid = -bGrid;
                g_bMusicOn = -bMusicOn;
            }
        }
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
