// pad_test.cpp -- the pad's layouts by name and button count, the left
// stick's direction and dead zone, the keys its buttons stand for, and the
// words the screens use for them.
#include "controls.h"
#include "pad.h"

#include <allegro.h>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace
{

// Short enough to keep the button tables below in columns; it marks a role or arrow that has no
// button on the pad.
const int N = PAD_NO_BUTTON;

// One pad as the system reports it and the layout ChoosePadLayout must make of it. The name and
// the button count are the only inputs, so each row can be checked without a pad plugged in.
struct LayoutCase
{
    const char* szName;
    const char* szPad; // the name the system reports
    int nButtons;
    int nFamily;
    // Indexed by role, holding the pad's button numbers from 0. The order must stay that of the
    // PAD_ constants, as the test compares the two arrays index by index.
    int nButton[PAD_ROLES]; // A B X Y LB RB Back Start, the grid, the music
};

// googletest finds this overload through the namespace of LayoutCase, so it has to stay beside the
// type. Without it a failing case would be shown as raw bytes instead of its name.
void PrintTo(const LayoutCase& c, std::ostream* pOut)
{
    *pOut << c.szName;
}

// The rows sit on both sides of the limits. A generic pad has Start on its last button from five
// to eight buttons (4, 5, 6, 7), but on 9 with ten or twelve; Back appears from eight. The Deck's
// layout uses buttons up to 19, its d-pad included, so 20 buttons are enough and 19 fall back to
// the generic layout. PlayStation pads have X and Y on 3 and 2, the reverse of the Xbox order.
const LayoutCase s_Layouts[] = {
    {"xpad", "Microsoft X-Box 360 pad", 11, PAD_XBOX, {0, 1, 2, 3, 4, 5, 6, 7, 10, 9}},
    {"Steam's virtual pad",
     "Microsoft X-Box 360 pad 0",
     11,
     PAD_XBOX,
     {0, 1, 2, 3, 4, 5, 6, 7, 10, 9}},
    {"Xbox One pad", "Microsoft X-Box One pad", 11, PAD_XBOX, {0, 1, 2, 3, 4, 5, 6, 7, 10, 9}},
    {"hid-playstation",
     "Sony Interactive Entertainment Wireless Controller",
     13,
     PAD_PLAYSTATION,
     {0, 1, 3, 2, 4, 5, 8, 9, 12, 11}},
    {"DualSense",
     "DualSense Wireless Controller",
     13,
     PAD_PLAYSTATION,
     {0, 1, 3, 2, 4, 5, 8, 9, 12, 11}},
    {"hid-sony, any case",
     "SONY PLAYSTATION(R)3 Controller",
     17,
     PAD_PLAYSTATION,
     {0, 1, 3, 2, 4, 5, 8, 9, 12, 11}},
    // A known name with too few buttons for its family's layout.
    {"Sony with four buttons",
     "Sony Wireless Controller",
     4,
     PAD_GENERIC,
     {0, 1, 2, 3, N, N, N, N, N, N}},
    {"Xbox with six buttons", "Xbox pad", 6, PAD_GENERIC, {0, 1, 2, 3, 4, N, N, 5, N, N}},
    // Anything else: the first four buttons, shoulders, and a sensible Start.
    {"generic, twelve", "USB Gamepad", 12, PAD_GENERIC, {0, 1, 2, 3, 4, 5, 8, 9, N, N}},
    {"generic, ten", "", 10, PAD_GENERIC, {0, 1, 2, 3, 4, 5, 8, 9, N, N}},
    {"generic, eight", "Gamepad", 8, PAD_GENERIC, {0, 1, 2, 3, 4, 5, 6, 7, N, N}},
    {"generic, seven", "Gamepad", 7, PAD_GENERIC, {0, 1, 2, 3, 4, 5, N, 6, N, N}},
    {"generic, five", "Gamepad", 5, PAD_GENERIC, {0, 1, 2, 3, N, N, N, 4, N, N}},
    {"generic, four", "Gamepad", 4, PAD_GENERIC, {0, 1, 2, 3, N, N, N, N, N, N}},
    {"generic, two", "Joystick", 2, PAD_GENERIC, {0, 1, N, N, N, N, N, N, N, N}},
    // The Deck's own controls without Steam, its d-pad four buttons.
    {"the Deck's controls", "Steam Deck", 24, PAD_STEAM_DECK, {3, 4, 5, 6, 7, 8, 11, 12, 15, 14}},
    {"the Deck's controls, fewer buttons",
     "Steam Deck",
     20,
     PAD_STEAM_DECK,
     {3, 4, 5, 6, 7, 8, 11, 12, 15, 14}},
    {"Deck-named, too few buttons for its d-pad",
     "Steam Deck",
     19,
     PAD_GENERIC,
     {0, 1, 2, 3, 4, 5, 8, 9, N, N}},
    {"the Deck's motion sensors",
     "Steam Deck Motion Sensors",
     0,
     PAD_GENERIC,
     {N, N, N, N, N, N, N, N, N, N}},
};

class LayoutTest : public testing::TestWithParam<LayoutCase>
{
};

TEST_P(LayoutTest, PlacesEveryRoleOnItsButton)
{
    const LayoutCase& c = GetParam();
    PadLayout layout = ChoosePadLayout(c.szPad, c.nButtons);
    EXPECT_EQ(c.nFamily, layout.nFamily);
    // EXPECT rather than ASSERT, so one run lists every role that is misplaced and not just the
    // first.
    for (int r = 0; r < PAD_ROLES; r++)
        EXPECT_EQ(c.nButton[r], layout.nButton[r]) << "role " << r;
}

// The cases run under their index, as no name generator is given. The szName texts could not serve
// as one unchanged: they hold spaces and commas, which googletest does not accept in test names.
INSTANTIATE_TEST_SUITE_P(Pads, LayoutTest, testing::ValuesIn(s_Layouts));

// The d-pad: four buttons (up, down, left, right) on the Deck's controls,
// the hat axes (no buttons) on the others.
struct DpadCase
{
    const char* szName;
    const char* szPad; // the name the system reports
    int nButtons;
    // In the order up, down, left, right; four times N means that the d-pad is read from the hat
    // axes.
    int nDpadButton[PAD_ARROWS];
};

void PrintTo(const DpadCase& c, std::ostream* pOut)
{
    *pOut << c.szName;
}

// The name and the count must both fit: a generic pad with 24 buttons gets no d-pad buttons, and
// neither does a Deck-named one with 19, since the last of the four would be button 19, the
// twentieth.
const DpadCase s_Dpads[] = {
    {"the Deck's controls", "Steam Deck", 24, {16, 17, 18, 19}},
    {"Deck-named, too few buttons for its d-pad", "Steam Deck", 19, {N, N, N, N}},
    {"the Deck under Steam", "Microsoft X-Box 360 pad 0", 11, {N, N, N, N}},
    {"xpad", "Microsoft X-Box 360 pad", 11, {N, N, N, N}},
    {"hid-playstation", "Sony Interactive Entertainment Wireless Controller", 13, {N, N, N, N}},
    {"generic with many buttons", "USB Gamepad", 24, {N, N, N, N}},
};

class DpadTest : public testing::TestWithParam<DpadCase>
{
};

// Only the button numbers are compared. The axes themselves are not read here; a pad that uses
// them shows up as four arrows without a button.
TEST_P(DpadTest, ReadsTheDpadFromItsButtonsOrItsAxes)
{
    const DpadCase& c = GetParam();
    PadLayout layout = ChoosePadLayout(c.szPad, c.nButtons);
    for (int i = 0; i < PAD_ARROWS; i++)
        EXPECT_EQ(c.nDpadButton[i], layout.nDpadButton[i]) << "arrow " << i;
}

INSTANTIATE_TEST_SUITE_P(Pads, DpadTest, testing::ValuesIn(s_Dpads));

// Back and Start in the words the pad wears, by the name it gives.
struct WordsCase
{
    const char* szName;
    const char* szPad; // the name the system reports
    int nButtons;
    const char* szBack;
    const char* szStart;
};

void PrintTo(const WordsCase& c, std::ostream* pOut)
{
    *pOut << c.szName;
}

// Many names contain one another, so the narrower match has to win: "DualSense Wireless
// Controller" says CREATE although it ends like the plain "Wireless Controller", which says SHARE.
// A 360 pad's name followed by a space and nothing but digits is Steam's virtual pad; "0x", "v2"
// or a bare space after it is not. A generic pad counts from 1, so Back on button 8 reads BTN 9.
// The adaptor's name is split after \xAE because the 4 would otherwise be taken as another digit
// of that hex escape.
const WordsCase s_Words[] = {
    // The 360 pad and its kin keep Back and Start.
    {"xpad's 360 pad", "Microsoft X-Box 360 pad", 11, "BACK", "START"},
    {"xpad's second 360 pad", "Microsoft X-Box 360 pad v2", 11, "BACK", "START"},
    {"a 360 pad by another maker", "Mad Catz Xbox 360 Controller", 11, "BACK", "START"},
    {"360 pads by wireless receiver", "Xbox 360 Wireless Receiver", 15, "BACK", "START"},
    {"a name going on past the 360 pad's", "Microsoft X-Box 360 pad 0x", 11, "BACK", "START"},
    {"the 360 pad's name with a space", "Microsoft X-Box 360 pad ", 11, "BACK", "START"},
    // Steam's virtual pad, the Deck's controls under Steam, numbered.
    {"Steam's virtual pad", "Microsoft X-Box 360 pad 0", 11, "VIEW", "MENU"},
    {"Steam's eleventh virtual pad", "Microsoft X-Box 360 pad 10", 11, "VIEW", "MENU"},
    {"Steam's virtual pad by its own name", "Steam Virtual Gamepad", 11, "VIEW", "MENU"},
    // Xbox One and Series pads.
    {"Xbox One", "Microsoft X-Box One pad", 11, "VIEW", "MENU"},
    {"Xbox One S", "Microsoft X-Box One S pad", 11, "VIEW", "MENU"},
    {"Xbox One Elite 2", "Microsoft X-Box One Elite 2 pad", 15, "VIEW", "MENU"},
    {"Xbox Series", "Microsoft Xbox Series S|X Controller", 12, "VIEW", "MENU"},
    {"a One pad by another maker", "PDP Xbox One Controller", 11, "VIEW", "MENU"},
    {"a Series pad by another maker", "PowerA Enhanced Wired Controller for Xbox Series X|S", 11,
     "VIEW", "MENU"},
    {"One S or Series over Bluetooth", "Xbox Wireless Controller", 11, "VIEW", "MENU"},
    // PlayStation pads by model.
    {"DualShock 4", "Sony Interactive Entertainment Wireless Controller", 13, "SHARE", "OPTIONS"},
    {"first DualShock 4", "Sony Computer Entertainment Wireless Controller", 13, "SHARE",
     "OPTIONS"},
    {"DualShock 4 over Bluetooth", "Wireless Controller", 13, "SHARE", "OPTIONS"},
    {"DualSense", "Sony Interactive Entertainment DualSense Wireless Controller", 13, "CREATE",
     "OPTIONS"},
    {"DualSense over Bluetooth", "DualSense Wireless Controller", 13, "CREATE", "OPTIONS"},
    {"DualSense Edge", "Sony Interactive Entertainment DualSense Edge Wireless Controller", 13,
     "CREATE", "OPTIONS"},
    {"DualSense Edge over Bluetooth", "DualSense Edge Wireless Controller", 13, "CREATE",
     "OPTIONS"},
    {"DualShock 4 through Sony's USB adaptor",
     "Sony Interactive Entertainment DUALSHOCK\xC2\xAE"
     "4 USB Wireless Adaptor",
     13, "SHARE", "OPTIONS"},
    {"PlayStation 3 pad", "Sony PLAYSTATION(R)3 Controller", 17, "SELECT", "START"},
    {"PlayStation 3 pad over Bluetooth", "PLAYSTATION(R)3 Controller", 17, "SELECT", "START"},
    // The Deck's own controls, without Steam.
    {"the Deck's controls", "Steam Deck", 24, "VIEW", "MENU"},
    // Any other pad: its buttons' numbers.
    {"generic", "USB Gamepad", 12, "BTN 9", "BTN 10"},
};

class WordsTest : public testing::TestWithParam<WordsCase>
{
};

TEST_P(WordsTest, NamesBackAndStartAsThePadMarksThem)
{
    const WordsCase& c = GetParam();
    PadLayout layout = ChoosePadLayout(c.szPad, c.nButtons);
    // STREQ compares the characters; EXPECT_EQ on two char pointers would compare addresses.
    EXPECT_STREQ(c.szBack, layout.szWord[PAD_BACK]);
    EXPECT_STREQ(c.szStart, layout.szWord[PAD_START]);
}

INSTANTIATE_TEST_SUITE_P(Pads, WordsTest, testing::ValuesIn(s_Words));

// One PlayStation pad or another under the names the kernel gives it: its own
// name over Bluetooth, the maker's before it over USB, through hid-playstation
// or, on older kernels, hid-sony; both number the buttons alike.
const struct
{
    // Used only in the trace of a failure; the layout is chosen from szPad and nButtons.
    const char* szHow;
    const char* szPad;
    int nButtons;
} s_PlayStationNames[] = {
    {"DualSense, USB", "Sony Interactive Entertainment DualSense Wireless Controller", 13},
    {"DualSense, Bluetooth", "DualSense Wireless Controller", 13},
    {"DualSense Edge, USB", "Sony Interactive Entertainment DualSense Edge Wireless Controller",
     13},
    {"DualSense Edge, Bluetooth", "DualSense Edge Wireless Controller", 13},
    {"DualShock 4, USB", "Sony Interactive Entertainment Wireless Controller", 13},
    {"first DualShock 4, USB", "Sony Computer Entertainment Wireless Controller", 13},
    {"DualShock 4, Bluetooth", "Wireless Controller", 13},
    {"DualShock 4 through Sony's USB adaptor",
     "Sony Interactive Entertainment DUALSHOCK\xC2\xAE"
     "4 USB Wireless Adaptor",
     13},
    {"DualShock 3, USB", "Sony PLAYSTATION(R)3 Controller", 17},
    {"DualShock 3, Bluetooth", "PLAYSTATION(R)3 Controller", 17},
};

TEST(PlayStationNames, GetThePlayStationLayoutAndWords)
{
    // By role: Square, as X, is button 3 and Triangle, as Y, is button 2. The same numbers must
    // hold for the 13-button and the 17-button pads.
    const int nButtons[PAD_ROLES] = {0, 1, 3, 2, 4, 5, 8, 9, 12, 11};
    // Back and Start are named by model, in the words table above.
    const char* const szWords[PAD_BACK] = {"CROSS", "CIRCLE", "SQUARE", "TRIANGLE", "L1", "R1"};
    for (const auto& name : s_PlayStationNames)
    {
        // All the names run inside one test, so without the trace a failure would give the role
        // but not the pad. It lasts until the end of the loop body.
        SCOPED_TRACE(testing::Message() << name.szHow << ": " << name.szPad);
        PadLayout layout = ChoosePadLayout(name.szPad, name.nButtons);
        EXPECT_EQ(PAD_PLAYSTATION, layout.nFamily);
        for (int r = 0; r < PAD_ROLES; r++)
        {
            EXPECT_EQ(nButtons[r], layout.nButton[r]) << "role " << r;
            // szWords has an entry only for the roles before PAD_BACK. This bound keeps the index
            // inside it while the outer loop goes on to check the buttons of the remaining roles.
            if (r < PAD_BACK)
            {
                EXPECT_STREQ(szWords[r], layout.szWord[r]) << "role " << r;
            }
        }
    }
}

struct StickCase
{
    const char* szName;
    // From -128 to 127 in this table, with 0 as the centre.
    int nX, nY; // the library's positions, up negative
    // The arrow key the droid is steered with, or 0 when the stick counts as released.
    int nKey;
};

void PrintTo(const StickCase& c, std::ostream* pOut)
{
    *pOut << c.szName;
}

// A fifth of 128 is about 25, and the diagonal rests of 18 and 18 are as far out, since the root
// of 18 * 18 + 18 * 18 is about 25.5. The dead zone must cover those and end before 50; the rows
// leave its exact edge open. Beyond it the signs pick the arrow, not the larger axis: (20, -120)
// and (90, -90) are both KEY_UP. Straight up and straight down go with the right-hand side, giving
// KEY_UP and KEY_RIGHT.
const StickCase s_Sticks[] = {
    {"centred", 0, 0, 0},
    // A worn stick rests up to a fifth of its travel off centre.
    {"resting 20% right", 25, 0, 0},
    {"resting 20% up", 0, -25, 0},
    {"resting 20% down-left", -18, 18, 0},
    {"resting 20% up-right", 18, -18, 0},
    {"just past the dead zone", 0, -50, KEY_UP},
    // The droid goes the screen direction pushed: Up is up-right on screen.
    {"up-right", 90, -90, KEY_UP},
    {"down-right", 90, 90, KEY_RIGHT},
    {"down-left", -90, 90, KEY_DOWN},
    {"up-left", -90, -90, KEY_LEFT},
    {"up-right, mostly up", 20, -120, KEY_UP},
    {"down-left, mostly left", -120, 20, KEY_DOWN},
    {"full left", -128, -1, KEY_LEFT},
    {"full down", 0, 127, KEY_RIGHT},
};

class StickTest : public testing::TestWithParam<StickCase>
{
};

TEST_P(StickTest, HoldsTheArrowOfTheScreenDirection)
{
    const StickCase& c = GetParam();
    // StickArrow is given nothing but the position, so the rows need no order and no setup between
    // them.
    EXPECT_EQ(c.nKey, StickArrow(c.nX, c.nY));
}

INSTANTIATE_TEST_SUITE_P(Sticks, StickTest, testing::ValuesIn(s_Sticks));

// Of the buttons tried both in play and in a menu, only B changes its key, from KEY_SPACE to
// KEY_ESC. Enter, Escape and the music key stay the same in both, so those buttons work alike on
// every screen.
TEST(PadButtonKey, StandsForTheKeysOfThePlayersTable)
{
    const struct
    {
        int nRole;
        // 0 in play, -1 in a menu.
        int bMenu;
        int nKey;
    } cases[] = {{PAD_A, 0, KEY_ENTER},
                 {PAD_A, -1, KEY_ENTER},
                 {PAD_B, 0, KEY_SPACE},
                 {PAD_B, -1, KEY_ESC},
                 {PAD_X, 0, KEY_BACKSPACE},
                 {PAD_Y, 0, KEY_X},
                 {PAD_LB, 0, KEY_PREVIOUS_POCKET},
                 {PAD_RB, 0, KEY_TAB},
                 {PAD_BACK, 0, KEY_M},
                 {PAD_START, 0, KEY_ESC},
                 {PAD_START, -1, KEY_ESC},
                 {PAD_GRID, 0, KEY_G},
                 {PAD_MUSIC, 0, KEY_S},
                 {PAD_MUSIC, -1, KEY_S}};
    // The role and the menu flag are added to the message because the loop is a single test and
    // the keys alone would not tell which row failed.
    for (const auto& c : cases)
        EXPECT_EQ(c.nKey, PadButtonKey(c.nRole, c.bMenu)) << c.nRole << " " << c.bMenu;
}

// ShownKeys takes only the text; the pad and whether it is in use come from the globals
// g_PadLayout and g_bPadInput. These tests set both before calling it, directly or through Shown.
class ShownKeysTest : public testing::Test
{
  protected:
    // Puts the flag back to keyboard play so that it does not leak into later tests in the same
    // process. g_PadLayout keeps the last pad.
    void TearDown() override
    {
        g_bPadInput = 0;
    }
    // Gives the text as a player holding that pad would see it. The result is a std::string, so
    // the caller has its own copy and EXPECT_EQ compares characters, not addresses.
    static std::string Shown(const char* szPad, int nButtons, const char* szText)
    {
        // The layout has to be in place before ShownKeys runs, as the words it puts in come from
        // there.
        g_PadLayout = ChoosePadLayout(szPad, nButtons);
        g_bPadInput = -1;
        return ShownKeys(szText);
    }
};

// With the keyboard the texts stay as they are, whatever pad is plugged in.
TEST_F(ShownKeysTest, KeyboardPlayersSeeTheKeys)
{
    g_PadLayout = ChoosePadLayout("Microsoft X-Box 360 pad", 11);
    // Set after a pad layout has been chosen, so the test shows that the flag alone decides and a
    // known pad is not enough.
    g_bPadInput = 0;
    const char* szTexts[] = {"Press <ESC> for menu", "Press <ENTER> to continue", "<TAB>",
                             "During the game, pressing <ESC> will bring up the menu."};
    for (const char* szText : szTexts)
        EXPECT_STREQ(szText, ShownKeys(szText));
}

TEST_F(ShownKeysTest, PadPlayersSeeTheirPadsButtons)
{
    // Pairs instead of a map keep the rows in the order written, and each can be read as before
    // and after.
    typedef std::vector<std::pair<const char*, const char*>> Texts; // as written, as shown
    const struct
    {
        // The pad's name as the system reports it, which also decides the words: the same <ESC>
        // becomes <START>, <MENU>, <OPTIONS> or <BTN 10> across these rows.
        const char* szPad;
        int nButtons;
        Texts texts;
    } pads[] = {{"Microsoft X-Box 360 pad",
                 11,
                 {{"Press <ESC> for menu", "Press <START> for menu"},
                  {"Press <ENTER> to continue", "Press <A> to continue"},
                  {"<ARROW KEYS>", "<D-PAD/STICK>"},
                  {"<SPACE>", "<B>"},
                  {"<BACKSPACE>", "<X>"},
                  // Each key is named once: the drop button's word is not taken for a key.
                  {"<X>", "<Y>"},
                  {"<TAB>", "<LB>/<RB>"},
                  {"PRESS <M> FOR THE MAP, <G> FOR THE FLOOR GRID",
                   "PRESS <BACK> FOR THE MAP, <RS> FOR THE FLOOR GRID"},
                  {"<S>", "<LS>"},
                  {"<SPACE> <S>", "<B> <LS>"}}},
                {"Microsoft X-Box 360 pad 0",
                 11,
                 {{"Press <ESC> for menu", "Press <MENU> for menu"},
                  {"PRESS <M> FOR THE MAP", "PRESS <VIEW> FOR THE MAP"},
                  {"<SPACE>", "<B>"}}},
                {"Steam Deck",
                 24,
                 {{"Press <ESC> for menu", "Press <MENU> for menu"},
                  {"Press <ENTER> to continue", "Press <A> to continue"},
                  {"<TAB>", "<L1>/<R1>"},
                  {"<X>", "<Y>"},
                  {"PRESS <M> FOR THE MAP", "PRESS <VIEW> FOR THE MAP"},
                  {"<S>", "<L3>"}}},
                {"Sony Interactive Entertainment Wireless Controller",
                 13,
                 {{"Press <ESC> for menu", "Press <OPTIONS> for menu"},
                  {"Press <ENTER> to continue", "Press <CROSS> to continue"},
                  {"<TAB>", "<L1>/<R1>"},
                  {"<X>", "<TRIANGLE>"},
                  {"<M>", "<SHARE>"},
                  {"<G>", "<R3>"},
                  {"<S>", "<L3>"}}},
                {"USB Gamepad",
                 10,
                 {{"Press <ESC> for menu", "Press <BTN 10> for menu"},
                  {"Press <ENTER> to continue", "Press <BTN 1> to continue"},
                  {"text without keys", "text without keys"},
                  {"<M>", "<BTN 9>"},
                  {"<G>", "<G>"},
                  {"<S>", "<S>"}}},
                {"Small Gamepad",
                 6,
                 {{"PRESS <M> FOR THE MAP", "PRESS <M> FOR THE MAP"}, {"<ESC", "<ESC"}}}};
    // The last two pads show what stays untouched. The ten-button generic pad has no button for
    // the grid or the music, so <G> and <S> remain keys; the six-button one has no Back, so <M>
    // remains. A "<ESC" that is never closed is passed through as plain text.
    for (const auto& pad : pads)
        for (const auto& text : pad.texts)
            EXPECT_EQ(text.second, Shown(pad.szPad, pad.nButtons, text.first))
                << pad.szPad << ": " << text.first;
}

// The keys page's column is 21 characters wide, padding included.
TEST_F(ShownKeysTest, PadWordsFitTheKeysColumn)
{
    // <TAB> and <ARROW KEYS> matter most for the width, since each can turn into two names joined
    // by a slash, such as <LB>/<RB> or <D-PAD/STICK>.
    const char* szKeys[] = {"<ARROW KEYS>", "<SPACE>", "<BACKSPACE>", "<TAB>", "<ENTER>",
                            "<X>",          "<M>",     "<G>",         "<S>"};
    const struct
    {
        const char* szPad;
        int nButtons;
    } pads[] = {{"Microsoft X-Box 360 pad", 11},
                {"Microsoft X-Box 360 pad 0", 11},
                {"Steam Deck", 24},
                {"Sony Interactive Entertainment Wireless Controller", 13},
                {"Sony PLAYSTATION(R)3 Controller", 17},
                {"USB Gamepad", 12}};
    // Each pad is tried with each key. Less than 21 means at most 20 characters, which leaves at
    // least one column of padding.
    for (const auto& pad : pads)
        for (const char* szKey : szKeys)
            EXPECT_LT(Shown(pad.szPad, pad.nButtons, szKey).size(), 21u) << pad.szPad << szKey;
}

} // namespace
