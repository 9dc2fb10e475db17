// title.cpp -- placeholder until the title and menu land.
#include "title.h"
int g_nMenuPos = 0;
int ShowTitle(BITMAP*)
{
    return 0;
}
int ShowMenu()
{
    return 0;
}
int Intro()
{
    return 0;
}
