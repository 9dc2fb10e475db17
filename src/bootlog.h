// bootlog.h -- the boot log: the steps of start-up written down the screen one
// line each, with their outcomes, until the player passes it.
#ifndef RUVO_BOOTLOG_H
#define RUVO_BOOTLOG_H

#define BOOT_RESULT_X 300 // x of a boot-log step's outcome
#define BOOT_LINE_STEP 12 // pixels between boot-log lines

extern int g_bInitialised; // -1 once the boot log is over
extern int g_nTextY;       // screen y of the next boot-log line

// While the boot log shows, a step writes its label in white at the current
// line, then its outcome at x 300. Success moves down one line.
void BootLabel(const char* szLabel);
void BootSuccess();
void BootFailure(const char* szText, int nColour);

#endif
