// bouncy.cpp -- placeholder until the bouncy text lands.
#include "bouncy.h"
void ResetBouncyText() {}
int PlaceBouncyText(const char*, int, int, int)
{
    return 0;
}
int PlaceCursors(int)
{
    return 0;
}
int DoBouncyText()
{
    return 0;
}
int DoCursors()
{
    return 0;
}
