// drivers_web.cpp -- the library's drivers in a web browser: the system, the
// 16-bit screen, the keyboard, the 70 Hz clock, sound mixed into WebAudio,
// the Gamepad API's pad, and the browser's turn at every wait.
//
// Everything runs on the browser's one thread. The game gives it control only
// inside vsync(), rest() and rest(0), which sleep through emscripten_sleep;
// while the game sleeps, key events, the pad and the sound call into the
// library the way the unix threads would. The clock has no thread or timer
// of its own: the time passed is handed to the library as each wait ends and
// as the sound asks for more, so the game wakes only when it has work. The program
// defines the library's system driver list, so the library's unix drivers,
// its timer thread and background manager are never linked.
#include "drivers_web.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#define SYSTEM_WEB AL_ID('W', 'E', 'B', 'S')
#define GFX_WEB AL_ID('W', 'E', 'B', 'G')
#define KEYBOARD_WEB AL_ID('W', 'E', 'B', 'K')
#define TIMER_WEB AL_ID('W', 'E', 'B', 'T')
#define DIGI_WEB AL_ID('W', 'E', 'B', 'D')
#define JOY_TYPE_WEB AL_ID('W', 'E', 'B', 'J')

// The most clock time handed to the library at once: a hidden tab runs its
// timers about once a second, and the game's clock then slips instead of
// firing a burst of ticks when the player comes back.
#define TIMER_MAX_CATCHUP (TIMERS_PER_SECOND / 10)
#define AUDIO_RATE 44100
#define AUDIO_AHEAD_FRAMES 8192   // mixed ahead of the player's ears: 186 ms
#define AUDIO_MIX_FRAMES 1024     // per block of the library's mixer
#define HOST_PROGRAM "/ruvo/ruvo" // the game's files stand beside it

static int s_bYielded = 0;

// --- the clock -----------------------------------------------------------

static int s_bTimerOn = 0;
static double s_fTimerOriginMs; // browser time of the library's tick 0
static long long s_nTicksSent;  // library ticks handed over so far

// Hands the browser time passed since the last call to the library.
static void PollClock()
{
    if (!s_bTimerOn)
        return;
    long long nDue =
        (long long)((emscripten_get_now() - s_fTimerOriginMs) * (TIMERS_PER_SECOND / 1000.0));
    long long nLate = nDue - s_nTicksSent;
    if (nLate <= 0)
        return;
    if (nLate > TIMER_MAX_CATCHUP)
    {
        s_fTimerOriginMs += (nLate - TIMER_MAX_CATCHUP) * 1000.0 / TIMERS_PER_SECOND;
        nLate = TIMER_MAX_CATCHUP;
    }
    s_nTicksSent += nLate;
    _handle_timer_tick((int)nLate);
}

void SleepInBrowser(int nMs)
{
    emscripten_sleep(nMs);
    s_bYielded = 1;
    PollClock();
}

int TakeBrowserTurn()
{
    int bYielded = s_bYielded;
    s_bYielded = 0;
    return bYielded;
}

static int InitTimer()
{
    s_fTimerOriginMs = emscripten_get_now();
    s_nTicksSent = 0;
    s_bTimerOn = 1;
    return 0;
}

static void ExitTimer()
{
    s_bTimerOn = 0;
}

// rest() and rest_callback(): a turn for the browser until the time is up.
static void Rest(unsigned int nMs, void (*pCallback)())
{
    double fEnd = emscripten_get_now() + nMs;
    for (;;)
    {
        if (pCallback)
            pCallback();
        double fLeft = fEnd - emscripten_get_now();
        if (fLeft <= 0)
            break;
        SleepInBrowser(pCallback ? 0 : (int)ceil(fLeft));
    }
}

static TIMER_DRIVER s_Timer = {TIMER_WEB, empty_string, empty_string, "Browser clock",
                               InitTimer, ExitTimer,    NULL,         NULL,
                               NULL,      NULL, // the library keeps the callbacks
                               NULL,      NULL, // no retrace of its own
                               Rest};

// --- the screen ----------------------------------------------------------

static std::vector<uint16_t> s_Pixels;

