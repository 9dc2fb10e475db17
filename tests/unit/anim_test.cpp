// anim_test.cpp -- the timing rule of one animation, the collection's bounds
// and empty cases, and the collection built from the game's list.
#include "anim.h"
#include "bootlog.h"
#include "common.h"
#include "headless.h"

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

// The steps of a case run in order on one animation, so each expected frame depends on the calls
// before it.
struct TimingCase
{
    const char* szName;
    std::vector<int> frames;
    int nSpeed;
    std::vector<std::pair<int, int>> steps; // Advance time, frame expected after it
};

// The first call with a non-zero time just stores it. In the first case 114 - 100 = 14 is below
// 15, so nothing changes; 115 and 130 each move on one frame, and 145 wraps to the start. In the
// third case the change at 25 makes the next one due at 35, not at 31. Time 0 does not count as a
// stamp, so in the fifth case 50 is the first and 55 brings the change.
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
        // CSprite reports success as -1, not 0.
        ASSERT_EQ(-1, sprite.SetFrameList(tc.frames.data(), (int)tc.frames.size()));
        sprite.SetSpeed(tc.nSpeed);
        // The first frame must be available before any Advance.
        EXPECT_EQ(tc.frames[0], sprite.GetFrame()) << tc.szName;
        for (const auto& step : tc.steps)
        {
            sprite.Advance(step.first);
            EXPECT_EQ(step.second, sprite.GetFrame()) << tc.szName << " at " << step.first;
        }
    }
}

// SetSpeed does more than store a speed: it goes back to the first frame and forgets the time
// stamp. After the second SetSpeed the first Advance(12) therefore just stamps, and the next one
// changes the frame, although the speed is 0.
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
    // Overwriting the caller's array after the call would show up as 99 or 98 if the animation
    // kept a pointer to it.
    frames[0] = 99;
    frames[1] = 98;
    EXPECT_EQ(8, sprite.GetFrame());
    sprite.Advance(1);
    sprite.Advance(1);
    EXPECT_EQ(9, sprite.GetFrame());
}

// The results mean different things: Free and Advance answer 0 when there is nothing to work on
// and -1 when there is, while -1 from GetFrame means there is no such animation.
TEST(AnimCollection, EmptyCollectionAnswersZeroAndMinusOne)
{
    CAnim anim;
    EXPECT_EQ(0, anim.Free());
    EXPECT_EQ(0, anim.Advance(100));
    EXPECT_EQ(-1, anim.GetFrame(0));
}

// Animations are numbered in the order they are added. At speed 0 the second Advance changes the
// frame even at the same time, but the one-frame animation at index 1 stays at 3. The first Free
// empties the collection, so the second finds nothing and answers 0.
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
        // These tests supply no screen bitmap; the boot log test below clears this flag and sets
        // up a screen to get its line written.
        g_bInitialised = -1;
        // Here 0 is success, unlike the -1 of CSprite and CAnim.
        ASSERT_EQ(0, LoadSprites());
    }
    void TearDown() override
    {
        // LoadSprites leaves a collection in g_pAnim that the test has to delete; setting it to
        // null keeps a dead pointer from reaching the next test.
        delete g_pAnim;
        g_pAnim = NULL;
    }
};

TEST_F(LoadSpritesTest, EveryAnimationStartsAtTheFirstFrameOfItsRecord)
{
    // The position is the animation's number, so the order matters as much as the values. Repeats
    // are expected: 25, 23, 27 and 29 open the still pictures 29 to 32 and again the two-frame
    // animations 33 to 36.
    const int nFirstFrames[ANIM_COUNT] = {
        115, 157, 158, 160, 161, 162, 163, 164, 165, 166, 167, 159, 159, 159, 168, 37, 46, 109, 152,
        86,  0,   3,   97,  119, 5,   128, 145, 132, 141, 25,  23,  27,  29,  25,  23, 27, 29};
    for (int k = 0; k < ANIM_COUNT; k++)
        EXPECT_EQ(nFirstFrames[k], g_pAnim->GetFrame(k)) << "animation " << k;
    EXPECT_EQ(-1, g_pAnim->GetFrame(ANIM_COUNT));
    EXPECT_EQ(-1, g_pAnim->GetFrame(-1));
}

// The expected record of one animation, written out here independently of the game's own list, so
// a change to that list has to be made here as well.
struct AnimRecord
{
    std::vector<int> frames; // data-file objects, in order
    int nSpeed;              // ticks between two frame changes
};

