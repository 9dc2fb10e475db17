// padseam.cpp -- the wrappers the linker puts in place of the pad's platform
// calls and the library's joystick start for the unit tests: without a
// stand-in pad there is none, as on a machine with no pad.
#include "padseam.h"

#include <allegro.h>
#include <cstdio>

#define STAND_IN_BUTTONS 11 // as the kernel's xpad numbers an Xbox 360 pad's

static bool s_bPlugged = false;

StandInPad::StandInPad()
{
    s_bPlugged = true;
}

StandInPad::~StandInPad()
{
    s_bPlugged = false;
    for (int i = 0; i < STAND_IN_BUTTONS; i++)
        SetButton(i, false);
}

void StandInPad::SetButton(int nButton, bool bDown)
{
    joy[0].button[nButton].b = bDown;
}

extern "C" int __wrap__Z12IsPadPluggedv()
{
    return s_bPlugged;
}

extern "C" int __wrap__Z11ReadPadNamePci(char* szName, int nSize)
{
    if (!s_bPlugged)
        return 0;
    snprintf(szName, nSize, "Microsoft X-Box 360 pad");
    return STAND_IN_BUTTONS;
}

// The library's joystick driver, which has no device here: joy[0] is what
// the test sets.
extern "C" int __wrap_install_joystick(int)
{
    if (!s_bPlugged)
        return -1;
    num_joysticks = 1;
    joy[0].num_buttons = STAND_IN_BUTTONS;
    joy[0].num_sticks = 0;
    return 0;
}
