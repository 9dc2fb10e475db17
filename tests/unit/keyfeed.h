// keyfeed.h -- the key buffer of the tests' own: keypressed and readkey fed
// from a queue that a test fills.
#ifndef RUVO_TEST_KEYFEED_H
#define RUVO_TEST_KEYFEED_H

#include <deque>

extern std::deque<int> g_TestKeys; // what readkey gives, oldest first

// While it lives, the library's keypressed and readkey read g_TestKeys.
class KeyFeed
{
  public:
    KeyFeed();
    ~KeyFeed();
};

// A press as the keyboard buffers it: scancode high, character low.
inline int BufferedPress(int nScancode, char ch = 0)
{
    return nScancode << 8 | (unsigned char)ch;
}

#endif
