// screencheck.h -- test support for the drawing modules: a back buffer over
// the fixture data file, and pixel checks of pictures and text.
#ifndef RUVO_TEST_SCREENCHECK_H
#define RUVO_TEST_SCREENCHECK_H

#include <allegro.h>
#include <gtest/gtest.h>

// Every drawing test starts from a black back buffer over the fixture data,
// the game's animations, the title state with the menu closed, no frozen
// background and no message.
class ScreenTest : public testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;
};

// Makes one picture of the fixture data see-through while it lives, so that
// what it would cover can be read.
class HiddenPicture
{
  public:
    explicit HiddenPicture(int nObject);
    ~HiddenPicture();

  private:
    int m_nObject;
    void* m_pOriginal;
};

// Whether every pixel of szText, written in the built-in font with its left
// end (or, with bCentre, its centre) at x and its top at y, has nColour in
// pBmp, while the spaces inside its letters do not.
testing::AssertionResult HasText(BITMAP* pBmp, const char* szText, int nX, int nY, int nColour,
                                 bool bCentre);
// Whether any pixel of the rectangle, corners included, has nColour.
bool AnyPixel(BITMAP* pBmp, int nX1, int nY1, int nX2, int nY2, int nColour);
// Whether each component of nColour lies within nSlack of half-way between
// nUnder and the fade's dark blue.
bool IsFadedOver(int nColour, int nUnder);
// Whether every glyph of the bouncy line szText, centred on x 320 with its
// top at y, shows its fixture colour at its resting place.
testing::AssertionResult HasSettledLine(BITMAP* pBmp, const char* szText, int nY);

// While it lives, no new bitmap can be created: the colour depth is unset,
// so colours made meanwhile read as 0.
class NoNewBitmaps
{
  public:
    NoNewBitmaps();
    ~NoNewBitmaps();
};

#endif
