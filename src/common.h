// common.h -- what every module shares: the result codes and their texts, the
// picture's size, the switches, the data file, the game's bitmaps and text.
#ifndef RUVO_COMMON_H
#define RUVO_COMMON_H

#include <allegro.h>

enum ResultCode
{
    ERR_INIT = 1,
    ERR_ALLEGRO = 2,
    ERR_DATAFILE = 3,
    ERR_LEVEL = 4,
    ERR_GFX = 5,
    ERR_SOUND = 6,
    ERR_RENDER = 7,
    ERR_CLEAR = 8,
    ERR_SPRITES = 9,
    ERR_MEMORY = 10,
    ERR_SAVE = 12,
    ERR_LOAD = 13
};

#define SCREEN_WIDTH 640
#define SCREEN_HEIGHT 480
#define SCREEN_DEPTH 16 // bits per pixel of the game's picture

extern int g_bSound;          // sound and music wanted; cleared by -NOSOUND
extern int g_bRotate;         // bouncy text drawn rotating; cleared by -NOROTATE
extern int g_bVsync;          // Render waits for the retrace; cleared by -NOVSYNC
extern int g_bWindow;         // a window instead of the full screen; set by -WINDOW
extern char szLastError[256]; // the library's last error text
extern DATAFILE* g_pDataFile; // ruvo.dat, loaded whole
extern BITMAP* g_pBackBuffer; // 640x480 frame every drawing function draws into
extern BITMAP* g_pCopy;       // 640x480 frozen background of the menu and screens
extern MIDI* g_pMusic;        // the music, or null
extern int g_nTextMode;       // text background: -1 transparent, else a colour

// The text reported for a result code.
const char* ErrorText(int nCode);
// Prints the one error line of a failed run, with the reason behind it.
void ReportError(int nCode, const char* szReason);
// Sets the background of text drawn from now on (-1 transparent).
void SetTextMode(int nMode);
// Writes text on a bitmap in the built-in font over the current text mode.
void DrawText(BITMAP* pBmp, const char* szText, int nX, int nY, int nColour);
void DrawTextCentre(BITMAP* pBmp, const char* szText, int nX, int nY, int nColour);

#endif
