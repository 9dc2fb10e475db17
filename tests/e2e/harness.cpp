// harness.cpp -- Xvfb, the game process, xdotool keys and xwd screenshots.
#include "harness.h"

#include "headless.h"

#include <X11/Xlib.h>
#include <allegro.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#define SHOT_DIR "e2e-shots"
#define FONT_HEIGHT 8
#define XWD_HEADER_WORDS 25
#define XWD_COLOUR_BYTES 12
#define SCREEN_WIDTH 640
#define TITLE_HINT_Y 445
// A scaled picture that stays the same this long has left the intro.
#define STILL_MILLIS 1000
#define KEY_TAP_MILLIS 60 // long enough for a game polling at 70 frames a second
// The game reads one buffered key a frame and throws the rest away, so a
// press waits for the game to take it before the next one comes.
#define KEY_SETTLE_MILLIS 250
#define SCREEN_MIDDLE 320
#define MENU_ACT_MILLIS 250 // a few frames for the rules to act on a menu entry
#define REDRAW_MILLIS 100   // for Wine to copy the game's window to the display
// Wine's own loader: the packaged wrapper script complains without the 32-bit half.
#define WINE_LOADER "/usr/lib/wine/wine64"

void SleepMillis(int nMillis)
{
    struct timespec ts = {nMillis / 1000, (nMillis % 1000) * 1000000L};
    nanosleep(&ts, NULL);
}

long NowMillis()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000L + ts.tv_nsec / 1000000L;
}

int Rgb565(int r, int g, int b)
{
    return ((r << 8) & 0xF800) | ((g << 3) & 0x7E0) | (b >> 3);
}

int Shot::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= nWidth || y >= nHeight)
        return -1;
    return pixels[y * nWidth + x];
}

int Shot::Count(int x0, int y0, int x1, int y1, int nColour) const
{
    int n = 0;
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++)
            n += At(x, y) == nColour;
    return n;
}

static pid_t s_nXvfb = 0;
static const PrivateDisplay* s_pPrivate = NULL; // the display in use instead of the shared one

static void StopDisplay()
{
    if (s_nXvfb > 0)
    {
        kill(s_nXvfb, SIGTERM);
        waitpid(s_nXvfb, NULL, 0);
    }
}

// Starts an Xvfb server with one screen of that geometry; it picks a free
// display itself and tells its number through a pipe. Returns its name.
static std::string StartXvfb(const char* szScreen, pid_t* pPid)
{
    int fds[2];
    if (pipe(fds) != 0)
        abort();
    *pPid = fork();
    if (*pPid == 0)
    {
        close(fds[0]);
        int nNull = open("/dev/null", O_WRONLY);
        dup2(nNull, 1);
        dup2(nNull, 2);
        std::string szFd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", szFd.c_str(), "-noreset", "-screen", "0", szScreen,
               "-nolisten", "tcp", (char*)NULL);
        _exit(127);
    }
    close(fds[1]);
    // Read the whole line: closing the pipe early would kill Xvfb.
    std::string szNumber;
    char ch;
    while (read(fds[0], &ch, 1) == 1 && ch != '\n')
        szNumber += ch;
    close(fds[0]);
    if (szNumber.empty())
        abort();
    return ":" + szNumber;
}

const std::string& TestDisplay()
{
    static std::string s_szDisplay;
    if (s_pPrivate)
        return s_pPrivate->szName;
    if (!s_szDisplay.empty())
        return s_szDisplay;
    s_szDisplay = StartXvfb("640x480x16", &s_nXvfb);
    atexit(StopDisplay);
    setenv("DISPLAY", s_szDisplay.c_str(), 1);
    return s_szDisplay;
}

PrivateDisplay::PrivateDisplay(const char* szScreen)
{
    szName = StartXvfb(szScreen, &m_nPid);
    const char* szOld = getenv("DISPLAY");
    m_szOldDisplay = szOld ? szOld : "";
    setenv("DISPLAY", szName.c_str(), 1);
    s_pPrivate = this;
}

PrivateDisplay::~PrivateDisplay()
{
    Kill(SIGCONT);
    Kill(SIGTERM);
    if (m_nPid > 0)
        waitpid(m_nPid, NULL, 0);
    s_pPrivate = NULL;
    if (m_szOldDisplay.empty())
        unsetenv("DISPLAY");
    else
        setenv("DISPLAY", m_szOldDisplay.c_str(), 1);
}

