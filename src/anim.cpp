// anim.cpp -- placeholder until the animation module lands.
#include "anim.h"
CAnim* g_pAnim = nullptr;
CAnim::CAnim() : m_nSprites(0), m_pSprites(nullptr) {}
CAnim::~CAnim() {}
int CAnim::AddSprite(const int*, int, int)
{
    return 0;
}
int CAnim::Free()
{
    return 0;
}
int CAnim::Advance(int)
{
    return 0;
}
int CAnim::GetFrame(int) const
{
    return -1;
}
int LoadSprites()
{
    return 0;
}
