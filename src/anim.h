// anim.h -- CAnim, the collection of every animation of the game, and the
// constant list it is built from at start-up.
#ifndef RUVO_ANIM_H
#define RUVO_ANIM_H

#include "sprite.h"

#define ANIM_COUNT 37        // animations in the list
#define ANIM_MOVING_OFFSET 4 // a walking droid's animation lies this far past its standing one

class CAnim
{
  public:
    CAnim();
    ~CAnim();
    // The collection owns its animations: a copy would free them twice.
    CAnim(const CAnim&) = delete;
    CAnim& operator=(const CAnim&) = delete;

    // Appends an animation. Returns -1, or 0 when memory ran out.
    int AddSprite(const int* pFrames, int nFrames, int nSpeed);
    // Deletes every animation. Returns -1, or 0 when there were none.
    int Free();
    // Advances every animation. Returns -1, or 0 when there are none.
    int Advance(int nTime);
    // The current frame of animation nIndex, or -1 for an index outside.
    int GetFrame(int nIndex) const;

  private:
    int m_nSprites;       // animations held
    CSprite** m_pSprites; // exactly m_nSprites owned animations
};

extern const int g_pSpriteList[]; // records: count, frames, speed; -1 ends
extern CAnim* g_pAnim;            // every animation of the game

// Builds g_pAnim from the list, on the boot log.
// Returns 0, ERR_SPRITES or ERR_MEMORY.
int LoadSprites();

#endif
