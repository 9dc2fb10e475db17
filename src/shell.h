// shell.h -- start-up with its boot log, the switches, the display and the
// back buffer, sound and music, and shutdown.
#ifndef RUVO_SHELL_H
#define RUVO_SHELL_H

// Applies -NOSOUND, -NOROTATE, -NOVSYNC, -WINDOW and -NOJOYSTICK (whole, any
// case). Returns 0.
int CmdLine(int argc, char* argv[]);
// Library, graphics, boot background and log, keyboard, timers, sound.
// Returns 0, ERR_ALLEGRO or ERR_GFX.
int Initialise();
// The display with its 640x480 16-bit picture, and a fresh back buffer.
// Returns 0 or ERR_GFX.
int InitGraphics();
// Sound engine and music.mid (optional). Returns 0 or ERR_SOUND.
int InitSound();
// Releases everything that exists, in a fixed order; safe after any failure.
void Terminate();

#endif
