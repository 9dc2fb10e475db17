// pad_linux.cpp -- the pad on Linux: the kernel's joystick interface at the
// place the library opens it, its name and buttons read from the device.
#include "pad.h"

#include <fcntl.h>
#include <linux/joystick.h>
#include <sys/ioctl.h>
#include <unistd.h>

// Where the library looks for its first joystick, in its order.
static const char* const s_szDevices[] = {"/dev/input/js0", "/dev/js0"};

int IsPadPlugged()
{
    for (const char* szDevice : s_szDevices)
        if (access(szDevice, R_OK) == 0)
            return 1;
    return 0;
}

int ReadPadName(char* szName, int nSize)
{
    for (const char* szDevice : s_szDevices)
    {
        int fd = open(szDevice, O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            continue;
        unsigned char nButtons = 0;
        if (ioctl(fd, JSIOCGNAME(nSize), szName) < 0)
            szName[0] = '\0';
        szName[nSize - 1] = '\0';
        if (ioctl(fd, JSIOCGBUTTONS, &nButtons) < 0)
            nButtons = 0;
        close(fd);
        return nButtons;
    }
    return 0;
}
