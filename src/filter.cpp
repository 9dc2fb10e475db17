// filter.cpp -- placeholder until the animation module lands.
#include "filter.h"
int Convert(int, int)
{
    return -1;
}
