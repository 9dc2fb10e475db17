// playback.cpp -- plays music.mid through the library's sound drivers, as the
// game does, and checks that the music both moves and is heard: the MIDI
// position advances, and the output that the sound system captured is not
// silence.
//   usage: playback <music.mid> <capture.wav>
// Needs an X display (the library starts no timers without one), ALSA's
// default output written to capture.wav, and patches.dat beside the program,
// where the library looks for the software synthesiser's instruments.
#include <allegro.h>

#include <cstdio>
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

// The loudest sample of a PCM wave file as a fraction of full scale, or -1
// when the file is not one.
static double PeakLevel(const char* szPath)
{
    std::ifstream file(szPath, std::ios::binary);
    std::vector<unsigned char> wav((std::istreambuf_iterator<char>(file)),
                                   std::istreambuf_iterator<char>());
    if (wav.size() <= WAV_HEADER_BYTES || ReadLittle(wav, 0, 4) != 0x46464952) // "RIFF"
        return -1;
    int nBits = ReadLittle(wav, WAV_FORMAT_OFFSET + 14, 2);
    int nPeak = 0;
    if (nBits == 16)
        for (size_t p = WAV_HEADER_BYTES; p + 1 < wav.size(); p += 2)
            nPeak = std::max(nPeak, abs((short)ReadLittle(wav, p, 2)));
    else if (nBits == 8) // unsigned, silence at 128
        for (size_t p = WAV_HEADER_BYTES; p < wav.size(); p++)
            nPeak = std::max(nPeak, abs(wav[p] - 128) << 8);
    else
        return -1;
    return nPeak / 32768.0;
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
    play_midi(pMusic, TRUE);
    for (int i = 0; i < MAX_POLLS && midi_pos < BEATS_TO_PLAY; i++)
        rest(POLL_MILLIS);
    int nReached = midi_pos;
    stop_midi();
    remove_sound(); // closes the output, so that the capture is complete
    destroy_midi(pMusic);
    printf("playback: reached beat %d\n", nReached);
    if (nReached < BEATS_TO_PLAY)
        return Fail("the music did not move");
    double dPeak = PeakLevel(argv[2]);
    printf("playback: captured peak %.3f of full scale\n", dPeak);
    if (dPeak * AUDIBLE_FRACTION < 1)
        return Fail("the output was silent");
    return 0;
}
END_OF_MAIN()
