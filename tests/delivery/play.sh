# play.sh -- sourced first by the delivery tests that play the real game on
# a private Xvfb display (scripts/private-xvfb.sh): their scratch directory
# $tmp, removed at exit with the game ($game, once started), the display and
# any other process listed in $helpers ended; failing with what the game said ($tmp/out); reading the screen,
# pressing keys, the way from the boot log to the title, and the game's end.
tmp=$(mktemp -d)
xvfb=""
game=""
helpers=""
cleanup() {
    [ -z "$game" ] || kill "$game" 2>/dev/null || true
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    for helper in $helpers; do
        kill "$helper" 2>/dev/null || true
    done
    rm -rf "$tmp"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ ! -s "$tmp/out" ] || { echo "the game said:" >&2; cat "$tmp/out" >&2; }
    exit 1
}
START_SECONDS=60 # from launch to the boot log's key prompt, on a busy machine
TITLE_SECONDS=20 # from the key press through the intro to the title
QUIT_SECONDS=20
WHITE="#FFFFFF"
YELLOW="#FFFF00"

# has_colour COLOUR X Y W H: whether any pixel of the screen's rectangle has COLOUR.
has_colour() {
    xwd -root -silent -display "$DISPLAY" >"$tmp/shot.xwd" 2>/dev/null || return 1
    /usr/bin/convert "xwd:$tmp/shot.xwd" -crop "$4x$5+$2+$3" +repage -depth 8 txt:- |
        grep -qi "$1"
}

# wait_for SECONDS COLOUR X Y W H: polls the screen until the colour shows.
wait_for() {
    limit=$(($(date +%s) + $1))
    shift
    while ! has_colour "$@"; do
        kill -0 "$game" 2>/dev/null || fail "the game ended early"
        [ "$(date +%s)" -lt "$limit" ] || return 1
        sleep 0.2
    done
}

# Holds a key long enough for the game's keyboard polling to see it.
press() {
    xdotool keydown "$1"
    sleep 0.1
    xdotool keyup "$1"
    sleep 0.3
}

# reach_title: from the boot log through the intro to the title.
reach_title() {
    # The boot log's last line, "Press any key to proceed", in white at the foot.
    wait_for $START_SECONDS $WHITE 224 470 192 8 || fail "no key prompt"
    press space
    # The title's hint line, "Press <ESC> for menu", in yellow.
    wait_for $TITLE_SECONDS $YELLOW 240 445 160 8 || fail "no title"
}

# quit_from_title_menu: QUIT, where the open title menu wraps round from
# its first entry; the game must end with status 0.
quit_from_title_menu() {
    press Up
    press Return
    waited=0
    while kill -0 "$game" 2>/dev/null && [ $waited -lt $QUIT_SECONDS ]; do
        sleep 1
        waited=$((waited + 1))
    done
    kill -0 "$game" 2>/dev/null && fail "the game did not quit"
    status=0
    wait "$game" || status=$?
    game=""
    [ "$status" -eq 0 ] || fail "status $status, not 0"
}
