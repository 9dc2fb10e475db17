// music.h -- the looping music, and the player's key that turns it off and on
// again at any moment, the choice kept in the settings for the next run.
#ifndef RUVO_MUSIC_H
#define RUVO_MUSIC_H

#include <allegro.h>

#define KEY_MUSIC KEY_S // neither the game's nor a browser's

// Starts the music looping, held still when the player turned it off. Does
// nothing without a sound device (-NOSOUND) or without music.mid.
void StartMusic();
// Gives a key to the music. Returns 1 when it took it: S turns the music off,
// or on again where it stopped, in every state, and keeps that for the next
// run. Returns 0 otherwise, and always without a sound device or music.
int ReadMusicKey(int nScancode);
// Whether music is heard: sound, music.mid and the player's wish.
int IsMusicPlaying();

#endif
