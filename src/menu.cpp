// menu.cpp -- the menu's selected entry and the rows its entries stand on.
#include "menu.h"

#define MENU_ROW_ABOVE 10 // a menu entry's row starts this far above its letters
#define MENU_ROW_HEIGHT 85

int g_nMenuPos = 0;

static const int s_nMenuY[MENU_ENTRIES] = {130, 215, 300, 385};

int MenuEntryY(int nEntry)
{
    return s_nMenuY[nEntry];
}

int MenuEntryAt(int nY)
{
    for (int i = 0; i < MENU_ENTRIES; i++)
        if (nY >= s_nMenuY[i] - MENU_ROW_ABOVE &&
            nY < s_nMenuY[i] - MENU_ROW_ABOVE + MENU_ROW_HEIGHT)
            return i;
    return -1;
}
