// menu.h -- the menu's four entries: which one is selected and the rows of
// the screen they stand on, for the menu drawn and for a tap on it.
#ifndef RUVO_MENU_H
#define RUVO_MENU_H

#define MENU_ENTRIES 4

extern int g_nMenuPos; // selected menu entry, 0..3

// The screen y of entry nEntry's letters (0..3).
int MenuEntryY(int nEntry);
// The menu entry whose row holds row nY of the screen, or -1.
int MenuEntryAt(int nY);

#endif
