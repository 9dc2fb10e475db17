# private-xvfb.sh -- sourced by the scripts that run the real game: starts
# Xvfb on a display it picks itself and exports DISPLAY. Needs $tmp, a
# scratch directory; leaves the server's process id in $xvfb. The screen is
# 640x480 at 16 bits unless XVFB_SCREEN names another (e.g. 1920x1080x24).
# Without -noreset the server resets each time its last client leaves, and a
# game that connects during the reset is refused.
Xvfb -displayfd 3 -noreset -screen 0 "${XVFB_SCREEN:-640x480x16}" 3>"$tmp/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 300); do
    [ -s "$tmp/display" ] && break
    sleep 0.1
done
[ -s "$tmp/display" ] || { echo "$0: no virtual display"; exit 1; }
DISPLAY=:$(cat "$tmp/display")
export DISPLAY
