// save_web.cpp -- what the page asks of the save slot in a web browser:
// whether a file the player chose may take the slot's place.
#include "save.h"

#include <emscripten.h>

// The page asks before a file the player chose takes the place of the slot:
// 1 when LOAD GAME would take szFile, else 0.
extern "C" EMSCRIPTEN_KEEPALIVE int RuvoCheckSlot(const char* szFile)
{
    return IsLoadableSlot(szFile);
}
