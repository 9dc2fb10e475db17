// c.cpp -- stands beside the circle, and reaches up to the main loop.
#include "b.h"
#include "loop.h"