void PrivateDisplay::Kill(int nSignal) const
{
    if (m_nPid > 0)
        kill(m_nPid, nSignal);
}

static unsigned ReadBig(const unsigned char* p)
{
    return (unsigned)p[0] << 24 | (unsigned)p[1] << 16 | (unsigned)p[2] << 8 | p[3];
}

// One pixel of an xwd dump as R-high 565: 16-bit screens as they are, deeper
// ones (depth 24, three or four bytes a pixel) cut down to the same precision.
static int ReadXwdPixel(const unsigned char* p, unsigned nBytes, unsigned nByteOrder)
{
    if (nBytes == 2)
        return nByteOrder == 0 ? p[0] | p[1] << 8 : p[0] << 8 | p[1];
    const unsigned char* pRed = nByteOrder == 0 ? p + 2 : p + nBytes - 3;
    int nStep = nByteOrder == 0 ? -1 : 1;
    return Rgb565(pRed[0], pRed[nStep], pRed[2 * nStep]);
}

// Reads an xwd dump of a 16- or 24-bit screen; an empty shot for anything else.
static Shot ParseXwd(const std::vector<unsigned char>& bytes)
{
    Shot shot;
    if (bytes.size() < XWD_HEADER_WORDS * 4)
        return shot;
    unsigned header[XWD_HEADER_WORDS];
    for (int i = 0; i < XWD_HEADER_WORDS; i++)
        header[i] = ReadBig(&bytes[4 * i]);
    unsigned nHeaderSize = header[0], nWidth = header[4], nHeight = header[5];
    unsigned nByteOrder = header[7], nBitsPerPixel = header[11], nBytesPerLine = header[12];
    unsigned nColours = header[19];
    size_t nStart = nHeaderSize + XWD_COLOUR_BYTES * nColours;
    unsigned nBytes = nBitsPerPixel / 8;
    if ((nBitsPerPixel != 16 && nBitsPerPixel != 24 && nBitsPerPixel != 32) ||
        nBytes * nWidth > nBytesPerLine || nStart + (size_t)nBytesPerLine * nHeight > bytes.size())
        return shot;
    shot.nWidth = nWidth;
    shot.nHeight = nHeight;
    shot.pixels.resize(nWidth * nHeight);
    for (unsigned y = 0; y < nHeight; y++)
        for (unsigned x = 0; x < nWidth; x++)
            shot.pixels[y * nWidth + x] =
                ReadXwdPixel(&bytes[nStart + y * nBytesPerLine + nBytes * x], nBytes, nByteOrder);
    return shot;
}

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

static Shot ReadXwdAndSave(const std::string& xwd, const char* szName)
{
    mkdir(SHOT_DIR, 0755);
    std::string cmd = "/usr/bin/convert xwd:" + xwd + " -depth 8 png:" SHOT_DIR "/" +
                      std::string(szName) + ".png 2>/dev/null";
    if (system(cmd.c_str()) != 0)
        fprintf(stderr, "could not save %s.png\n", szName);
    std::string bytes = ReadWholeFile(xwd);
    return ParseXwd(std::vector<unsigned char>(bytes.begin(), bytes.end()));
}

static void RunXdotool(const std::string& args);
static bool s_bMoveMouse = false;
static int s_nMouseMoves = 0;

void MoveMouseBeforeShots(bool bMove)
{
    s_bMoveMouse = bMove;
}

Shot Grab(const char* szName)
{
    if (s_bMoveMouse)
    {
        // To a corner pixel and back, by turns: every shot is a move.
        s_nMouseMoves++;
        RunXdotool("mousemove " + std::to_string(s_nMouseMoves % 2) + " 0");
        SleepMillis(REDRAW_MILLIS);
    }
    // One file serves every shot of the process: each one is read at once.
    static const std::string xwd = MakeTempDir() + "/shot.xwd";
    std::string cmd = "xwd -root -silent -display " + TestDisplay() + " -out " + xwd;
    if (system(cmd.c_str()) != 0)
        return Shot();
    return ReadXwdAndSave(xwd, szName);
}