// vsync(): waits for the library's next retrace tick, counted at 70 Hz from
// the browser's clock as its own retrace simulation counts them.
static void WaitRetrace()
{
    int nRetrace = retrace_count;
    if (!s_bTimerOn)
    {
        SleepInBrowser(1000 / 70);
        return;
    }
    do
    {
        long long nPer = _vsync_speed;
        double fNext = s_fTimerOriginMs +
                       (double)((s_nTicksSent / nPer + 1) * nPer) * 1000.0 / TIMERS_PER_SECOND;
        double fLeft = fNext - emscripten_get_now();
        SleepInBrowser(fLeft > 1 ? (int)ceil(fLeft) : 1);
    } while (retrace_count == nRetrace);
}

static BITMAP* InitGfx(int nW, int nH, int nVirtualW, int nVirtualH, int nDepth);
static void ExitGfx(BITMAP*);

static GFX_DRIVER s_Gfx = {GFX_WEB,
                           empty_string,
                           empty_string,
                           "Browser canvas",
                           InitGfx,
                           ExitGfx,
                           NULL, // scroll
                           WaitRetrace,
                           NULL, // palette: no 8-bit modes
                           NULL,
                           NULL,
                           NULL, // request_scroll, poll_scroll, triple buffering
                           NULL,
                           NULL,
                           NULL,
                           NULL, // video bitmaps
                           NULL,
                           NULL, // system bitmaps
                           NULL,
                           NULL,
                           NULL,
                           NULL, // hardware mouse cursor
                           NULL,
                           NULL,
                           NULL,
                           NULL, // drawing mode, state, blender
                           NULL, // mode list
                           0,
                           0,    // size, set by InitGfx
                           TRUE, // linear
                           0,
                           0,
                           0,
                           0,
                           TRUE}; // windowed

static void ExitGfx(BITMAP*)
{
    s_Pixels.clear();
    s_Pixels.shrink_to_fit();
}

// A plain 565 buffer as the screen; the display shows it on the page.
static BITMAP* InitGfx(int nW, int nH, int nVirtualW, int nVirtualH, int nDepth)
{
    if (nDepth != 16 || nVirtualW > nW || nVirtualH > nH)
    {
        ustrzcpy(allegro_error, ALLEGRO_ERROR_SIZE, "Only a 16-bit screen without scrolling");
        return NULL;
    }
    // Red high, as the game's data file is converted on loading.
    _rgb_r_shift_16 = 11;
    _rgb_g_shift_16 = 5;
    _rgb_b_shift_16 = 0;
    s_Pixels.assign((size_t)nW * nH, 0);
    BITMAP* pScreen = _make_bitmap(nW, nH, (uintptr_t)s_Pixels.data(), &s_Gfx, nDepth, nW * 2);
    if (!pScreen)
        return NULL;
    s_Gfx.w = nW;
    s_Gfx.h = nH;
    s_Gfx.vid_mem = nW * nH * 2;
    return pScreen;
}

// --- the keyboard --------------------------------------------------------

struct KeyCode
{
    const char* szCode; // KeyboardEvent.code: the key's place, whatever the layout
    int nScancode;
};

static const KeyCode s_KeyCodes[] = {
    {"Escape", KEY_ESC},
    {"Backquote", KEY_TILDE},
    {"Minus", KEY_MINUS},
    {"Equal", KEY_EQUALS},
    {"Backspace", KEY_BACKSPACE},
    {"Tab", KEY_TAB},
    {"BracketLeft", KEY_OPENBRACE},
    {"BracketRight", KEY_CLOSEBRACE},
    {"Enter", KEY_ENTER},
    {"Semicolon", KEY_COLON},
    {"Quote", KEY_QUOTE},
    {"Backslash", KEY_BACKSLASH},
    {"IntlBackslash", KEY_BACKSLASH2},
    {"Comma", KEY_COMMA},
    {"Period", KEY_STOP},
    {"Slash", KEY_SLASH},
    {"Space", KEY_SPACE},
    {"Insert", KEY_INSERT},
    {"Delete", KEY_DEL},
    {"Home", KEY_HOME},
    {"End", KEY_END},
    {"PageUp", KEY_PGUP},
    {"PageDown", KEY_PGDN},
    {"ArrowLeft", KEY_LEFT},
    {"ArrowRight", KEY_RIGHT},
    {"ArrowUp", KEY_UP},
    {"ArrowDown", KEY_DOWN},
    {"NumpadDivide", KEY_SLASH_PAD},
    {"NumpadMultiply", KEY_ASTERISK},
    {"NumpadSubtract", KEY_MINUS_PAD},
    {"NumpadAdd", KEY_PLUS_PAD},
    {"NumpadDecimal", KEY_DEL_PAD},
    {"NumpadEnter", KEY_ENTER_PAD},
    {"Pause", KEY_PAUSE},
    {"ShiftLeft", KEY_LSHIFT},
    {"ShiftRight", KEY_RSHIFT},
    {"ControlLeft", KEY_LCONTROL},
    {"ControlRight", KEY_RCONTROL},
    {"AltLeft", KEY_ALT},
    {"AltRight", KEY_ALTGR},
};

