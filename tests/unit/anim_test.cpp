// anim_test.cpp -- the timing rule of one animation, the collection's bounds
// and empty cases, and the collection built from the game's list.
#include "anim.h"
#include "headless.h"
#include "shell.h"

#include <gtest/gtest.h>
#include <type_traits>
#include <vector>

namespace
{

// An animation owns its frame list and the collection its animations: a
// copy of either would free them a second time.
static_assert(!std::is_copy_constructible<CSprite>::value &&
                  !std::is_copy_assignable<CSprite>::value,
              "an animation cannot be copied");
static_assert(!std::is_copy_constructible<CAnim>::value && !std::is_copy_assignable<CAnim>::value,
              "the collection cannot be copied");

struct TimingCase
{
    const char* szName;
    std::vector<int> frames;
    int nSpeed;
    std::vector<std::pair<int, int>> steps; // Advance time, frame expected after it
};

const TimingCase s_TimingCases[] = {
    {"first call only stamps, then one frame per speed",
     {10, 11, 12},
     15,
     {{100, 10}, {114, 10}, {115, 11}, {129, 11}, {130, 12}, {145, 10}}},
    {"a long gap advances exactly one frame",
     {10, 11, 12},
     15,
     {{100, 10}, {1000, 11}, {1001, 11}, {1015, 12}}},
    {"next change is timed from the last one",
     {10, 11},
     10,
     {{1, 10}, {25, 11}, {34, 11}, {35, 10}}},
    {"speed 0 changes on every call after the stamp",
     {10, 11, 12},
     0,
     {{5, 10}, {5, 11}, {5, 12}, {5, 10}}},
    {"a first call at time 0 does not start it",
     {10, 11},
     5,
     {{0, 10}, {50, 10}, {54, 10}, {55, 11}}},
    {"one frame never changes", {7}, 0, {{1, 7}, {2, 7}, {500, 7}, {501, 7}}},
};

TEST(SpriteTiming, FollowsTheTimingRule)
{
    for (const TimingCase& tc : s_TimingCases)
    {
        CSprite sprite;
        ASSERT_EQ(-1, sprite.SetFrameList(tc.frames.data(), (int)tc.frames.size()));
        sprite.SetSpeed(tc.nSpeed);
        EXPECT_EQ(tc.frames[0], sprite.GetFrame()) << tc.szName;
        for (const auto& step : tc.steps)
        {
            sprite.Advance(step.first);
            EXPECT_EQ(step.second, sprite.GetFrame()) << tc.szName << " at " << step.first;
        }
    }
}

TEST(SpriteTiming, SetSpeedRestartsAtTheFirstFrameUnstamped)
{
    const int frames[] = {4, 5, 6};
    CSprite sprite;
    sprite.SetFrameList(frames, 3);
    sprite.SetSpeed(0);
    sprite.Advance(10);
    sprite.Advance(11);
    ASSERT_EQ(5, sprite.GetFrame());
    sprite.SetSpeed(0);
    EXPECT_EQ(4, sprite.GetFrame());
    sprite.Advance(12);
    EXPECT_EQ(4, sprite.GetFrame()); // stamping again
    sprite.Advance(12);
    EXPECT_EQ(5, sprite.GetFrame());
}

TEST(SpriteFrames, KeepsAPrivateCopyOfTheList)
{
    int frames[] = {8, 9};
    CSprite sprite;
    sprite.SetFrameList(frames, 2);
    sprite.SetSpeed(0);
    frames[0] = 99;
    frames[1] = 98;
    EXPECT_EQ(8, sprite.GetFrame());
    sprite.Advance(1);
    sprite.Advance(1);
    EXPECT_EQ(9, sprite.GetFrame());
}

TEST(AnimCollection, EmptyCollectionAnswersZeroAndMinusOne)
{
    CAnim anim;
    EXPECT_EQ(0, anim.Free());
    EXPECT_EQ(0, anim.Advance(100));
    EXPECT_EQ(-1, anim.GetFrame(0));
}

TEST(AnimCollection, AppendsAndFrees)
{
    const int first[] = {1, 2};
    const int second[] = {3};
    CAnim anim;
    EXPECT_EQ(-1, anim.AddSprite(first, 2, 0));
    EXPECT_EQ(-1, anim.AddSprite(second, 1, 0));
    EXPECT_EQ(1, anim.GetFrame(0));
    EXPECT_EQ(3, anim.GetFrame(1));
    EXPECT_EQ(-1, anim.GetFrame(2));
    EXPECT_EQ(-1, anim.GetFrame(-1));
    EXPECT_EQ(-1, anim.Advance(7)); // stamps
    EXPECT_EQ(-1, anim.Advance(7));
    EXPECT_EQ(2, anim.GetFrame(0));
    EXPECT_EQ(3, anim.GetFrame(1));
    EXPECT_EQ(-1, anim.Free());
    EXPECT_EQ(-1, anim.GetFrame(0));
    EXPECT_EQ(0, anim.Free());
}

class LoadSpritesTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        g_bInitialised = -1;
        ASSERT_EQ(0, LoadSprites());
    }
    void TearDown() override
    {
        delete g_pAnim;
        g_pAnim = NULL;
    }
};

