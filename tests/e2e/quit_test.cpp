// quit_test.cpp -- leaving the game through the title menu ends the run
// cleanly: exit status 0 and nothing written.
#include "harness.h"

#include <gtest/gtest.h>

namespace
{

TEST(Quit, TheMenusLastEntryEndsTheRunWithStatusZero)
{
    RunDir dir;
    Game game(dir, {"-nosound"});
    ASSERT_TRUE(WaitForKeyPrompt(game, "quit-boot"));
    PassIntro();
    PressKey("Escape");
    QuitFromTitleMenu(game);
}

} // namespace
