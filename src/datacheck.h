// datacheck.h -- reads the data file once through before the library loads
// it: the library's loader writes past its buffers on a cut or damaged file.
#ifndef RUVO_DATACHECK_H
#define RUVO_DATACHECK_H

// Reads szFile under the current packfile password as load_datafile will.
// Returns 1 when every object is complete and is raw data, a 15/16-bit bitmap
// or a 15/16-bit RLE sprite whose rows fit the size it declares, each in an
// uncompressed chunk; 0 for a missing, cut or damaged file or anything else.
int CheckDataFile(const char* szFile);

#endif
