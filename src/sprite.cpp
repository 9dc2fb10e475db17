// sprite.cpp -- CSprite: one animation's private frame list and the timing
// rule that moves it on by at most one frame per call.
#include "sprite.h"

#include <cstdlib>
#include <cstring>

CSprite::CSprite() : m_nFrames(0), m_pFrames(NULL), m_nCurFrame(0), m_nSpeed(0), m_nLastTime(0) {}

CSprite::~CSprite()
{
    free(m_pFrames);
}

int CSprite::SetFrameList(const int* pFrames, int nFrames)
{
    free(m_pFrames);
    m_pFrames = (int*)malloc(nFrames * sizeof(int));
    if (!m_pFrames)
        return 0;
    memcpy(m_pFrames, pFrames, nFrames * sizeof(int));
    m_nFrames = nFrames;
    return -1;
}

void CSprite::SetSpeed(int nSpeed)
{
    m_nSpeed = nSpeed;
    m_nLastTime = 0;
    m_nCurFrame = 0;
}

void CSprite::Advance(int nTime)
{
    if (m_nFrames <= 1)
        return;
    if (m_nLastTime == 0)
    {
        m_nLastTime = nTime;
        return;
    }
    // One frame at most, timed from this change: a late call never catches up.
    if (nTime - m_nLastTime < m_nSpeed)
        return;
    if (++m_nCurFrame >= m_nFrames)
        m_nCurFrame = 0;
    m_nLastTime = nTime;
}

int CSprite::GetFrame() const
{
    return m_pFrames[m_nCurFrame];
}
