// pad_test.cpp -- the game played with a gamepad: the tests' stand-in pad
// (padfs, mounted on /dev/input in namespaces of the game's own by padns.sh)
// driven through its command pipe, from the boot log to QUIT, on Xbox,
// PlayStation and Steam Deck numbering, plugged in late and pulled out, and
// ignored while another window has the keyboard.
#include "harness.h"
#include "slot.h"

#include "state.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#define STICK_FAR 25000 // a stick pushed most of its way
#define STICK_WORN 6553 // a worn stick resting at a fifth of its travel
#define AXIS_FULL 32767
#define SKIP_STATUS 77 // padns.sh: the machine cannot make the namespaces

namespace
{

// The stand-in pad's numbering: an Xbox pad under the kernel's xpad driver.
enum XboxButton
{
    XBOX_A = 0,
    XBOX_B = 1,
    XBOX_BACK = 6,
    XBOX_START = 7,
    XBOX_RS = 10 // the right stick pressed in
};
enum PlayStationButton
{
    PS_CROSS = 0,
    PS_CIRCLE = 1,
    PS_OPTIONS = 9
};
enum PadAxis
{
    AXIS_STICK_X = 0,
    AXIS_STICK_Y = 1,
    AXIS_DPAD_X = 6,
    AXIS_DPAD_Y = 7
};
// The Steam Deck's controls without Steam (padfs's deck layout): buttons by
// key code, the d-pad four buttons, the triggers the last two axes.
enum DeckButton
{
    DECK_A = 3,
    DECK_B = 4,
    DECK_VIEW = 11,
    DECK_MENU = 12,
    DECK_DPAD_UP = 16,
    DECK_DPAD_DOWN = 17,
    DECK_DPAD_LEFT = 18,
    DECK_DPAD_RIGHT = 19
};
enum DeckAxis
{
    DECK_RIGHT_TRIGGER = 8,
    DECK_LEFT_TRIGGER = 9
};

// The d-pad axis and its value for each direction in the game's order (up,
// right, down, left): the arrow keys.
const int DPAD[4][2] = {{AXIS_DPAD_Y, -AXIS_FULL},
                        {AXIS_DPAD_X, AXIS_FULL},
                        {AXIS_DPAD_Y, AXIS_FULL},
                        {AXIS_DPAD_X, -AXIS_FULL}};
// The stick pushed towards the screen direction the droid takes for each:
// up-right, down-right, down-left, up-left.
const int STICK[4][2] = {{STICK_FAR, -STICK_FAR},
                         {STICK_FAR, STICK_FAR},
                         {-STICK_FAR, STICK_FAR},
                         {-STICK_FAR, -STICK_FAR}};
const int DIR_INDEX_UP = 0, DIR_INDEX_DOWN = 2;

// The buttons the shared steps press, on one numbering.
struct Numbering
{
    int nA, nB, nStart;
    const int* pDpad; // the d-pad's buttons in the game's order, or NULL: the d-pad's axes
};
const int DECK_DPAD[4] = {DECK_DPAD_UP, DECK_DPAD_RIGHT, DECK_DPAD_DOWN, DECK_DPAD_LEFT};
const Numbering XBOX = {XBOX_A, XBOX_B, XBOX_START, NULL};
const Numbering DECK = {DECK_A, DECK_B, DECK_MENU, DECK_DPAD};
const Numbering PLAYSTATION = {PS_CROSS, PS_CIRCLE, PS_OPTIONS, NULL};

const int PAD_HINT_X = 124, PAD_HINT_Y = 14;       // the hint, centred
const int MAP_CLOSE_RIGHT = 628, MAP_CLOSE_Y = 10; // the open map's prompt, right-aligned
const int KEYS_X = 70, KEYS_MAP_Y = 340;           // the keys page's lines; the map's

const int WHITE = Rgb565(255, 255, 255), YELLOW = Rgb565(255, 255, 0);
const int GREEN = Rgb565(0, 255, 0);

// Whether the open map's prompt reads szClose.
bool HasMapPrompt(const Shot& shot, const std::string& szClose)
{
    int nLeft = MAP_CLOSE_RIGHT - 8 * (int)szClose.size();
    return HasText(shot, szClose.c_str(), nLeft, MAP_CLOSE_Y, GREEN);
}

// Why the stand-in pad cannot run here, or empty when it can.
std::string PadUnavailable()
{
    std::string szCommand =
        std::string("PADFS=" RUVO_PADFS " " RUVO_PADNS " --fifo /dev/null true 2>&1");
    FILE* pOut = popen(szCommand.c_str(), "r");
    if (!pOut)
        return "cannot run padns.sh";
    char szLine[256] = "";
    std::string szWhy;
    while (fgets(szLine, sizeof szLine, pOut))
        szWhy += szLine;
    int nStatus = pclose(pOut);
    if (WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0)
        return "";
    return szWhy.empty() ? "padns.sh failed" : szWhy;
}

#define SKIP_WITHOUT_PAD()                                                                         \
    do                                                                                             \
    {                                                                                              \
        static const std::string s_szWhy = PadUnavailable();                                       \
        if (!s_szWhy.empty())                                                                      \
            GTEST_SKIP() << "no stand-in pad: " << s_szWhy;                                        \
    } while (0)

// What padfs reports of its pad in the file beside its pipe.
struct PadState
{
    unsigned nCommands = 0;  // command lines taken
    unsigned nUnsettled = 0; // readers yet to read the last events and find no more
    unsigned nReaders = 0;   // open handles on the pad: the game's, once it took the pad up
};

// The stand-in pad of one game: the game is started through padns.sh, and
// the pad is driven through its command pipe. Every command waits for the
// game to read what it did: the game keeps only the pad's state at each
// frame, so a press and its release read in one frame press nothing, and on
// a loaded machine the game can fall many frames behind.
class Pad
{
  public:
    Pad(RunDir& dir, const std::vector<std::string>& options, const Numbering& numbering)
        : num(numbering), m_szFifo(dir.Path("pad.fifo"))
    {
        std::vector<std::string> command = {"env", "PADFS=" RUVO_PADFS, RUVO_PADNS, "--fifo",
                                            m_szFifo};
        command.insert(command.end(), options.begin(), options.end());
        dir.command.insert(dir.command.begin(), command.begin(), command.end());
    }
    // Sends padfs one command and waits for the game to read its events;
    // once the pad has been reached, a pad gone with its game takes no more.
    void Send(const std::string& szLine)
    {
        if (Write(szLine + "\n"))
            WaitFor([this](const PadState& s)
                    { return s.nCommands >= m_nSent && s.nUnsettled == 0; },
                    "the game to read \"" + szLine + "\"");
    }
    // Waits for the game to take up the pad plugged in (bOpen), or to let go
    // of the pad pulled out.
    void WaitForGame(bool bOpen)
    {
        // Taken up, the game has read what the pad held as it came in.
        WaitFor([bOpen](const PadState& s)
                { return bOpen ? s.nReaders > 0 && s.nUnsettled == 0 : s.nReaders == 0; },
                bOpen ? "the game to open the pad" : "the game to close the pad");
    }
    // Presses a button and lets it go: the game has acted on the press by
    // the frame that reads the release.
    void Press(int nButton)
    {
        Send("button " + std::to_string(nButton) + " 1");
        Send("button " + std::to_string(nButton) + " 0");
    }
    // Moves two axes together: a stick pushed one axis at a time would point
    // elsewhere for a frame.
    void Axes(int nAxisA, int nA, int nAxisB, int nB)
    {
        Send("axes " + std::to_string(nAxisA) + " " + std::to_string(nA) + " " +
             std::to_string(nAxisB) + " " + std::to_string(nB));
    }
    // Holds the d-pad towards a direction of the game's order for one poll
    // of the game's: a tap in a menu, one step in play. padfs itself lets go
    // once the game has read it, however late the test runs.
    void Dpad(int nDir)
    {
        if (num.pDpad)
            Send("tap " + std::to_string(num.pDpad[nDir]));
        else
        {
            int nX = DPAD[nDir][0] == AXIS_DPAD_X ? DPAD[nDir][1] : 0;
            int nY = DPAD[nDir][0] == AXIS_DPAD_Y ? DPAD[nDir][1] : 0;
            Send("nudge " + std::to_string(AXIS_DPAD_X) + " " + std::to_string(nX) + " " +
                 std::to_string(AXIS_DPAD_Y) + " " + std::to_string(nY));
        }
    }
    // Pushes the left stick the screen way of a direction of the game's
    // order for one poll of the game's.
    void Stick(int nDir)
    {
        Send("nudge " + std::to_string(AXIS_STICK_X) + " " + std::to_string(STICK[nDir][0]) + " " +
             std::to_string(AXIS_STICK_Y) + " " + std::to_string(STICK[nDir][1]));
    }

