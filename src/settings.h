// settings.h -- the player's settings kept from run to run in a small file
// beside the save slot: the floor grid, with G, which turns it on or off,
// and whether the music plays.
#ifndef RUVO_SETTINGS_H
#define RUVO_SETTINGS_H

#define SETTINGS_FILE "./settings"

extern int g_bFloorGrid; // the floor grid is drawn under the playfield, 0 or -1
extern int g_bMusicOn;   // the player wants the music, 0 or -1

// Replaces the settings by SETTINGS_FILE. A file missing or damaged in any way
// leaves every setting at its default: the floor grid off, the music on.
void LoadSettings();
// Writes the settings to SETTINGS_FILE as durably as the slot. Returns 1, or
// 0 when any step fails; the previous file is then intact.
int SaveSettings();
// Gives a key pressed during play to the settings. Returns 1 when it took
// it: G in play, the menu closed, turns the floor grid on or off and keeps
// that for the next run. Returns 0 otherwise.
int ReadSettingsKey(int nScancode);

#endif
