// panel.cpp -- placeholder until the panel lands.
#include "panel.h"
int CompileStats()
{
    return 0;
}
int Fade(BITMAP*, int, int, int, int)
{
    return 0;
}
int ShowFade()
{
    return 0;
}