    const Numbering num;

  private:
    // Writes a command to padfs's pipe; false when the pad is gone.
    bool Write(const std::string& szCommand)
    {
        long nDeadline = NowMillis() + START_MILLIS;
        int fd;
        while ((fd = open(m_szFifo.c_str(), O_WRONLY | O_NONBLOCK)) < 0 && !m_bReached &&
               NowMillis() < nDeadline)
            SleepMillis(POLL_MILLIS);
        if (fd < 0)
        {
            EXPECT_TRUE(m_bReached) << "no pad pipe at " << m_szFifo << ": " << strerror(errno);
            return false;
        }
        m_bReached = true;
        m_nSent++;
        EXPECT_EQ((ssize_t)szCommand.size(), write(fd, szCommand.data(), szCommand.size()));
        close(fd);
        return true;
    }
    // Whether padfs still reads its pipe: it goes with its game.
    bool IsPadRunning() const
    {
        int fd = open(m_szFifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            close(fd);
        return fd >= 0;
    }
    PadState ReadState() const
    {
        PadState state;
        std::string szState = ReadWholeFile(m_szFifo + ".state");
        sscanf(szState.c_str(), "%u %u %u", &state.nCommands, &state.nUnsettled, &state.nReaders);
        return state;
    }
    // Waits until padfs's report satisfies pred, or padfs is gone; fails
    // after START_MILLIS saying what it waited for.
    template <typename Pred> void WaitFor(Pred pred, const std::string& szWhat)
    {
        long nDeadline = NowMillis() + START_MILLIS;
        while (!pred(ReadState()) && IsPadRunning())
        {
            if (NowMillis() >= nDeadline)
            {
                PadState s = ReadState();
                ADD_FAILURE() << "waited in vain for " << szWhat << ": padfs took " << s.nCommands
                              << " of " << m_nSent << " commands, " << s.nUnsettled
                              << " readers still reading, " << s.nReaders << " readers";
                return;
            }
            SleepMillis(POLL_MILLIS);
        }
    }

    std::string m_szFifo;
    bool m_bReached = false; // the pad has taken a command
    unsigned m_nSent = 0;    // commands written to the pipe
};

// Another program's window on the test display: focused, it takes the
// keyboard from the game as a player's other window does. (Focusing the root
// window leaves the keyboard with the window under the pointer.)
class OtherWindow
{
  public:
    OtherWindow() : m_nPid(fork())
    {
        if (m_nPid == 0)
        {
            execlp("xlogo", "xlogo", "-geometry", "100x100+0+0", (char*)NULL);
            _exit(127);
        }
    }
    ~OtherWindow()
    {
        if (m_nPid > 0)
        {
            kill(m_nPid, SIGTERM);
            waitpid(m_nPid, NULL, 0);
        }
    }
    bool TakeKeyboard()
    {
        for (long nDeadline = NowMillis() + START_MILLIS; NowMillis() < nDeadline; SleepMillis(100))
            if (system("xdotool search --class xlogo windowfocus >/dev/null 2>&1") == 0)
                return true;
        return false;
    }