// The game's 37 animations; a still picture's speed is never used.
const AnimRecord s_Records[ANIM_COUNT] = {
    {{115, 118, 116, 117}, 20},
    {{157}, 0},
    {{158}, 0},
    {{160}, 0},
    {{161}, 0},
    {{162}, 0},
    {{163}, 0},
    {{164}, 0},
    {{165}, 0},
    {{166}, 0},
    {{167}, 0},
    {{159}, 0},
    {{159}, 0},
    {{159}, 0},
    {{168, 169, 170, 171, 172, 173, 174, 175, 176, 177,
      178, 179, 180, 181, 182, 183, 184, 185, 186, 187},
     2},
    {{37, 36, 35, 34, 33, 45, 44, 43, 42, 41, 40, 39, 38, 32, 31}, 2},
    {{46, 47, 48, 49, 48, 47, 49, 46, 48, 49, 46, 48, 47}, 4},
    {{109, 110, 111, 112}, 4},
    {{152, 153, 154, 155}, 5},
    {{86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 94, 93, 92, 91, 90, 89, 88, 87}, 5},
    {{0, 2, 1, 2}, 30},
    {{3}, 0},
    {{97, 98, 101, 102, 103, 104, 105, 106, 107, 108, 99}, 5},
    {{119, 120, 121, 122, 121, 120, 119, 123, 124, 125, 124, 123}, 4},
    {{5, 6, 15, 16, 17, 18, 19, 20, 21, 22, 7, 8, 9, 10, 11, 12, 13, 14}, 2},
    {{128}, 0},
    {{145, 146, 147, 148, 149, 150, 149, 148, 147, 146}, 2},
    {{132, 131, 140, 139, 138, 137, 136, 135, 134, 133, 130, 129}, 6},
    {{141, 142, 143, 144}, 4},
    {{25}, 0},
    {{23}, 0},
    {{27}, 0},
    {{29}, 0},
    {{25, 26}, 15},
    {{23, 24}, 15},
    {{27, 28}, 15},
    {{29, 30}, 15},
};

// Advanced on every tick, each animation shows its frames in order, one
// change every nSpeed ticks, round and round.
TEST_F(LoadSpritesTest, EveryAnimationRunsItsFramesAtItsSpeed)
{
    // Not 0, because a first call at time 0 would not count as a stamp.
    const int nStart = 1000;
    // The slowest cycle has 4 frames of 30 ticks, 120 in all, so 240 ticks take every animation
    // round at least twice.
    const int nTicks = 2 * 4 * 30; // twice round the slowest cycle
    std::vector<bool> broken(ANIM_COUNT, false);
    g_pAnim->Advance(nStart); // stamps
    for (int t = 1; t <= nTicks; t++)
    {
        g_pAnim->Advance(nStart + t);
        for (int k = 0; k < ANIM_COUNT; k++)
        {
            const AnimRecord& rec = s_Records[k];
            // The number of changes so far, wrapped to the list: animation 0 has speed 20, so at
            // tick 45 it has changed 45 / 20 = 2 times and shows its third frame, 116. Still
            // pictures have speed 0 and must skip the division.
            int nShown = rec.frames.size() > 1 ? t / rec.nSpeed % rec.frames.size() : 0;
            if (broken[k] || g_pAnim->GetFrame(k) == rec.frames[nShown])
                continue;
            broken[k] = true; // one report per animation
            ADD_FAILURE() << "animation " << k << " at tick " << t << " shows "
                          << g_pAnim->GetFrame(k) << ", not " << rec.frames[nShown];
        }
    }
    EXPECT_EQ(-1, g_pAnim->GetFrame(ANIM_COUNT));
}

TEST_F(LoadSpritesTest, WalkingDroidRightAlternatesEveryFifteenTicks)
{
    // Animation 34 holds frames 23 and 24 at speed 15: 100 stamps, 115 and 130 change.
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
    // The list has 13 frames; the 14th entry, 46 again, checks the wrap to the start. Frames
    // repeat within the cycle, so the position in the list decides what comes next, not the frame
    // number.
    const int nFrames[] = {46, 47, 48, 49, 48, 47, 49, 46, 48, 49, 46, 48, 47, 46};
    int nTime = 1;
    g_pAnim->Advance(nTime); // stamps
    for (int nFrame : nFrames)
    {
        EXPECT_EQ(nFrame, g_pAnim->GetFrame(nForcefield));
        // Steps by exactly the animation's speed of 4, so each pass brings one change.
        g_pAnim->Advance(nTime += 4);
    }
}

TEST(LoadSpritesBootLog, WritesItsLineAndMovesDown)
{
    BITMAP* pScreen = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    clear_bitmap(pScreen);
    // A memory bitmap stands in for Allegro's screen, so the boot line can be read back pixel by
    // pixel.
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
            // The label must be white and left of BOOT_RESULT_X, the result green and at or right
            // of it. Each comparison adds 0 or 1, so the totals count matching pixels.
            int c = getpixel(pScreen, x, y);
            nWhite += c == makecol(255, 255, 255) && x < BOOT_RESULT_X;
            nGreen += c == makecol(0, 255, 0) && x >= BOOT_RESULT_X;
        }
    EXPECT_GT(nWhite, 0) << "label";
    EXPECT_GT(nGreen, 0) << "Successful";
    // The global must stop pointing at the bitmap before it is destroyed, and the flag goes back
    // to the value the other tests run with. No fixture cleans up here, so the collection is
    // deleted by hand as well.
    screen = NULL;
    g_bInitialised = -1;
    destroy_bitmap(pScreen);
    delete g_pAnim;
    g_pAnim = NULL;
}

} // namespace