// The function keys are left to the browser (F5 reloads, F11 is the full
// screen's): the game has no use for them.
static int FindScancode(const char* szCode)
{
    if (!strncmp(szCode, "Key", 3) && szCode[3] >= 'A' && szCode[3] <= 'Z' && !szCode[4])
        return KEY_A + (szCode[3] - 'A');
    if (!strncmp(szCode, "Digit", 5) && szCode[5] >= '0' && szCode[5] <= '9' && !szCode[6])
        return KEY_0 + (szCode[5] - '0');
    if (!strncmp(szCode, "Numpad", 6) && szCode[6] >= '0' && szCode[6] <= '9' && !szCode[7])
        return KEY_0_PAD + (szCode[6] - '0');
    for (const KeyCode& code : s_KeyCodes)
        if (!strcmp(szCode, code.szCode))
            return code.nScancode;
    return 0;
}

// The character a press puts in the buffer: control codes for the editing
// keys, the key's own character when it is one (Ctrl+letter gives 1-26),
// else 0; -1 for the modifiers, which put nothing there.
static int KeyCharacter(const EmscriptenKeyboardEvent* pEvent, int nScancode)
{
    switch (nScancode)
    {
    case KEY_ENTER:
    case KEY_ENTER_PAD:
        return 13;
    case KEY_ESC:
        return 27;
    case KEY_BACKSPACE:
        return 8;
    case KEY_TAB:
        return 9;
    case KEY_DEL:
        return 127;
    }
    if (nScancode >= KEY_MODIFIERS)
        return -1;
    const unsigned char* k = (const unsigned char*)pEvent->key;
    int c = 0, nLength = 0;
    if (k[0] < 0x80)
        c = k[0], nLength = 1;
    else if ((k[0] & 0xE0) == 0xC0)
        c = ((k[0] & 0x1F) << 6) | (k[1] & 0x3F), nLength = 2;
    else if ((k[0] & 0xF0) == 0xE0)
        c = ((k[0] & 0x0F) << 12) | ((k[1] & 0x3F) << 6) | (k[2] & 0x3F), nLength = 3;
    if (nLength == 0 || k[nLength] != 0 || c <= 0)
        return 0;
    if (pEvent->ctrlKey && isalpha(c))
        return c & 0x1F;
    return c;
}

static void ReadShifts(const EmscriptenKeyboardEvent* pEvent)
{
    int nFlags = _key_shifts & (KB_SCROLOCK_FLAG | KB_NUMLOCK_FLAG | KB_CAPSLOCK_FLAG);
    if (pEvent->shiftKey)
        nFlags |= KB_SHIFT_FLAG;
    if (pEvent->ctrlKey)
        nFlags |= KB_CTRL_FLAG;
    if (pEvent->altKey)
        nFlags |= KB_ALT_FLAG;
    _key_shifts = nFlags;
}

// Keys the game knows do only the game's work: no scrolling, no focus moving.
// Ctrl and Meta combinations stay the browser's (reload, tabs, tools).
static EM_BOOL OnKey(int nType, const EmscriptenKeyboardEvent* pEvent, void*)
{
    int nScancode = FindScancode(pEvent->code);
    if (!nScancode || pEvent->metaKey)
        return EM_FALSE;
    ReadShifts(pEvent);
    if (nType == EMSCRIPTEN_EVENT_KEYDOWN)
        _handle_key_press(KeyCharacter(pEvent, nScancode), nScancode);
    else
        _handle_key_release(nScancode);
    return !pEvent->ctrlKey;
}

