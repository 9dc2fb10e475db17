// fileio_web.cpp -- the save slot's file calls in a web browser: the files
// live in the page's memory over IndexedDB (the directory is mounted from
// there before the game starts), and a file moved into place is durable once
// the browser has stored the directory in IndexedDB again.
#include "fileio.h"

#include <emscripten.h>

#include <cstdio>

// Stores the game's directory in IndexedDB and waits for the browser to say
// it is done. Returns 1, or 0 when the browser refuses (storage blocked, a
// private window, no room left), having told the page why.
EM_ASYNC_JS(int, JsStoreFiles, (void), { return await Ruvo.storeFiles(); });

// The memory file system has nothing to flush.
int SyncFile(int)
{
    return 1;
}

int MoveOver(const char* szFrom, const char* szTo)
{
    return rename(szFrom, szTo) == 0 && JsStoreFiles();
}
