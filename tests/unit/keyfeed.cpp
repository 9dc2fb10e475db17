// keyfeed.cpp -- keypressed and readkey answered from the tests' own queue.
#include "keyfeed.h"

#include <allegro.h>

std::deque<int> g_TestKeys;

static int KeyWaiting()
{
    return !g_TestKeys.empty();
}

static int TakeKey()
{
    int nKey = g_TestKeys.front();
    g_TestKeys.pop_front();
    return nKey;
}

KeyFeed::KeyFeed()
{
    g_TestKeys.clear();
    install_keyboard_hooks(KeyWaiting, TakeKey);
}

KeyFeed::~KeyFeed()
{
    install_keyboard_hooks(NULL, NULL);
    g_TestKeys.clear();
}
