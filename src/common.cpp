// common.cpp -- what every module shares: the switches, the data file, the
// game's bitmaps, the texts of the result codes and the game's text.
#include "common.h"

#include <cstdio>

// Holds the state the modules share and turns result codes and strings into output. The switches
// start at -1 for on or 0 for off, and the pointers start null. Both drawing functions read
// g_nTextMode at each call, so a mode set by one caller stays in force for the others.
int g_bSound = -1;
int g_bRotate = -1;
int g_bVsync = -1;
int g_bWindow = 0;
char szLastError[256] = "";
DATAFILE* g_pDataFile = NULL;
BITMAP* g_pBackBuffer = NULL;
BITMAP* g_pCopy = NULL;
MIDI* g_pMusic = NULL;
int g_nTextMode = -1;

// Indexed by ResultCode, so the order must follow the enum: ERR_MEMORY is 10 and finds "Low
// memory".
static const char* const s_szErrors[] = {
    "Unknown error",
    "Initialisation error",
    "An internal Allegro error occured",
    "Failed to load Data file",
    "Failed to load level data",
    "Unable to initialise graphics mode",
    "Unknown error",
    "Error during video rendering",
    "Failed to clear back buffer",
    "Failed to load sprite data",
    "Low memory",
    "Unknown error",
    "Unknown error",
    "Unknown error",
};

const char* ErrorText(int nCode)
{
    // With 14 entries the last valid index is 13; -1 or 14 falls back to entry 0.
    if (nCode < 0 || nCode >= (int)(sizeof s_szErrors / sizeof *s_szErrors))
        return s_szErrors[0];
    return s_szErrors[nCode];
}

void ReportError(int nCode, const char* szReason)
{
    printf("\r\nError: %d - %s : %s\r\n", nCode, ErrorText(nCode), szReason);
    // Empties the stdio buffer at once, so the line survives an abrupt end of the process.
    fflush(stdout);
}

void SetTextMode(int nMode)
{
    g_nTextMode = nMode;
}

void DrawText(BITMAP* pBmp, const char* szText, int nX, int nY, int nColour)
{
    textout_ex(pBmp, font, szText, nX, nY, nColour, g_nTextMode);
}

void DrawTextCentre(BITMAP* pBmp, const char* szText, int nX, int nY, int nColour)
{
    textout_centre_ex(pBmp, font, szText, nX, nY, nColour, g_nTextMode);
}
