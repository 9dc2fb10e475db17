// bootlog.cpp -- the boot log's steps, each written and shown on the screen
// as start-up reaches it.
#include "bootlog.h"

#include "common.h"
#include "display.h"

int g_bInitialised = 0;
int g_nTextY = 2;

void BootLabel(const char* szLabel)
{
    if (g_bInitialised)
        return;
    DrawText(screen, szLabel, 0, g_nTextY, makecol(255, 255, 255));
    PresentScreen();
}

void BootSuccess()
{
    if (g_bInitialised)
        return;
    DrawText(screen, "Successful", BOOT_RESULT_X, g_nTextY, makecol(0, 255, 0));
    PresentScreen();
    g_nTextY += BOOT_LINE_STEP;
}

void BootFailure(const char* szText, int nColour)
{
    if (g_bInitialised)
        return;
    DrawText(screen, szText, BOOT_RESULT_X, g_nTextY, nColour);
    PresentScreen();
}
