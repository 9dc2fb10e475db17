// pad_win.cpp -- the pad on Windows: the first joystick the system knows,
// and its name, read through the multimedia joystick calls; the library
// itself reads it through DirectInput.
#include "pad.h"

#include <cstdio>
#include <windows.h>
#include <mmsystem.h>

int IsPadPlugged()
{
    JOYINFOEX info;
    info.dwSize = sizeof info;
    info.dwFlags = JOY_RETURNBUTTONS;
    return joyGetPosEx(JOYSTICKID1, &info) == JOYERR_NOERROR;
}

int ReadPadName(char* szName, int nSize)
{
    JOYCAPSA caps;
    if (joyGetDevCapsA(JOYSTICKID1, &caps, sizeof caps) != JOYERR_NOERROR)
        return 0;
    snprintf(szName, nSize, "%s", caps.szPname);
    return (int)caps.wNumButtons;
}
