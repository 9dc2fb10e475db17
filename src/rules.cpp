// rules.cpp -- placeholder until the rules land.
#include "rules.h"
#include "loop.h"
int Process()
{
    g_nCurCmd = CMD_NONE;
    return 0;
}
int DisableShield(int)
{
    return 0;
}
int Transport(int)
{
    return 0;
}
int Actions()
{
    return 0;
}
