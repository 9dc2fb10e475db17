// music.cpp -- the music over the library's MIDI player: started once, paused
// and resumed by the player's key, the wish kept in the settings.
#include "music.h"

#include "settings.h"
#include "common.h"

static int HasMusic()
{
    return g_bSound && g_pMusic;
}

// Pausing keeps the place in the tune: turned on again, it goes on from there.
static void FollowWish()
{
    if (g_bMusicOn)
        midi_resume();
    else
        midi_pause();
}

void StartMusic()
{
    if (!HasMusic())
        return;
    play_midi(g_pMusic, TRUE);
    if (!g_bMusicOn)
        midi_pause();
}

int ReadMusicKey(int nScancode)
{
    if (nScancode != KEY_MUSIC || !HasMusic())
        return 0;
    g_bMusicOn = g_bMusicOn ? 0 : -1;
    FollowWish();
    // A wish that cannot be kept still holds for this run.
    SaveSettings();
    return 1;
}

int IsMusicPlaying()
{
    return HasMusic() && g_bMusicOn;
}