bool HasText(const Shot& shot, const char* szText, int x, int y, int nColour)
{
    int nWidth = text_length(font, szText);
    BITMAP* pText = create_bitmap_ex(8, nWidth, FONT_HEIGHT);
    clear_to_color(pText, 0);
    textout_ex(pText, font, szText, 0, 0, 1, -1);
    bool bMatch = true;
    for (int j = 0; j < FONT_HEIGHT && bMatch; j++)
        for (int i = 0; i < nWidth && bMatch; i++)
            bMatch = (getpixel(pText, i, j) != 0) == (shot.At(x + i, y + j) == nColour);
    destroy_bitmap(pText);
    return bMatch;
}

testing::AssertionResult WaitForKeyPrompt(Game& game, const char* szName)
{
    long nDeadline = NowMillis() + START_MILLIS;
    do
    {
        if (HasText(Grab(szName), "Press any key to proceed", 224, 470, Rgb565(255, 255, 255)))
            return testing::AssertionSuccess();
        if (game.HasEnded())
            break;
        SleepMillis(100);
    } while (NowMillis() < nDeadline);
    return testing::AssertionFailure() << "no key prompt; " << game.Describe();
}

void QuitFromTitleMenu(Game& game)
{
    PressKey("Up"); // the menu wraps round from the first entry to the last
    PressKey("Return");
    EXPECT_EQ(0, game.Wait(EXIT_MILLIS));
    EXPECT_EQ("", game.Output());
}

bool HasCentredText(const Shot& shot, const char* szText, int y, int nColour)
{
    return HasText(shot, szText, SCREEN_MIDDLE - text_length(font, szText) / 2, y, nColour);
}

void ExpectSteps(const Shot& shot, const std::vector<BootLine>& lines)
{
    for (const BootLine& line : lines)
    {
        EXPECT_TRUE(HasText(shot, line.szLabel, 0, line.y, Rgb565(255, 255, 255))) << line.szLabel;
        EXPECT_TRUE(HasText(shot, "Successful", 300, line.y, Rgb565(0, 255, 0))) << line.szLabel;
    }
}

// Whether the title stands on the screen with the intro over: its hint, on
// the picture itself; on a scaled one, a picture other than the boot log
// that has stayed the same for a while (the intro moves all along).
static bool IsTitleAfterIntro(const Shot& shot, const Shot& boot, Shot& still, long& nStillSince)
{
    if (shot.nWidth == SCREEN_WIDTH)
        return HasCentredText(shot, "Press <ESC> for menu", TITLE_HINT_Y, Rgb565(255, 255, 0));
    if (shot.pixels == boot.pixels || shot.pixels != still.pixels)
    {
        still = shot;
        nStillSince = NowMillis();
        return false;
    }
    return NowMillis() - nStillSince >= STILL_MILLIS;
}

void PassIntro()
{
    // The intro reads no keys: a key pressed before it ends would wait and
    // push out the one after it.
    Shot boot = Grab("intro-boot"), still;
    long nStillSince = 0;
    PressKey("space");
    EXPECT_TRUE(WaitForScreen([&](const Shot& s)
                              { return IsTitleAfterIntro(s, boot, still, nStillSince); },
                              START_MILLIS, "intro"))
        << "the intro did not end on the title";
}

void ChooseGameEntry(int nEntry)
{
    PressKey("Escape");
    for (int i = 0; i < nEntry; i++)
        PressKey("Down");
    PressKey("Return");
    SleepMillis(MENU_ACT_MILLIS);
}

static void RunXdotool(const std::string& args)
{
    TestDisplay();
    std::string cmd = "xdotool " + args;
    if (system(cmd.c_str()) != 0)
        fprintf(stderr, "xdotool %s failed\n", args.c_str());
}

static int s_nKeySettleMillis = KEY_SETTLE_MILLIS;

void SlowKeyPresses(int nSettleMillis)
{
    s_nKeySettleMillis = nSettleMillis;
}

void PressKey(const char* szKey)
{
    HoldKey(szKey, KEY_TAP_MILLIS);
    SleepMillis(s_nKeySettleMillis);
}

// The other program's window: input only, so that it covers nothing of the
// game on the screenshots taken while it holds the keyboard.
static Display* s_pOtherDisplay = NULL;

