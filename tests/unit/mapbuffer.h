// mapbuffer.h -- the open map drawn headless: a back buffer of the screen's
// size that the map tests draw a frame of play with the map open into.
#ifndef RUVO_TEST_MAPBUFFER_H
#define RUVO_TEST_MAPBUFFER_H

#include "common.h"
#include "mapview.h"

#include <allegro.h>

class MapBuffer
{
  public:
    MapBuffer()
    {
        m_pBuffer = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
        g_pBackBuffer = m_pBuffer;
    }
    ~MapBuffer()
    {
        g_pBackBuffer = NULL;
        destroy_bitmap(m_pBuffer);
        g_bMap = 0;
    }
    MapBuffer(const MapBuffer&) = delete;
    MapBuffer& operator=(const MapBuffer&) = delete;
    // A frame of play with the map open, over a red no tile is drawn in.
    BITMAP* DrawMap()
    {
        g_bMap = 1;
        clear_to_color(m_pBuffer, makecol(255, 0, 0));
        ShowMap();
        return m_pBuffer;
    }
    BITMAP* Bitmap() const
    {
        return m_pBuffer;
    }

  private:
    BITMAP* m_pBuffer;
};

#endif
