// anim.cpp -- CAnim, the collection of every animation, the constant list of
// the game's 37 animations, and building the collection on the boot log.
#include "anim.h"

#include "bootlog.h"
#include "common.h"

#include <cstdlib>
#include <new>

#define LIST_END (-1)

// Each record: frame count, the frames (data-file objects), speed in ticks.
// Record k becomes animation k.
// clang-format off
const int g_pSpriteList[] = {
    4, 115, 118, 116, 117, 20,                                   // 0: wall look 0
    1, 157, 0,                                                   // 1..10: wall looks 1..10
    1, 158, 0,
    1, 160, 0,
    1, 161, 0,
    1, 162, 0,
    1, 163, 0,
    1, 164, 0,
    1, 165, 0,
    1, 166, 0,
    1, 167, 0,
    1, 159, 0,                                                   // 11..13: wall looks 11, 13, 14
    1, 159, 0,
    1, 159, 0,
    20, 168, 169, 170, 171, 172, 173, 174, 175, 176, 177,
        178, 179, 180, 181, 182, 183, 184, 185, 186, 187, 2,     // 14: wall look 15
    15, 37, 36, 35, 34, 33, 45, 44, 43, 42, 41, 40, 39, 38,
        32, 31, 2,                                               // 15: wall look 12
    13, 46, 47, 48, 49, 48, 47, 49, 46, 48, 49, 46, 48, 47, 4,   // 16: forcefield
    4, 109, 110, 111, 112, 4,                                    // 17: teleport key
    4, 152, 153, 154, 155, 5,                                    // 18: teleport pad
    18, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 94, 93, 92,
        91, 90, 89, 88, 87, 5,                                   // 19: fuel cell
    4, 0, 2, 1, 2, 30,                                           // 20: computer
    1, 3, 0,                                                     // 21: chip
    11, 97, 98, 101, 102, 103, 104, 105, 106, 107, 108, 99, 5,   // 22: object look 0
    12, 119, 120, 121, 122, 121, 120, 119, 123, 124, 125,
        124, 123, 4,                                             // 23: object look 1
    18, 5, 6, 15, 16, 17, 18, 19, 20, 21, 22, 7, 8, 9, 10,
        11, 12, 13, 14, 2,                                       // 24: object look 2
    1, 128, 0,                                                   // 25: object look 3
    10, 145, 146, 147, 148, 149, 150, 149, 148, 147, 146, 2,     // 26: object look 4
    12, 132, 131, 140, 139, 138, 137, 136, 135, 134, 133,
        130, 129, 6,                                             // 27: refuel item
    4, 141, 142, 143, 144, 4,                                    // 28: return item
    1, 25, 0,                                                    // 29..32: droid standing,
    1, 23, 0,                                                    // facing up, right, down, left
    1, 27, 0,
    1, 29, 0,
    2, 25, 26, 15,                                               // 33..36: droid walking
    2, 23, 24, 15,
    2, 27, 28, 15,
    2, 29, 30, 15,
    LIST_END};
// clang-format on

CAnim* g_pAnim = NULL;

CAnim::CAnim() : m_nSprites(0), m_pSprites(NULL) {}

CAnim::~CAnim()
{
    if (m_pSprites)
        Free();
}

int CAnim::AddSprite(const int* pFrames, int nFrames, int nSpeed)
{
    // The array grows by exactly one: the game adds its 37 animations once.
    CSprite** pGrown = (CSprite**)realloc(m_pSprites, (m_nSprites + 1) * sizeof(CSprite*));
    if (!pGrown)
        return 0;
    m_pSprites = pGrown;
    CSprite* pSprite = new (std::nothrow) CSprite;
    if (!pSprite)
        return 0;
    m_pSprites[m_nSprites++] = pSprite;
    int bResult = pSprite->SetFrameList(pFrames, nFrames);
    pSprite->SetSpeed(nSpeed);
    return bResult;
}

int CAnim::Free()
{
    if (!m_pSprites)
        return 0;
    for (int i = 0; i < m_nSprites; i++)
        delete m_pSprites[i];
    free(m_pSprites);
    m_pSprites = NULL;
    m_nSprites = 0;
    return -1;
}

int CAnim::Advance(int nTime)
{
    if (!m_pSprites)
        return 0;
    for (int i = 0; i < m_nSprites; i++)
        m_pSprites[i]->Advance(nTime);
    return -1;
}

int CAnim::GetFrame(int nIndex) const
{
    if (!m_pSprites || nIndex < 0 || nIndex >= m_nSprites)
        return -1;
    return m_pSprites[nIndex]->GetFrame();
}

int LoadSprites()
{
    delete g_pAnim;
    BootLabel("Loading Sprites:");
    g_pAnim = new (std::nothrow) CAnim;
    if (!g_pAnim)
        return ERR_SPRITES;
    for (int i = 0; g_pSpriteList[i] != LIST_END; i += g_pSpriteList[i] + 2)
    {
        int nFrames = g_pSpriteList[i];
        if (!g_pAnim->AddSprite(&g_pSpriteList[i + 1], nFrames, g_pSpriteList[i + nFrames + 1]))
        {
            BootFailure("Failed: Low Memory", makecol(255, 0, 0));
            g_nTextY += BOOT_LINE_STEP;
            return ERR_MEMORY;
        }
    }
    BootSuccess();
    return 0;
}
