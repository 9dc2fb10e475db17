// b_web.cpp -- b in a browser: counts as b, and closes the circle.
#include "b.h"

#include "a.h"