// The keys held when the page loses the keyboard are let go: their release
// goes elsewhere.
static EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void*)
{
    for (int i = 1; i < KEY_MAX; i++)
        if (key[i])
            _handle_key_release(i);
    _key_shifts &= KB_SCROLOCK_FLAG | KB_NUMLOCK_FLAG | KB_CAPSLOCK_FLAG;
    return EM_FALSE;
}

static int InitKeyboard()
{
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, NULL, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, NULL, EM_TRUE, OnKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, NULL, EM_TRUE, OnBlur);
    return 0;
}

static void ExitKeyboard()
{
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, NULL, EM_TRUE, NULL);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, NULL, EM_TRUE, NULL);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, NULL, EM_TRUE, NULL);
}

static KEYBOARD_DRIVER s_Keyboard = {KEYBOARD_WEB, empty_string, empty_string, "Browser keyboard",
                                     FALSE, // the browser repeats a held key itself
                                     InitKeyboard, ExitKeyboard, NULL,         NULL,
                                     NULL,         NULL,         NULL,         NULL,
                                     NULL};

// --- sound ---------------------------------------------------------------

// The game's mixer feeds an AudioWorklet on the audio thread through its
// port, keeping nAhead frames queued there: each time the node tells what it
// played, the page mixes as much again. Where the page has no AudioWorklet
// (served over plain http from another machine) a ScriptProcessorNode pulls
// the frames on the page's thread instead. The output is a gain node there
// from the start; the context starts suspended until the player's first key
// or click. Running dry while playing is counted as an underrun.
EM_JS(int, JsOpenAudio, (int nRate, int nAhead, int nBlock), {
    var AC = window.AudioContext || window.webkitAudioContext;
    if (!AC)
        return 0;
    var context;
    try
    {
        context = new AC({sampleRate : nRate});
    }
    catch (e)
    {
        context = new AC();
    }
    var output = context.createGain();
    output.connect(context.destination);
    var audio = Ruvo.audio = {context : context, output : output};
    var mix = function(nFrames)
    {
        var at = Module['_PullAudio'](nFrames) >> 1;
        var frames = new Float32Array(2 * nFrames);
        for (var i = 0; i < frames.length; i++)
            frames[i] = HEAP16[at + i] / 32768;
        return frames;
    };
    var pullOnThisThread = function()
    {
        // Its blocks come in powers of two: the largest within the frames ahead.
        var node = context.createScriptProcessor(1 << (31 - Math.clz32(nAhead)), 0, 2);
        node.onaudioprocess = function(ev)
        {
            if (context.state == 'running' && ev.playbackTime < context.currentTime)
                Ruvo.underruns++;
            var left = ev.outputBuffer.getChannelData(0);
            var right = ev.outputBuffer.getChannelData(1);
            var frames = mix(left.length);
            for (var i = 0; i < left.length; i++)
            {
                left[i] = frames[2 * i];
                right[i] = frames[2 * i + 1];
            }
        };
        node.connect(output);
        audio.node = node;
    };
    var feedWorklet = function()
    {
        var node = new AudioWorkletNode(context, 'ruvo-sound',
                                        {numberOfInputs : 0, outputChannelCount : [2]});
        var queued = 0;
        var topUp = function()
        {
            for (; queued < nAhead; queued += nBlock)
            {
                var frames = mix(nBlock);
                node.port.postMessage(frames, [frames.buffer]);
            }
        };
        node.port.onmessage = function(ev)
        {
            if (Ruvo.audio != audio)
                return;
            queued -= ev.data.played;
            if (ev.data.dry)
                Ruvo.underruns++;
            topUp();
        };
        topUp();
        node.connect(output);
        audio.node = node;
    };
    if (context.audioWorklet)
        context.audioWorklet.addModule('sound.js')
            .then(
                function() {
                    if (Ruvo.audio == audio)
                        feedWorklet();
                },
                pullOnThisThread);
    else
        pullOnThisThread();
    var resume = function()
    {
        if (context.state == 'suspended')
            context.resume();
    };
    window.addEventListener('keydown', resume, true);
    window.addEventListener('pointerdown', resume, true);
    return context.sampleRate | 0;
});

EM_JS(void, JsCloseAudio, (void), {
    if (!Ruvo.audio)
        return;
    if (Ruvo.audio.node)
        Ruvo.audio.node.disconnect();
    Ruvo.audio.context.close();
    Ruvo.audio = null;
});

