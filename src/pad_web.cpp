// pad_web.cpp -- the pad in a web browser: the first pad the Gamepad API
// gives with its standard mapping, which the browser's joystick driver
// presents in the order of an Xbox pad, and is named as one.
#include "pad.h"

#include <emscripten.h>

#include <cstdio>

// The driver's buttons: A, B, X, Y, LB, RB, Back, Start, Guide and the clicks
// of the two sticks.
#define STANDARD_PAD_BUTTONS 11

int IsPadPlugged()
{
    return EM_ASM_INT({
        var pads = navigator.getGamepads ? navigator.getGamepads() : [];
        for (var i = 0; i < pads.length; i++)
            if (pads[i] && pads[i].connected && pads[i].mapping == 'standard')
                return 1;
        return 0;
    });
}

int ReadPadName(char* szName, int nSize)
{
    if (!IsPadPlugged())
        return 0;
    snprintf(szName, nSize, "Xbox-style pad (the browser's standard mapping)");
    return STANDARD_PAD_BUTTONS;
}
