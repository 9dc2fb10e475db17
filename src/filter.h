// filter.h -- which animation shows a cell or a pocket item.
#ifndef RUVO_FILTER_H
#define RUVO_FILTER_H

// The animation for a (nType, nParam) pair, or -1 when the pair has none.
int Convert(int nType, int nParam);

#endif