static std::vector<int16_t> s_Mixed;  // the mixer's last block, stereo
static std::vector<int16_t> s_Queued; // mixed frames not yet pulled
static std::vector<int16_t> s_Pulled; // what the page takes this time
static int s_bMixing;                 // the mixer is there to pull from
static int DetectDigi(int bInput);
static int InitDigi(int bInput, int nVoices);
static void ExitDigi(int);
static int DigiBufferSize();

static DIGI_DRIVER s_Digi = {DIGI_WEB,
                             empty_string,
                             empty_string,
                             "WebAudio",
                             0,
                             0,
                             MIXER_MAX_SFX,
                             MIXER_DEF_SFX,
                             DetectDigi,
                             InitDigi,
                             ExitDigi,
                             NULL,
                             NULL,
                             NULL,
                             NULL,
                             DigiBufferSize,
                             _mixer_init_voice,
                             _mixer_release_voice,
                             _mixer_start_voice,
                             _mixer_stop_voice,
                             _mixer_loop_voice,
                             _mixer_get_position,
                             _mixer_set_position,
                             _mixer_get_volume,
                             _mixer_set_volume,
                             _mixer_ramp_volume,
                             _mixer_stop_volume_ramp,
                             _mixer_get_frequency,
                             _mixer_set_frequency,
                             _mixer_sweep_frequency,
                             _mixer_stop_frequency_sweep,
                             _mixer_get_pan,
                             _mixer_set_pan,
                             _mixer_sweep_pan,
                             _mixer_stop_pan_sweep,
                             _mixer_set_echo,
                             _mixer_set_tremolo,
                             _mixer_set_vibrato,
                             0,
                             0,
                             NULL,
                             NULL,
                             NULL,
                             NULL,
                             NULL,
                             NULL};

// The mixer makes fixed blocks; the page asks for its own size. The clock
// is brought up to date first, so that the music moves on in step with the
// sound even where the browser runs the page's timers once a second (a tab
// in the background).
extern "C" EMSCRIPTEN_KEEPALIVE int16_t* PullAudio(int nFrames)
{
    // The node can still ask for a block it had queued before the game
    // closed its sound, even after the game has ended: that block is silent.
    if (!s_bMixing)
    {
        s_Pulled.assign(nFrames * 2, 0);
        return s_Pulled.data();
    }
    PollClock();
    while ((int)s_Queued.size() < nFrames * 2)
    {
        _mix_some_samples((uintptr_t)s_Mixed.data(), 0, TRUE);
        s_Queued.insert(s_Queued.end(), s_Mixed.begin(), s_Mixed.end());
    }
    s_Pulled.assign(s_Queued.begin(), s_Queued.begin() + nFrames * 2);
    s_Queued.erase(s_Queued.begin(), s_Queued.begin() + nFrames * 2);
    return s_Pulled.data();
}

static int DetectDigi(int bInput)
{
    return !bInput;
}

static int InitDigi(int bInput, int nVoices)
{
    if (bInput)
        return -1;
    int nRate = JsOpenAudio(AUDIO_RATE, AUDIO_AHEAD_FRAMES, AUDIO_MIX_FRAMES);
    if (!nRate)
    {
        ustrzcpy(allegro_error, ALLEGRO_ERROR_SIZE, "This browser has no WebAudio");
        return -1;
    }
    _sound_freq = nRate;
    _sound_bits = 16;
    _sound_stereo = TRUE;
    s_Mixed.assign(AUDIO_MIX_FRAMES * 2, 0);
    s_Queued.clear();
    s_Digi.voices = nVoices;
    if (_mixer_init(AUDIO_MIX_FRAMES * 2, nRate, TRUE, TRUE, &s_Digi.voices) != 0)
    {
        JsCloseAudio();
        return -1;
    }
    s_bMixing = 1;
    return 0;
}

static void ExitDigi(int)
{
    s_bMixing = 0;
    JsCloseAudio();
    _mixer_exit();
}

static int DigiBufferSize()
{
    return AUDIO_MIX_FRAMES;
}

// --- the pad ---------------------------------------------------------------

