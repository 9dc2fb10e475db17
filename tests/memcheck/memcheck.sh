#!/bin/sh
# memcheck.sh [RUN_DIR] -- the real game under valgrind memcheck on a private
# Xvfb display, from start to QUIT through the title menu. Exits non-zero on
# any invalid access or any definite leak (the library, too, leaks nothing
# definite, so there is nothing to suppress). Needs valgrind, Xvfb and
# xdotool; sound is off.
set -eu
run_dir=$(cd "${1:-build/run}" && pwd)
PROMPT_SECONDS=${PROMPT_SECONDS:-60} # valgrind makes start-up slow
INTRO_SECONDS=${INTRO_SECONDS:-30}
QUIT_SECONDS=120
FOUND=99 # valgrind's status when it found errors
tmp=$(mktemp -d)
xvfb=""
cleanup() {
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

. "$(dirname "$0")/../../scripts/private-xvfb.sh"
cp "$run_dir/ruvo" "$run_dir/ruvo.dat" "$tmp/"

(cd "$tmp" && exec valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite \
    --errors-for-leak-kinds=definite --error-exitcode=$FOUND --log-file="$tmp/memcheck.log" \
    ./ruvo -NOSOUND) &
game=$!
sleep "$PROMPT_SECONDS"
xdotool key space
sleep "$INTRO_SECONDS"
# Menu, up from the first entry to the last, QUIT.
for k in Escape Up Return; do
    xdotool key "$k"
    sleep 2
done
status=0
timeout "$QUIT_SECONDS" sh -c "while kill -0 $game 2>/dev/null; do sleep 1; done" || status=1
wait "$game" || status=$?
grep -E "ERROR SUMMARY|definitely lost|indirectly lost|possibly lost|suppressed" "$tmp/memcheck.log" || true
if [ "$status" -ne 0 ]; then
    cat "$tmp/memcheck.log"
    echo "memcheck: the game ended with status $status" >&2
    exit 1
fi
echo "memcheck: clean"
