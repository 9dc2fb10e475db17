// playback.cpp -- plays music.mid through the library's sound drivers, as the
// game does, and checks that the music both moves and is heard: the MIDI
// position advances, and the output that the sound system captured is not
// silence. Then the player's music key, as the game takes it: the output
// falls silent, the choice is kept in the settings beside the capture, and
// the key again brings the music back where it stopped.
//   usage: playback <music.mid> <capture.wav>
// Needs an X display (the library starts no timers without one), ALSA's
// default output written to capture.wav, and patches.dat beside the program,
// where the library looks for the software synthesiser's instruments.
#include "common.h"
#include "music.h"
#include "settings.h"

#include <allegro.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#define BEATS_TO_PLAY 4      // how far the music must get
#define POLL_MILLIS 10       // between looks at the position
#define MAX_POLLS 2000       // 20 seconds before giving up
#define AUDIBLE_FRACTION 50  // a peak above 1/50 of full scale is heard
#define WAV_FORMAT_OFFSET 20 // the format chunk's fields, in a canonical header
#define WAV_HEADER_BYTES 44
#define QUIET_FRACTION 500 // a peak below 1/500 of full scale is silence
#define TAIL_MILLIS 1500   // for the last notes to die away and the output to empty
#define SILENCE_MILLIS 1500

static int Fail(const char* szWhat)
{
    printf("playback: %s\n", szWhat);
    return 1;
}

static unsigned ReadLittle(const std::vector<unsigned char>& bytes, size_t p, int nBytes)
{
    unsigned v = 0;
    for (int i = nBytes - 1; i >= 0; i--)
        v = v << 8 | bytes[p + i];
    return v;
}

static long FileSize(const char* szPath)
{
    struct stat st;
    return stat(szPath, &st) == 0 ? (long)st.st_size : 0;
}

// The loudest sample of a PCM wave file, from byte nFrom (past the header)
// to nTo (-1: the end), as a fraction of full scale, or -1 when the file is
// not one.
static double PeakLevel(const char* szPath, long nFrom = 0, long nTo = -1)
{
    std::ifstream file(szPath, std::ios::binary);
    std::vector<unsigned char> wav((std::istreambuf_iterator<char>(file)),
                                   std::istreambuf_iterator<char>());
    if (wav.size() <= WAV_HEADER_BYTES || ReadLittle(wav, 0, 4) != 0x46464952) // "RIFF"
        return -1;
    int nBits = ReadLittle(wav, WAV_FORMAT_OFFSET + 14, 2);
    size_t nStart = std::max((size_t)nFrom, (size_t)WAV_HEADER_BYTES) & ~(size_t)1;
    size_t nEnd = nTo < 0 ? wav.size() : std::min(wav.size(), (size_t)nTo);
    int nPeak = 0;
    if (nBits == 16)
        for (size_t p = nStart; p + 1 < nEnd; p += 2)
            nPeak = std::max(nPeak, abs((short)ReadLittle(wav, p, 2)));
    else if (nBits == 8) // unsigned, silence at 128
        for (size_t p = nStart; p < nEnd; p++)
            nPeak = std::max(nPeak, abs(wav[p] - 128) << 8);
    else
        return -1;
    return nPeak / 32768.0;
}

static std::string ReadWholeFile(const char* szPath)
{
    std::ifstream file(szPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Waits for the music to reach nBeat, for 20 seconds at most. Returns the
// beat reached.
static int PlayBeats(int nBeat)
{
    for (int i = 0; i < MAX_POLLS && midi_pos < nBeat; i++)
        rest(POLL_MILLIS);
    return midi_pos;
}

int main(int argc, char* argv[])
{
    if (argc != 3)
        return Fail("usage: playback <music.mid> <capture.wav>");
    if (allegro_init() != 0 || install_timer() != 0)
        return Fail("the library cannot start (is there a display?)");
    if (install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, "") != 0)
        return Fail(allegro_error);
    printf("playback: digital %s, MIDI %s\n", digi_driver->name, midi_driver->name);
    if (midi_driver->id != MIDI_DIGMID)
        return Fail("the software synthesiser did not start: no instruments?");
    MIDI* pMusic = load_midi(argv[1]);
    if (!pMusic)
        return Fail("load_midi failed");
    // The instruments are read at once: the game then sets its data password
    // for good, and the library cannot read the instrument set behind it.
    if (load_midi_patches() != 0)
        return Fail("the instrument set cannot be loaded");
    packfile_password(RUVO_DATA_PASSWORD);
    // The game keeps the player's choice beside its save: here, beside the capture.
    std::string szDir(argv[2]);
    szDir = szDir.substr(0, szDir.find_last_of('/') + 1);
    if (!szDir.empty() && chdir(szDir.c_str()) != 0)
        return Fail("cannot go to the capture's folder");
    const char* szCapture = strrchr(argv[2], '/') ? strrchr(argv[2], '/') + 1 : argv[2];
    g_bSound = -1;
    g_pMusic = pMusic;
    LoadSettings();
    StartMusic();
    int nReached = PlayBeats(BEATS_TO_PLAY);
    printf("playback: reached beat %d\n", nReached);
    if (nReached < BEATS_TO_PLAY)
        return Fail("the music did not move");
    double dPeak = PeakLevel(szCapture);
    printf("playback: captured peak %.3f of full scale\n", dPeak);
    if (dPeak * AUDIBLE_FRACTION < 1)
        return Fail("the output was silent");

    // The music key: the output falls silent once the last notes have died away.
    if (!ReadMusicKey(KEY_MUSIC) || IsMusicPlaying())
        return Fail("the music key was not taken");
    int nStopped = midi_pos;
    rest(TAIL_MILLIS);
    long nQuietFrom = FileSize(szCapture);
    rest(SILENCE_MILLIS);
    double dQuiet = PeakLevel(szCapture, nQuietFrom, FileSize(szCapture));
    printf("playback: turned off at beat %d, peak %.4f over %ld bytes\n", nStopped, dQuiet,
           FileSize(szCapture) - nQuietFrom);
    if (FileSize(szCapture) <= nQuietFrom || dQuiet * QUIET_FRACTION > 1)
        return Fail("the music key did not silence the output");
    if (midi_pos > nStopped + 1)
        return Fail("the music went on unheard");
    if (ReadWholeFile(SETTINGS_FILE).find("MUSIC 0") == std::string::npos)
        return Fail("the settings do not keep the music off");

    // Again: the music comes back from where it stopped, and is heard.
    long nBackFrom = FileSize(szCapture);
    if (!ReadMusicKey(KEY_MUSIC) || !IsMusicPlaying())
        return Fail("the music key did not turn the music on again");
    nReached = PlayBeats(midi_pos + BEATS_TO_PLAY);
    double dBack = PeakLevel(szCapture, nBackFrom, FileSize(szCapture));
    printf("playback: on again from beat %d to %d, peak %.3f\n", nStopped, nReached, dBack);
    stop_midi();
    remove_sound(); // closes the output, so that the capture is complete
    destroy_midi(pMusic);
    if (nReached < nStopped + BEATS_TO_PLAY || dBack * AUDIBLE_FRACTION < 1)
        return Fail("the music did not come back");
    if (ReadWholeFile(SETTINGS_FILE).find("MUSIC") != std::string::npos)
        return Fail("the settings still keep the music off");
    return 0;
}
END_OF_MAIN()
