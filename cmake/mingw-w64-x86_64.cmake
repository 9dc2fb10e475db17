# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the POSIX-thread
# compilers), for the library and the game alike.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(RUVO_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${RUVO_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${RUVO_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${RUVO_MINGW}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${RUVO_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
