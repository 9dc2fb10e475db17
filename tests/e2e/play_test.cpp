// play_test.cpp -- a whole game with real key presses: a new game from the
// title menu, a walk to the nearest item, picking it up and dropping it,
// saving and loading, abandoning, the game-over screen, and quitting.
#include "harness.h"
#include "slot.h"

#include "state.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>

namespace
{

TEST(Play, NewGameWalkPickUpDropSaveLoadAbandonGameOverAndQuit)
{
    RunDir dir;
    Game game(dir, {"-nosound"});
    ASSERT_TRUE(WaitForKeyPrompt(game, "play-boot"));
    PassIntro();
    PressKey("Escape");
    PressKey("Return"); // "NEW GAME"
    SleepMillis(TURN_MILLIS);

    Slot start;
    ASSERT_TRUE(SaveAndRead(dir, start));
    int nCol = start.block[WORD_DROID_X], nRow = start.block[WORD_DROID_Y];
    ASSERT_EQ(CELL_DROID, start.Type(nCol, nRow));
    EXPECT_EQ(0, start.block[WORD_PACES]);
    for (int i = 0; i < POCKET_COUNT; i++)
        EXPECT_EQ(POCKET_EMPTY, start.block[WORD_POCKET + 2 * i]);

    std::vector<int> walk;
    int nFace;
    ASSERT_TRUE(PlanWalkToItem(start, nCol, nRow, walk, nFace));
    for (int nDir : walk)
    {
        HoldKey(ARROWS[nDir], ARROW_HOLD_MILLIS);
        SleepMillis(MOVE_MILLIS);
        nCol += STEPS[nDir][0];
        nRow += STEPS[nDir][1];
    }
    // Towards the item the way is blocked: the droid only turns to face it.
    HoldKey(ARROWS[nFace], ARROW_HOLD_MILLIS);
    SleepMillis(TURN_MILLIS);
    int nItemCol = nCol + STEPS[nFace][0], nItemRow = nRow + STEPS[nFace][1];
    PressKey("space");
    SleepMillis(TURN_MILLIS);

    Slot carrying;
    ASSERT_TRUE(SaveAndRead(dir, carrying));
    EXPECT_EQ(nCol, carrying.block[WORD_DROID_X]);
    EXPECT_EQ(nRow, carrying.block[WORD_DROID_Y]);
    EXPECT_EQ(nFace, carrying.block[WORD_DIR]);
    EXPECT_EQ((int)walk.size(), carrying.block[WORD_PACES]);
    EXPECT_LT(carrying.block[WORD_FUEL], FUEL_FULL);
    EXPECT_EQ(CELL_DROID, carrying.Type(nCol, nRow));
    EXPECT_EQ(CELL_EMPTY, carrying.Type(nItemCol, nItemRow));
    EXPECT_EQ(start.Type(nItemCol, nItemRow), carrying.block[WORD_POCKET]);
    EXPECT_EQ(start.Param(nItemCol, nItemRow), carrying.block[WORD_POCKET + 1]);

    PressKey("BackSpace");
    SleepMillis(TURN_MILLIS);
    Slot dropped;
    ASSERT_TRUE(SaveAndRead(dir, dropped));
    EXPECT_EQ(start.Type(nItemCol, nItemRow), dropped.Type(nItemCol, nItemRow));
    EXPECT_EQ(start.Param(nItemCol, nItemRow), dropped.Param(nItemCol, nItemRow));
    EXPECT_EQ(POCKET_EMPTY, dropped.block[WORD_POCKET]);

    // The slot holding the carried item comes back, and loading it undoes the drop.
    std::ofstream(dir.Path("savegame"), std::ios::binary | std::ios::trunc)
        .write((const char*)carrying.bytes.data(), carrying.bytes.size());
    ChooseGameEntry(MENU_LOAD);
    Slot loaded;
    ASSERT_TRUE(SaveAndRead(dir, loaded));
    EXPECT_EQ(WithoutFuel(carrying), WithoutFuel(loaded));

    ChooseGameEntry(MENU_ABANDON); // the next fuel step ends the game
    SleepMillis(GAME_OVER_MILLIS);
    PressKey("Return"); // leaves the game-over screen for the title menu
    SleepMillis(TURN_MILLIS);
    QuitFromTitleMenu(game);
}

} // namespace
