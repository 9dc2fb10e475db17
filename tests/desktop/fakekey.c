/* fakekey.c -- keys through KWin's own input path, its fake-input protocol,
 * the way a real keyboard's reach the focused window.
 *   fakekey HOLD_MS GAP_MS CODE...      (CODE: evdev key code, e.g. 28 Enter)
 * A CODE taps its key; +CODE presses it and keeps it down, -CODE lets it go,
 * so that "+56 15 -56" is Alt+Tab. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <wayland-client.h>

#include "fake-input-client.h"

#define FAKE_INPUT_VERSION 4 /* the first with keyboard keys */
#define KEY_RELEASED 0
#define KEY_PRESSED 1

static struct org_kde_kwin_fake_input* s_pInput;

static void OnGlobal(void* pData, struct wl_registry* pRegistry, uint32_t nName,
                     const char* szInterface, uint32_t nVersion)
{
    (void)pData;
    if (!strcmp(szInterface, org_kde_kwin_fake_input_interface.name) &&
        nVersion >= FAKE_INPUT_VERSION)
        s_pInput = wl_registry_bind(pRegistry, nName, &org_kde_kwin_fake_input_interface,
                                    FAKE_INPUT_VERSION);
}

static void OnGlobalRemove(void* pData, struct wl_registry* pRegistry, uint32_t nName)
{
    (void)pData;
    (void)pRegistry;
    (void)nName;
}

static const struct wl_registry_listener s_Listener = {OnGlobal, OnGlobalRemove};

static void SleepMillis(int nMillis)
{
    usleep((useconds_t)nMillis * 1000);
}

static void SendKey(struct wl_display* pDisplay, uint32_t nCode, uint32_t nState)
{
    org_kde_kwin_fake_input_keyboard_key(s_pInput, nCode, nState);
    wl_display_roundtrip(pDisplay);
}

int main(int argc, char** argv)
{
    if (argc < 4)
    {
        fprintf(stderr, "usage: fakekey HOLD_MS GAP_MS CODE...  (on a KWin Wayland display)\n");
        return 2;
    }
    struct wl_display* pDisplay = wl_display_connect(NULL);
    if (!pDisplay)
    {
        fprintf(stderr, "fakekey: no Wayland display\n");
        return 1;
    }
    wl_registry_add_listener(wl_display_get_registry(pDisplay), &s_Listener, NULL);
    wl_display_roundtrip(pDisplay);
    if (!s_pInput)
    {
        fprintf(stderr, "fakekey: the compositor offers no fake input\n");
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(s_pInput, "fakekey", "game tests");
    wl_display_roundtrip(pDisplay);
    int nHold = atoi(argv[1]), nGap = atoi(argv[2]);
    for (int i = 3; i < argc; i++)
    {
        const char* szKey = argv[i];
        uint32_t nCode = (uint32_t)atoi(szKey + (*szKey == '+' || *szKey == '-'));
        if (*szKey != '-')
        {
            SendKey(pDisplay, nCode, KEY_PRESSED);
            SleepMillis(nHold);
        }
        if (*szKey != '+')
        {
            SendKey(pDisplay, nCode, KEY_RELEASED);
            SleepMillis(nGap);
        }
    }
    wl_display_disconnect(pDisplay);
    return 0;
}