TEST_F(LoadSpritesTest, EveryAnimationStartsAtTheFirstFrameOfItsRecord)
{
    const int nFirstFrames[ANIM_COUNT] = {
        115, 157, 158, 160, 161, 162, 163, 164, 165, 166, 167, 159, 159, 159, 168, 37, 46, 109, 152,
        86,  0,   3,   97,  119, 5,   128, 145, 132, 141, 25,  23,  27,  29,  25,  23, 27, 29};
    for (int k = 0; k < ANIM_COUNT; k++)
        EXPECT_EQ(nFirstFrames[k], g_pAnim->GetFrame(k)) << "animation " << k;
    EXPECT_EQ(-1, g_pAnim->GetFrame(ANIM_COUNT));
    EXPECT_EQ(-1, g_pAnim->GetFrame(-1));
}

TEST_F(LoadSpritesTest, WalkingDroidRightAlternatesEveryFifteenTicks)
{
    const int nWalkRight = 34;
    const std::pair<int, int> steps[] = {{100, 23}, {114, 23}, {115, 24}, {129, 24}, {130, 23}};
    for (const auto& step : steps)
    {
        g_pAnim->Advance(step.first);
        EXPECT_EQ(step.second, g_pAnim->GetFrame(nWalkRight)) << "at " << step.first;
    }
}

TEST_F(LoadSpritesTest, CyclesThroughEveryFrameOfARecord)
{
    const int nForcefield = 16;
    const int nFrames[] = {46, 47, 48, 49, 48, 47, 49, 46, 48, 49, 46, 48, 47, 46};
    int nTime = 1;
    g_pAnim->Advance(nTime); // stamps
    for (int nFrame : nFrames)
    {
        EXPECT_EQ(nFrame, g_pAnim->GetFrame(nForcefield));
        g_pAnim->Advance(nTime += 4);
    }
}

TEST(LoadSpritesBootLog, WritesItsLineAndMovesDown)
{
    BITMAP* pScreen = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    clear_bitmap(pScreen);
    screen = pScreen;
    g_bInitialised = 0;
    g_nTextY = 50;
    SetTextMode(-1);
    EXPECT_EQ(0, LoadSprites());
    EXPECT_EQ(50 + BOOT_LINE_STEP, g_nTextY);
    int nWhite = 0, nGreen = 0;
    for (int y = 50; y < 58; y++)
        for (int x = 0; x < SCREEN_WIDTH; x++)
        {
            int c = getpixel(pScreen, x, y);
            nWhite += c == makecol(255, 255, 255) && x < BOOT_RESULT_X;
            nGreen += c == makecol(0, 255, 0) && x >= BOOT_RESULT_X;
        }
    EXPECT_GT(nWhite, 0) << "label";
    EXPECT_GT(nGreen, 0) << "Successful";
    screen = NULL;
    g_bInitialised = -1;
    destroy_bitmap(pScreen);
    delete g_pAnim;
    g_pAnim = NULL;
}

} // namespace