// The Gamepad API's standard mapping, given in the order of the Linux xpad
// driver's buttons (A, B, X, Y, LB, RB, Back, Start, Guide, the sticks'
// clicks) so the pad reads as an Xbox pad; its d-pad is the second stick.
static const int s_nStandardButtons[] = {0, 1, 2, 3, 4, 5, 8, 9, 16, 10, 11};
static const char* const s_szButtonNames[] = {"A",    "B",     "X",     "Y",  "LB", "RB",
                                              "Back", "Start", "Guide", "LS", "RS"};
#define PAD_BUTTONS ((int)(sizeof s_nStandardButtons / sizeof *s_nStandardButtons))
#define STANDARD_BUTTONS 17
#define STANDARD_DPAD_UP 12 // then down, left, right
#define STICK_HALF 64       // of 128: a stick pushed this far is a digital push

// The first pad with the standard mapping: its buttons down (1) or up, and
// its left stick's two axes (-1..1). Returns 0 when there is none.
EM_JS(int, JsReadPad, (int* pButtons, float* pAxes), {
    var pads = navigator.getGamepads ? navigator.getGamepads() : [];
    for (var i = 0; i < pads.length; i++)
    {
        var pad = pads[i];
        if (!pad || !pad.connected || pad.mapping != 'standard')
            continue;
        for (var b = 0; b < 17; b++)
            HEAP32[(pButtons >> 2) + b] = b < pad.buttons.length && pad.buttons[b].pressed ? 1 : 0;
        HEAPF32[pAxes >> 2] = pad.axes[0] || 0;
        HEAPF32[(pAxes >> 2) + 1] = pad.axes[1] || 0;
        return 1;
    }
    return 0;
});

static void SetAxis(JOYSTICK_AXIS_INFO* pAxis, int nPos)
{
    pAxis->pos = nPos;
    pAxis->d1 = nPos < -STICK_HALF;
    pAxis->d2 = nPos > STICK_HALF;
}

static int AxisPosition(float f)
{
    int n = (int)lrintf(f * 128);
    return n < -128 ? -128 : n > 127 ? 127 : n;
}

static int PollPadDriver()
{
    int nButtons[STANDARD_BUTTONS] = {0};
    float fAxes[2] = {0, 0};
    JsReadPad(nButtons, fAxes);
    for (int b = 0; b < PAD_BUTTONS; b++)
        joy[0].button[b].b = nButtons[s_nStandardButtons[b]];
    SetAxis(&joy[0].stick[0].axis[0], AxisPosition(fAxes[0]));
    SetAxis(&joy[0].stick[0].axis[1], AxisPosition(fAxes[1]));
    const int* pDpad = nButtons + STANDARD_DPAD_UP;
    SetAxis(&joy[0].stick[1].axis[0], pDpad[2] ? -128 : pDpad[3] ? 127 : 0);
    SetAxis(&joy[0].stick[1].axis[1], pDpad[0] ? -128 : pDpad[1] ? 127 : 0);
    return 0;
}

static void DescribeStick(JOYSTICK_STICK_INFO* pStick, const char* szName)
{
    pStick->flags = JOYFLAG_DIGITAL | JOYFLAG_ANALOGUE | JOYFLAG_SIGNED;
    pStick->num_axis = 2;
    pStick->name = szName;
    pStick->axis[0].name = "X";
    pStick->axis[1].name = "Y";
}

static int InitPadDriver()
{
    int nButtons[STANDARD_BUTTONS];
    float fAxes[2];
    if (!JsReadPad(nButtons, fAxes))
        return -1;
    num_joysticks = 1;
    memset(&joy[0], 0, sizeof joy[0]);
    joy[0].flags = JOYFLAG_DIGITAL | JOYFLAG_ANALOGUE;
    joy[0].num_sticks = 2;
    DescribeStick(&joy[0].stick[0], "Left stick");
    DescribeStick(&joy[0].stick[1], "D-pad");
    joy[0].num_buttons = PAD_BUTTONS;
    for (int b = 0; b < PAD_BUTTONS; b++)
        joy[0].button[b].name = s_szButtonNames[b];
    return PollPadDriver();
}

static void ExitPadDriver() {}

static JOYSTICK_DRIVER s_Pad = {JOY_TYPE_WEB,  empty_string,  empty_string,  "Gamepad API",
                                InitPadDriver, ExitPadDriver, PollPadDriver, NULL,
                                NULL,          NULL,          NULL};

