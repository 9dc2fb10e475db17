// a.cpp -- includes b, whose platform file includes a back.
#include "a.h"

#include "b.h"
