// harness.h -- end-to-end test support: a private Xvfb display, the real game
// started in a run directory of its own, key presses through xdotool, and
// screenshots read back pixel by pixel.
#ifndef RUVO_E2E_HARNESS_H
#define RUVO_E2E_HARNESS_H

#include <gtest/gtest.h>
#include <string>
#include <sys/types.h>
#include <vector>

// How long a scenario waits for the game to reach a screen or to end; a
// loaded machine can take many seconds to start it.
const int START_MILLIS = 60000;
const int EXIT_MILLIS = 30000;
const int POLL_MILLIS = 100; // between two looks at what a scenario waits for
// The screens that Enter leaves take it once they have been up a second: a
// little more than that after they were seen.
const int FRESH_PRESS_MILLIS = 1500;
// The next fuel step ends an abandoned game, whose screen then takes Enter
// after its first second.
const int GAME_OVER_MILLIS = 2500;

// A screenshot of the whole display, in 16-bit colour.
struct Shot
{
    int nWidth = 0, nHeight = 0;
    std::vector<unsigned short> pixels; // R-high 565

    // The pixel at (x, y) as R-high 565, or -1 outside the picture.
    int At(int x, int y) const;
    // Pixels in the rectangle (x0, y0)-(x1, y1), corners included, of that colour.
    int Count(int x0, int y0, int x1, int y1, int nColour) const;
};

// R-high 565 value of a colour, as the game's makecol gives it on screen.
int Rgb565(int r, int g, int b);

// The display the tests of this process draw on: a 640x480 16-bit one shared
// by them all, started on first use, or the private display that now stands.
const std::string& TestDisplay();

// An Xvfb display of a test's own, of any screen size; while it stands the
// games, keys and screenshots of the test use it.
class PrivateDisplay
{
  public:
    explicit PrivateDisplay(const char* szScreen); // e.g. "1920x1080x24"
    ~PrivateDisplay();
    // Signals the server: SIGKILL ends it as a crash would, SIGSTOP freezes it.
    void Kill(int nSignal) const;
    std::string szName; // the display, e.g. ":3"

  private:
    pid_t m_nPid;
    std::string m_szOldDisplay;
};

// Takes a screenshot; also saves it as e2e-shots/<szName>.png for people to look at.
Shot Grab(const char* szName);
// Under Wine, what a game draws straight onto the screen reaches the display
// only when the game's window next handles a message: while bMove is set,
// every screenshot first moves the mouse, which the game ignores, and lets
// the window redraw.
void MoveMouseBeforeShots(bool bMove);
// Whether szText stands at (x, y) in the built-in 8-pixel font in nColour:
// every pixel of the letters has that colour and no pixel between them has.
bool HasText(const Shot& shot, const char* szText, int x, int y, int nColour);
// Presses and releases a key, by its X name (Return, Escape, space, Up...).
void PressKey(const char* szKey);
// From now on, lets nSettleMillis pass after each press, for a game that
// draws its frames more slowly.
void SlowKeyPresses(int nSettleMillis);
// Holds a key down for nMillis milliseconds.
void HoldKey(const char* szKey, int nMillis);
// Gives the keyboard to a window of the test's own, which it keeps until
// FocusGame, as when the player switches to another program's window; then
// back to the game's window.
void FocusAwayFromGame();
void FocusGame();
void SleepMillis(int nMillis);
// The whole content of a file; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);
// Milliseconds on a monotonic clock: deadlines hold however slow screenshots are.
long NowMillis();

// Waits until the predicate holds, looking every POLL_MILLIS; false after nMillis.
template <typename Pred> bool WaitUntil(Pred pred, int nMillis)
{
    long nDeadline = NowMillis() + nMillis;
    do
    {
        if (pred())
            return true;
        SleepMillis(POLL_MILLIS);
    } while (NowMillis() < nDeadline);
    return false;
}

// Waits until the predicate holds on a fresh screenshot; false after nMillis.
template <typename Pred> bool WaitForScreen(Pred pred, int nMillis, const char* szName)
{
    return WaitUntil([&] { return pred(Grab(szName)); }, nMillis);
}

// Whether szText stands centred on the screen's middle column at y.
bool HasCentredText(const Shot& shot, const char* szText, int y, int nColour);

// A boot-log step: its label in white at x 0, "Successful" in green at x 300.
struct BootLine
{
    const char* szLabel;
    int y;
};
void ExpectSteps(const Shot& shot, const std::vector<BootLine>& lines);

// Leaves the boot log with a key and waits for the intro to end.
void PassIntro();
// Opens the game menu and chooses entry nEntry, the cursor starting at the
// first, and gives the rules a few frames to act on it.
void ChooseGameEntry(int nEntry);

// A run directory holding a copy of the game, and by default its data and music.
struct RunDir
{
    explicit RunDir(bool bWithData = true, bool bWithMusic = true);
    // The Windows release szZip unpacked, its game started by Wine.
    static RunDir UnpackWindowsZip(const std::string& szZip);
    std::string Path(const char* szName) const;
    std::string szDir;
    std::vector<std::string> command; // what starts the game in szDir

  private:
    RunDir(const std::string& szDir, const std::vector<std::string>& command);
};

// The real game, running in a run directory on the test display.
class Game
{
  public:
    Game(const RunDir& dir, const std::vector<std::string>& args);
    ~Game();
    // Waits for the game to end. Returns its exit status, or -1 on a timeout
    // or a crash (the game is then killed).
    int Wait(int nMillis);
    // Whether the game has ended; its status is then what Wait returns.
    bool HasEnded();
    // Sends the game a signal; then whether it ended by that signal within nMillis.
    bool EndsBySignal(int nSignal, int nMillis);
    // Stops the game (SIGSTOP), as a busy machine can for a moment, or lets it
    // go on (SIGCONT).
    void Freeze(bool bFrozen);
    // What the game wrote on standard output.
    std::string Output() const;
    // Its exit status or whether it still runs, with all it wrote, for a
    // failure message.
    std::string Describe();

  private:
    pid_t m_nPid;
    int m_nStatus;
    std::string m_szOutput;
    std::string m_szErrors;
};

// Waits for the boot log's "Press any key to proceed"; fails at once if the
// game ends first, or after START_MILLIS, saying what became of the game.
testing::AssertionResult WaitForKeyPrompt(Game& game, const char* szName);
// In the title menu, with the first entry selected: chooses the last one,
// "QUIT", and expects the run to end with status 0, writing nothing.
void QuitFromTitleMenu(Game& game);

// Runs the game under a debugger that stops it as it shuts down, takes a
// screenshot there and lets it finish; for failures that close the screen at
// once. Returns the exit status (or -1), the screenshot and the game's output.
int RunUntilShutdown(const RunDir& dir, const std::vector<std::string>& args, Shot& shot,
                     std::string& output);

// A parameterised case named by its szName, so that its test keeps one name
// from build to build.
template <typename Case> std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    return info.param.szName;
}

#endif