void FocusAwayFromGame()
{
    // Not the root window: with the pointer over the game, the keyboard
    // would follow the pointer straight back into the game.
    s_pOtherDisplay = XOpenDisplay(TestDisplay().c_str());
    if (!s_pOtherDisplay)
    {
        ADD_FAILURE() << "cannot open " << TestDisplay() << " for another window";
        return;
    }
    Window other = XCreateWindow(s_pOtherDisplay, DefaultRootWindow(s_pOtherDisplay), 0, 0, 1, 1, 0,
                                 0, InputOnly, CopyFromParent, 0, NULL);
    XMapWindow(s_pOtherDisplay, other);
    XSync(s_pOtherDisplay, False);
    XSetInputFocus(s_pOtherDisplay, other, RevertToParent, CurrentTime);
    XSync(s_pOtherDisplay, False);
}

void FocusGame()
{
    if (s_pOtherDisplay)
        XCloseDisplay(s_pOtherDisplay);
    s_pOtherDisplay = NULL;
    RunXdotool("search --name '^Ruvo$' windowfocus");
}

void HoldKey(const char* szKey, int nMillis)
{
    // One process presses and releases: on a loaded machine starting a second
    // one can hold the key long enough for the library's own key repeat.
    char szSeconds[16];
    snprintf(szSeconds, sizeof szSeconds, "%.3f", nMillis / 1000.0);
    RunXdotool(std::string("keydown ") + szKey + " sleep " + szSeconds + " keyup " + szKey);
}

static void CopyFile(const std::string& from, const std::string& to)
{
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary);
    if (!in || !(out << in.rdbuf()))
        ADD_FAILURE() << "cannot copy " << from << " to " << to;
}

RunDir::RunDir(bool bWithData, bool bWithMusic) : szDir(MakeTempDir()), command({"./ruvo"})
{
    // The game is copied, not linked: the library looks beside the real
    // executable for an instrument set, which a test machine cannot play.
    CopyFile(RunDirPath("ruvo"), Path("ruvo"));
    chmod(Path("ruvo").c_str(), 0755);
    if (bWithData)
        CopyFile(RunDirPath("ruvo.dat"), Path("ruvo.dat"));
    if (bWithMusic)
        CopyFile(RunDirPath("music.mid"), Path("music.mid"));
    // Sound goes to a null output, so that the sound engine starts anywhere.
    std::ofstream(Path("asound.conf")) << "pcm.!default { type null }\n";
}

RunDir::RunDir(const std::string& szDir, const std::vector<std::string>& command)
    : szDir(szDir), command(command)
{
}

RunDir RunDir::UnpackWindowsZip(const std::string& szZip)
{
    std::string szTemp = MakeTempDir();
    std::string cmd = "cd " + szTemp + " && cmake -E tar xf " + szZip;
    if (system(cmd.c_str()) != 0)
        ADD_FAILURE() << "cannot unpack " << szZip;
    // The zip holds one folder, named after itself.
    std::string szName = szZip.substr(szZip.rfind('/') + 1);
    szName = szName.substr(0, szName.size() - 4);
    return RunDir(szTemp + "/" + szName, {WINE_LOADER, "ruvo.exe"});
}

std::string RunDir::Path(const char* szName) const
{
    return szDir + "/" + szName;
}

