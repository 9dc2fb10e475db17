// padseam.h -- the unit tests link the game with the pad's look for a
// plugged pad, its name and the library's joystick start wrapped, so that a
// test can plug in a stand-in Xbox pad and press its buttons in joy[0].
#ifndef RUVO_TEST_PADSEAM_H
#define RUVO_TEST_PADSEAM_H

// While it lives, a pad named as an Xbox 360 pad stands plugged in, its
// buttons read from joy[0]; the game takes it up at its next look.
class StandInPad
{
  public:
    StandInPad();
    ~StandInPad(); // pulls it out again, and the game notices at its next look
    void SetButton(int nButton, bool bDown);
};

#endif
