// playfield.cpp -- placeholder until the playfield lands.
#include "playfield.h"
int Compile()
{
    return 0;
}
