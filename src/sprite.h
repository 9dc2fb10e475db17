// sprite.h -- CSprite, one animation: a frame list of data-file objects
// shown one after another at a fixed speed in retrace ticks.
#ifndef RUVO_SPRITE_H
#define RUVO_SPRITE_H

class CSprite
{
  public:
    CSprite();
    ~CSprite();
    // An animation owns its frame list: a copy would free it twice.
    CSprite(const CSprite&) = delete;
    CSprite& operator=(const CSprite&) = delete;

    // Copies the frame list. Returns -1, or 0 when memory ran out.
    int SetFrameList(const int* pFrames, int nFrames);
    // Sets the speed and restarts the animation at frame 0, not yet stamped.
    void SetSpeed(int nSpeed);
    // Moves on at most one frame when nSpeed ticks have passed since the last change.
    void Advance(int nTime);
    // The data-file object of the current frame.
    int GetFrame() const;

  private:
    int m_nFrames;   // frames in the list
    int* m_pFrames;  // data-file object of each frame
    int m_nCurFrame; // position of the frame shown now
    int m_nSpeed;    // least ticks between two frame changes
    int m_nLastTime; // tick of the last change; 0 not started
};

#endif
