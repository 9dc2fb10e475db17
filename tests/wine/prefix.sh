#!/bin/sh
# prefix.sh DIR -- a fresh Wine prefix for the tests of the Windows release:
# made without the offers to install Mono or Gecko, and with Wine's DirectDraw
# drawing through GDI, since the test display has no OpenGL.
set -eu
unset DISPLAY
export WINEPREFIX="$1" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The server of the last run may linger on the old prefix for a few seconds.
[ -d "$1" ] && /usr/lib/wine/wineserver64 -k 2>/dev/null || true
rm -rf "$1"
/usr/lib/wine/wine64 wineboot --init
/usr/lib/wine/wine64 reg add 'HKCU\Software\Wine\Direct3D' /v renderer /d gdi /f >/dev/null
# The registry reaches the disk when the server ends.
/usr/lib/wine/wineserver64 -w