static pid_t Launch(const RunDir& dir, const std::vector<std::string>& argv,
                    const std::string& output, const std::string& errors)
{
    TestDisplay();
    pid_t nPid = fork();
    if (nPid == 0)
    {
        if (chdir(dir.szDir.c_str()) != 0)
            _exit(127);
        setenv("ALSA_CONFIG_PATH", dir.Path("asound.conf").c_str(), 1);
        int nOut = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int nErr = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int nNull = open("/dev/null", O_RDWR);
        dup2(nNull, 0);
        dup2(nOut, 1);
        dup2(nErr, 2);
        std::vector<char*> args;
        for (const std::string& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(NULL);
        execvp(args[0], args.data());
        _exit(127);
    }
    return nPid;
}

// The exit status of a process that ended, or -1 for one a signal ended.
static int ExitStatus(int nWaitStatus)
{
    return WIFEXITED(nWaitStatus) ? WEXITSTATUS(nWaitStatus) : -1;
}

static int WaitForExit(pid_t nPid, int nMillis)
{
    long nDeadline = NowMillis() + nMillis;
    do
    {
        int nStatus;
        if (waitpid(nPid, &nStatus, WNOHANG) == nPid)
            return ExitStatus(nStatus);
        SleepMillis(20);
    } while (NowMillis() < nDeadline);
    kill(nPid, SIGKILL);
    waitpid(nPid, NULL, 0);
    return -1;
}

Game::Game(const RunDir& dir, const std::vector<std::string>& args)
    : m_nStatus(-1), m_szOutput(dir.Path("stdout.txt")), m_szErrors(dir.Path("stderr.txt"))
{
    std::vector<std::string> argv = dir.command;
    argv.insert(argv.end(), args.begin(), args.end());
    m_nPid = Launch(dir, argv, m_szOutput, m_szErrors);
}

Game::~Game()
{
    if (m_nPid > 0)
    {
        kill(m_nPid, SIGKILL);
        waitpid(m_nPid, NULL, 0);
    }
}

bool Game::HasEnded()
{
    int nStatus;
    if (m_nPid > 0 && waitpid(m_nPid, &nStatus, WNOHANG) == m_nPid)
    {
        m_nStatus = ExitStatus(nStatus);
        m_nPid = 0;
    }
    return m_nPid == 0;
}

int Game::Wait(int nMillis)
{
    if (!HasEnded())
    {
        m_nStatus = WaitForExit(m_nPid, nMillis);
        m_nPid = 0;
    }
    return m_nStatus;
}

void Game::Freeze(bool bFrozen)
{
    kill(m_nPid, bFrozen ? SIGSTOP : SIGCONT);
}

bool Game::EndsBySignal(int nSignal, int nMillis)
{
    kill(m_nPid, nSignal);
    long nDeadline = NowMillis() + nMillis;
    do
    {
        int nStatus;
        if (waitpid(m_nPid, &nStatus, WNOHANG) == m_nPid)
        {
            m_nPid = 0;
            return WIFSIGNALED(nStatus) && WTERMSIG(nStatus) == nSignal;
        }
        SleepMillis(20);
    } while (NowMillis() < nDeadline);
    return false;
}

std::string Game::Output() const
{
    return ReadWholeFile(m_szOutput);
}

std::string Game::Describe()
{
    std::string szState = HasEnded() ? "the game ended with status " + std::to_string(m_nStatus)
                                     : std::string("the game still runs");
    return szState + "; it wrote \"" + Output() + "\" and on its error output \"" +
           ReadWholeFile(m_szErrors) + "\"";
}

int RunUntilShutdown(const RunDir& dir, const std::vector<std::string>& args, Shot& shot,
                     std::string& output)
{
    std::string xwd = dir.Path("shutdown.xwd");
    std::string szGameOut = dir.Path("game.txt");
    // The game's own output goes to a file of its own, apart from the debugger's.
    // Only the main thread stops: the library's display thread must go on
    // copying the screen to the window for the screenshot to show it.
    std::string szRun = "run";
    for (const std::string& arg : args)
        szRun += " " + arg;
    szRun += " > " + szGameOut;
    std::vector<std::string> argv = {"gdb",
                                     "-q",
                                     "-batch",
                                     "-ex",
                                     "set non-stop on",
                                     "-ex",
                                     "break Terminate",
                                     "-ex",
                                     szRun,
                                     "-ex",
                                     "shell sleep 0.5",
                                     "-ex",
                                     "shell xwd -root -silent -out " + xwd,
                                     "-ex",
                                     "continue",
                                     "--args",
                                     "./ruvo"};
    pid_t nPid = Launch(dir, argv, dir.Path("gdb.txt"), dir.Path("gdb-errors.txt"));
    WaitForExit(nPid, 60000);
    shot = ReadXwdAndSave(xwd, "shutdown");
    output = ReadWholeFile(szGameOut);
    std::string szLog = ReadWholeFile(dir.Path("gdb.txt"));
    size_t nAt = szLog.find("exited with code ");
    if (nAt != std::string::npos)
        return (int)strtol(szLog.c_str() + nAt + 17, NULL, 8);
    return szLog.find("exited normally") != std::string::npos ? 0 : -1;
}
