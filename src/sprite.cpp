// sprite.cpp -- placeholder until the animation module lands.
#include "sprite.h"
CSprite::CSprite() {}
CSprite::~CSprite() {}
int CSprite::SetFrameList(const int*, int)
{
    return 0;
}
void CSprite::SetSpeed(int) {}
void CSprite::Advance(int) {}
int CSprite::GetFrame() const
{
    return -1;
}