  private:
    pid_t m_nPid;
};

testing::AssertionResult WaitForPrompt(Game& game, const char* szPrompt, const char* szName)
{
    long nDeadline = NowMillis() + START_MILLIS;
    do
    {
        if (HasCentredText(Grab(szName), szPrompt, 470, WHITE))
            return testing::AssertionSuccess();
        if (game.HasEnded())
            break;
        SleepMillis(100);
    } while (NowMillis() < nDeadline);
    return testing::AssertionFailure() << "no \"" << szPrompt << "\"; " << game.Describe();
}

const char PAD_PROMPT[] = "Press any key or button to proceed";

// A game started with the stand-in pad.
struct PadGame
{
    explicit PadGame(const std::vector<std::string>& options, const Numbering& num = XBOX)
        : pad(dir, options, num), game(dir, {"-nosound"})
    {
    }
    RunDir dir;
    Pad pad;
    Game game;
};

bool ShowsCentred(const char* szText, int y, const char* szName)
{
    return WaitForScreen([&](const Shot& shot) { return HasCentredText(shot, szText, y, YELLOW); },
                         START_MILLIS, szName);
}

// From the boot log to the keys page with the pad alone, the title naming
// the pad's Start as szMenuPrompt on the way; szName names the shots.
bool OpenKeysPage(Pad& pad, Game& game, const char* szMenuPrompt, const std::string& szName)
{
    if (!WaitForPrompt(game, PAD_PROMPT, (szName + "-boot").c_str()))
        return false;
    pad.Press(pad.num.nA);
    if (!ShowsCentred(szMenuPrompt, 445, (szName + "-title").c_str()))
        return false;
    pad.Press(pad.num.nStart);
    pad.Dpad(DIR_INDEX_DOWN); // "HOW TO PLAY"
    pad.Press(pad.num.nA);
    for (int i = 0; i < 4; i++) // to the keys page, each page read for a second
    {
        SleepMillis(FRESH_PRESS_MILLIS);
        pad.Press(pad.num.nA);
    }
    return true;
}

// The hint to a newcomer along the top of play, in the pad's words.
bool ShowsPadHint(const char* szHint, const char* szName)
{
    return WaitForScreen([&](const Shot& s)
                         { return HasText(s, szHint, PAD_HINT_X, PAD_HINT_Y, GREEN); },
                         MAP_WAIT_MILLIS, szName);
}

// The map opened by the pad's nOpen, naming the buttons that close it as
// szPrompt, then closed by B; szName names the shots.
void ExpectMapOpensAndCloses(Pad& pad, int nOpen, const char* szPrompt, const std::string& szName)
{
    pad.Press(nOpen);
    EXPECT_TRUE(WaitForScreen([&](const Shot& s)
                              { return IsMapOpen(s) && HasMapPrompt(s, szPrompt); },
                              MAP_WAIT_MILLIS, szName.c_str()));
    pad.Press(pad.num.nB);
    EXPECT_TRUE(WaitForScreen([](const Shot& s) { return !IsMapOpen(s); }, MAP_WAIT_MILLIS,
                              (szName + "-closed").c_str()));
}

// Saves through the game menu with the pad alone and reads the slot back.
bool SaveWithPad(Pad& pad, const RunDir& dir, Slot& slot)
{
    remove(dir.Path("savegame").c_str());
    pad.Press(pad.num.nStart);
    pad.Dpad(DIR_INDEX_DOWN); // "SAVE GAME"
    pad.Press(pad.num.nA);
    return WaitForSlot(dir, slot);
}

// With the game menu open at its first entry, the keyboard's Down and Enter
// save; with it closed they do nothing.
bool SavesFromOpenMenu(const RunDir& dir, Slot& slot)
{
    remove(dir.Path("savegame").c_str());
    PressKey("Down");
    PressKey("Return");
    return WaitForSlot(dir, slot);
}

// The pad held as it is for two moves' time moves nothing: a save reads as
// start did.
void ExpectStill(Pad& pad, const RunDir& dir, const Slot& start)
{
    SleepMillis(2 * MOVE_MILLIS);
    Slot still;
    ASSERT_TRUE(SaveWithPad(pad, dir, still));
    EXPECT_EQ(WithoutFuel(start), WithoutFuel(still));
}

enum WalkSteps
{
    WALK_DPAD_FIRST, // the first step on the d-pad, the others on the stick
    WALK_STICK_LAST  // the last step on the stick, the others on the d-pad
};

// Walks the droid from the start to the nearest item, turns it to face the
// item on the stick and picks the item up with B; checks the droid and its
// pocket in a save.
void WalkToItemAndPickUp(Pad& pad, const RunDir& dir, const Slot& start, WalkSteps steps)
{
    int nCol = start.block[WORD_DROID_X], nRow = start.block[WORD_DROID_Y];
    ASSERT_EQ(CELL_DROID, start.Type(nCol, nRow));
    std::vector<int> walk;
    int nFace;
    ASSERT_TRUE(PlanWalkToItem(start, nCol, nRow, walk, nFace));
    ASSERT_GE(walk.size(), 2u) << "a walk with a step of each";
    for (size_t i = 0; i < walk.size(); i++)
    {
        bool bDpad = steps == WALK_DPAD_FIRST ? i == 0 : i + 1 < walk.size();
        if (bDpad)
            pad.Dpad(walk[i]);
        else
            pad.Stick(walk[i]);
        SleepMillis(MOVE_MILLIS); // the step the game took at the push runs its course
        nCol += STEPS[walk[i]][0];
        nRow += STEPS[walk[i]][1];
    }
    pad.Stick(nFace);
    int nItemCol = nCol + STEPS[nFace][0], nItemRow = nRow + STEPS[nFace][1];
    pad.Press(pad.num.nB); // pick up

    Slot carrying;
    ASSERT_TRUE(SaveWithPad(pad, dir, carrying));
    EXPECT_EQ(nCol, carrying.block[WORD_DROID_X]);
    EXPECT_EQ(nRow, carrying.block[WORD_DROID_Y]);
    EXPECT_EQ(nFace, carrying.block[WORD_DIR]);
    EXPECT_EQ((int)walk.size(), carrying.block[WORD_PACES]);
    EXPECT_EQ(CELL_EMPTY, carrying.Type(nItemCol, nItemRow));
    EXPECT_EQ(start.Type(nItemCol, nItemRow), carrying.block[WORD_POCKET]);
    EXPECT_EQ(start.Param(nItemCol, nItemRow), carrying.block[WORD_POCKET + 1]);
}

TEST(Pad, XboxPadAloneFromTheBootLogThroughAGameToQuit)
{
    SKIP_WITHOUT_PAD();
    PadGame run({});
    RunDir& dir = run.dir;
    Pad& pad = run.pad;
    Game& game = run.game;
    ASSERT_TRUE(WaitForPrompt(game, PAD_PROMPT, "pad-boot"));
    pad.Press(XBOX_A);
    // The title names the pad's button, the player having used the pad.
    ASSERT_TRUE(ShowsCentred("Press <START> for menu", 445, "pad-title"));
    pad.Press(XBOX_START);
    pad.Press(XBOX_A); // "NEW GAME"
    // The hint to the map names the pad's button too.
    EXPECT_TRUE(ShowsPadHint("PRESS <BACK> FOR THE MAP, <RS> FOR THE FLOOR GRID", "pad-hint"));

    Slot start;
    ASSERT_TRUE(SaveWithPad(pad, dir, start));

    // A worn stick resting off centre moves nothing, and steers no menu.
    pad.Axes(AXIS_STICK_X, STICK_WORN, AXIS_STICK_Y, -STICK_WORN);
    ExpectStill(pad, dir, start);
    pad.Axes(AXIS_STICK_X, 0, AXIS_STICK_Y, 0);

    // The walk: its first step on the d-pad, the others and the turn towards
    // the item on the stick.
    WalkToItemAndPickUp(pad, dir, start, WALK_DPAD_FIRST);
    if (HasFatalFailure())
        return;

    // Back opens the map, which names Back and B for closing it; B closes
    // it, picking nothing up.
    ExpectMapOpensAndCloses(pad, XBOX_BACK, "<BACK> OR <B>: BACK TO PLAY", "pad-map");
    // The right stick pressed in turns the floor grid on, kept for the next run.
    pad.Press(XBOX_RS);
    const std::string szGridOn = "RUVO SETTINGS 1\nGRID 1\n";
    WaitUntil([&] { return ReadWholeFile(dir.Path("settings")) == szGridOn; }, SAVE_WAIT_MILLIS);
    EXPECT_EQ(szGridOn, ReadWholeFile(dir.Path("settings")));

    // ABANDON, the game-over screen in the pad's words, and QUIT.
    pad.Press(XBOX_START);
    for (int i = 0; i < 3; i++)
        pad.Dpad(DIR_INDEX_DOWN);
    pad.Press(XBOX_A);
    EXPECT_TRUE(ShowsCentred("Press <A> to continue", 440, "pad-game-over"));
    // The screen takes only a press made once it has stood for a second.
    SleepMillis(FRESH_PRESS_MILLIS);
    pad.Press(XBOX_A);      // to the title menu
    pad.Dpad(DIR_INDEX_UP); // round to "QUIT"
    pad.Press(XBOX_A);
    EXPECT_EQ(0, game.Wait(EXIT_MILLIS)) << game.Describe();
    EXPECT_EQ("", game.Output());
}

TEST(Pad, PlayStationNumberingAndWords)
{
    SKIP_WITHOUT_PAD();
    PadGame run({"--name", "Sony Interactive Entertainment Wireless Controller", "--buttons", "13"},
                PLAYSTATION);
    Pad& pad = run.pad;
    Game& game = run.game;
    ASSERT_TRUE(OpenKeysPage(pad, game, "Press <OPTIONS> for menu", "pad-ps"));
    Shot keys = Grab("pad-ps-keys");
    EXPECT_TRUE(HasText(keys, "<CROSS>", 70, 250, YELLOW));
    EXPECT_TRUE(HasText(keys, "<L1>/<R1>", 70, 230, YELLOW));
    EXPECT_TRUE(HasText(keys, "<D-PAD/STICK>", 70, 170, YELLOW));
    EXPECT_TRUE(HasText(keys, "<SHARE>              Show the map of what the droid has seen", 70,
                        KEYS_MAP_Y, YELLOW));
    EXPECT_TRUE(HasCentredText(keys, "Press <CROSS> to continue", 450, Rgb565(0, 255, 255)));
    SleepMillis(FRESH_PRESS_MILLIS); // the page takes a press after its first second
    pad.Press(PS_CROSS);             // back to the title menu
    pad.Dpad(DIR_INDEX_UP);
    pad.Press(PS_CROSS);
    EXPECT_EQ(0, game.Wait(EXIT_MILLIS)) << game.Describe();
}

// Steam's virtual pad, as the Steam Deck presents its controls under Steam:
// View and Menu on the title, the keys page, the hint and the map.
TEST(Pad, SteamDeckWordsOnTheKeysPageAndTheMap)
{
    SKIP_WITHOUT_PAD();
    PadGame run({"--name", "Microsoft X-Box 360 pad 0"});
    Pad& pad = run.pad;
    Game& game = run.game;
    ASSERT_TRUE(OpenKeysPage(pad, game, "Press <MENU> for menu", "pad-deck"));
    EXPECT_TRUE(WaitForScreen(
        [](const Shot& s)
        {
            return HasText(s, "<VIEW>               Show the map of what the droid has seen",
                           KEYS_X, KEYS_MAP_Y, YELLOW) &&
                   HasText(s, "<B>                  Pick up objects you are facing", KEYS_X, 190,
                           YELLOW) &&
                   HasText(s, "                     Or close the menu and the map", KEYS_X, 200,
                           GREEN) &&
                   HasText(s, "<D-PAD/STICK>        Navigate the planet", KEYS_X, 170, YELLOW) &&
                   HasText(s, "During the game, pressing <MENU> will bring up the menu.", KEYS_X,
                           300, YELLOW);
        },
        START_MILLIS, "pad-deck-keys"));
    SleepMillis(FRESH_PRESS_MILLIS); // the page takes a press after its first second
    pad.Press(XBOX_A);               // back to the title menu, on "NEW GAME"
    pad.Press(XBOX_A);
    EXPECT_TRUE(ShowsPadHint("PRESS <VIEW> FOR THE MAP, <RS> FOR THE FLOOR GRID", "pad-deck-hint"));
    ExpectMapOpensAndCloses(pad, XBOX_BACK, "<VIEW> OR <B>: BACK TO PLAY", "pad-deck-map");
    EXPECT_FALSE(game.HasEnded()) << game.Describe();
}

// The Deck's own controls without Steam, numbered by the kernel's hid-steam:
// their words on the title, the keys page, the hint and the map; the d-pad's
// buttons and the left stick walk the droid while the triggers move nothing;
// Menu opens the menu and View the map.
TEST(Pad, SteamDeckControlsWithoutSteam)
{
    SKIP_WITHOUT_PAD();
    PadGame run({"--layout", "deck", "--name", "Steam Deck"}, DECK);
    RunDir& dir = run.dir;
    Pad& pad = run.pad;
    Game& game = run.game;
    ASSERT_TRUE(OpenKeysPage(pad, game, "Press <MENU> for menu", "pad-decknative"));
    EXPECT_TRUE(WaitForScreen(
        [](const Shot& s)
        {
            return HasText(s, "<VIEW>               Show the map of what the droid has seen",
                           KEYS_X, KEYS_MAP_Y, YELLOW) &&
                   HasText(s, "<L1>/<R1>", KEYS_X, 230, YELLOW) &&
                   HasText(s, "During the game, pressing <MENU> will bring up the menu.", KEYS_X,
                           300, YELLOW);
        },
        START_MILLIS, "pad-decknative-keys"));
    SleepMillis(FRESH_PRESS_MILLIS); // the page takes a press after its first second
    pad.Press(DECK_A);               // back to the title menu, on "NEW GAME"
    pad.Press(DECK_A);
    EXPECT_TRUE(
        ShowsPadHint("PRESS <VIEW> FOR THE MAP, <R3> FOR THE FLOOR GRID", "pad-decknative-hint"));

    Slot start;
    ASSERT_TRUE(SaveWithPad(pad, dir, start));
    // The triggers rest at one end of their axes and pull to the other.
    pad.Axes(DECK_LEFT_TRIGGER, AXIS_FULL, DECK_RIGHT_TRIGGER, AXIS_FULL);
    ExpectStill(pad, dir, start);
    pad.Axes(DECK_LEFT_TRIGGER, -AXIS_FULL, DECK_RIGHT_TRIGGER, -AXIS_FULL);
    ExpectStill(pad, dir, start);

    WalkToItemAndPickUp(pad, dir, start, WALK_STICK_LAST);
    if (HasFatalFailure())
        return;

    ExpectMapOpensAndCloses(pad, DECK_VIEW, "<VIEW> OR <B>: BACK TO PLAY", "pad-decknative-map");
    pad.Press(DECK_MENU);
    Slot slot;
    EXPECT_TRUE(SavesFromOpenMenu(dir, slot)) << "Menu opened no menu";
    EXPECT_FALSE(game.HasEnded()) << game.Describe();
}

// Plugged in after the start, the pad plays; pulled out mid-game, it leaves
// the game menu open, as a lost window does.
TEST(Pad, PluggedInLateAndPulledOutMidGame)
{
    SKIP_WITHOUT_PAD();
    PadGame run({"--unplugged"});
    RunDir& dir = run.dir;
    Pad& pad = run.pad;
    Game& game = run.game;
    ASSERT_TRUE(WaitForKeyPrompt(game, "pad-late-boot"));
    PassIntro();
    pad.Send("plug");
    pad.WaitForGame(true);
    pad.Press(XBOX_START);
    pad.Press(XBOX_A); // "NEW GAME"
    Slot start;
    ASSERT_TRUE(SaveWithPad(pad, dir, start)) << "the pad plugged in is not read";

    pad.Send("unplug");
    pad.WaitForGame(false);
    Slot left;
    ASSERT_TRUE(SavesFromOpenMenu(dir, left)) << "no menu when the pad went";
    EXPECT_EQ(WithoutFuel(start), WithoutFuel(left));
    EXPECT_FALSE(game.HasEnded()) << game.Describe();
    PressKey("Escape");
    PressKey("Escape");
    SleepMillis(TURN_MILLIS);
    EXPECT_FALSE(game.HasEnded()) << game.Describe();
}

// While another window has the keyboard, the pad's buttons do nothing.
TEST(Pad, IgnoredWhileAnotherWindowHasTheKeyboard)
{
    SKIP_WITHOUT_PAD();
    PadGame run({});
    RunDir& dir = run.dir;
    Pad& pad = run.pad;
    Game& game = run.game;
    ASSERT_TRUE(WaitForPrompt(game, PAD_PROMPT, "pad-focus-boot"));
    PassIntro();
    PressKey("Escape");
    PressKey("Return"); // "NEW GAME"
    SleepMillis(TURN_MILLIS);
    OtherWindow other;
    ASSERT_TRUE(other.TakeKeyboard()); // the game menu opens
    SleepMillis(TURN_MILLIS);
    pad.Press(XBOX_A); // would choose "CONTINUE"
    pad.Press(XBOX_B); // would close the menu
    FocusGame();
    SleepMillis(TURN_MILLIS);
    Slot slot;
    EXPECT_TRUE(SavesFromOpenMenu(dir, slot)) << "the pad acted without the keyboard";
}

// The title's hint names the controls of the input used last: the keyboard's
// after a key passed the boot log, the pad's once a button is pressed, and
// the keyboard's again after a key.
TEST(Pad, TheTitleNamesTheInputUsedLast)
{
    SKIP_WITHOUT_PAD();
    PadGame run({});
    Game& game = run.game;
    ASSERT_TRUE(WaitForPrompt(game, PAD_PROMPT, "pad-last-boot"));
    PressKey("space");
    ASSERT_TRUE(ShowsCentred("Press <ESC> for menu", 445, "pad-last-keys"));
    run.pad.Press(XBOX_B); // picks up nothing on the title
    EXPECT_TRUE(ShowsCentred("Press <START> for menu", 445, "pad-last-pad"));
    PressKey("x"); // examines nothing on the title
    EXPECT_TRUE(ShowsCentred("Press <ESC> for menu", 445, "pad-last-keys-again"));
    EXPECT_FALSE(game.HasEnded()) << game.Describe();
}

} // namespace
