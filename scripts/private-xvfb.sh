# private-xvfb.sh -- sourced by the scripts that run the real game: starts
# Xvfb on a display it picks itself and exports DISPLAY. Needs $tmp, a
# scratch directory; leaves the server's process id in $xvfb.
Xvfb -displayfd 3 -screen 0 640x480x16 3>"$tmp/display" 2>/dev/null &
xvfb=$!
while [ ! -s "$tmp/display" ]; do sleep 0.1; done
DISPLAY=:$(cat "$tmp/display")
export DISPLAY
