// datacheck.h -- reads the data file once through before the library loads
// it (the library's loader writes past its buffers on a cut or damaged file),
// and checks the loaded objects against what the game reads from them.
#ifndef RUVO_DATACHECK_H
#define RUVO_DATACHECK_H

#include <allegro.h>

// Reads szFile under the current packfile password as load_datafile will.
// Returns 1 when every object is complete and is raw data, a 15/16-bit bitmap,
// a 15/16-bit RLE sprite whose rows fit the size it declares, or an object of
// a type the library loads as plain bytes (such as the settings its tools
// append), each chunk compressed or not; 0 for a missing, cut or damaged file,
// or an object of another type the library knows.
int CheckDataFile(const char* szFile);
// Returns 1 when a loaded data file holds every object the game uses, each of
// the kind it is read as; 0 when it holds fewer or another kind at one of them.
int CheckGameObjects(const DATAFILE* pData);

#endif
