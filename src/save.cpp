// save.cpp -- placeholder until the save slot lands.
#include "save.h"
int SaveGame()
{
    return 12;
}
int LoadGame()
{
    return 13;
}