// --- the system ------------------------------------------------------------

static int InitSystem()
{
    os_type = OSTYPE_UNKNOWN;
    os_multitasking = TRUE;
    return 0;
}

// The library shuts down as the game ends: the page says so once the game's
// last line is out.
static void ExitSystem()
{
    EM_ASM({
        setTimeout(
            function() { Ruvo.end(); }, 0);
    });
}

static void GetExecutableName(char* szOutput, int nSize)
{
    ustrzcpy(szOutput, nSize, HOST_PROGRAM);
}

EM_JS(void, JsSetTitle, (const char* szTitle), { document.title = UTF8ToString(szTitle); });

static void SetWindowTitle(AL_CONST char* szTitle)
{
    JsSetTitle(szTitle);
}

static int SetCloseButtonCallback(void (*)())
{
    return -1;
}

static void ShowMessage(AL_CONST char* szMessage)
{
    printf("%s\n", szMessage);
}

static int DesktopDepth()
{
    return 32;
}

static int DesktopResolution(int* pW, int* pH)
{
    *pW = EM_ASM_INT({ return window.screen.width | 0; });
    *pH = EM_ASM_INT({ return window.screen.height | 0; });
    return 0;
}

// rest(0): a turn for the browser.
static void YieldTimeslice()
{
    SleepInBrowser(0);
}

// One thread: a lock is a token nobody else ever holds.
static void* CreateLock()
{
    static int s_nToken;
    return &s_nToken;
}

static void UseLock(void*) {}

static _DRIVER_INFO s_GfxList[] = {{GFX_WEB, &s_Gfx, TRUE}, {0, NULL, 0}};
static _DRIVER_INFO s_KeyboardList[] = {{KEYBOARD_WEB, &s_Keyboard, TRUE}, {0, NULL, 0}};
static _DRIVER_INFO s_TimerList[] = {{TIMER_WEB, &s_Timer, TRUE}, {0, NULL, 0}};
static _DRIVER_INFO s_DigiList[] = {{DIGI_WEB, &s_Digi, TRUE}, {0, NULL, 0}};
static _DRIVER_INFO s_MidiList[] = {{MIDI_DIGMID, &midi_digmid, TRUE}, {0, NULL, 0}};
static _DRIVER_INFO s_PadList[] = {{JOY_TYPE_WEB, &s_Pad, TRUE}, {0, NULL, 0}};
static _DRIVER_INFO s_NoList[] = {{0, NULL, 0}};

static _DRIVER_INFO* GfxDrivers()
{
    return s_GfxList;
}
static _DRIVER_INFO* KeyboardDrivers()
{
    return s_KeyboardList;
}
static _DRIVER_INFO* TimerDrivers()
{
    return s_TimerList;
}
static _DRIVER_INFO* DigiDrivers()
{
    return s_DigiList;
}
static _DRIVER_INFO* MidiDrivers()
{
    return s_MidiList;
}
static _DRIVER_INFO* PadDrivers()
{
    return s_PadList;
}
static _DRIVER_INFO* NoDrivers()
{
    return s_NoList;
}

static SYSTEM_DRIVER s_System = {
    SYSTEM_WEB,
    empty_string,
    empty_string,
    "Web browser",
    InitSystem,
    ExitSystem,
    GetExecutableName,
    NULL,
    SetWindowTitle,
    SetCloseButtonCallback,
    ShowMessage,
    NULL, // assert
    NULL,
    NULL, // console state
    NULL,
    NULL,
    NULL,
    NULL,
    NULL, // bitmap hooks
    NULL,
    NULL, // hardware palette
    NULL, // the library's own drawing
    NULL,
    NULL, // display switching: the display follows the page's focus itself
    DesktopDepth,
    DesktopResolution,
    NULL,
    YieldTimeslice,
    CreateLock,
    UseLock,
    UseLock,
    UseLock,
    GfxDrivers,
    DigiDrivers,
    MidiDrivers,
    KeyboardDrivers,
    NoDrivers, // mouse
    PadDrivers,
    TimerDrivers};

// Replaces the library's list of unix systems, which is then never linked.
extern "C" _DRIVER_INFO _system_driver_list[] = {{SYSTEM_WEB, &s_System, TRUE}, {0, NULL, 0}};
