#!/bin/sh
# play_test.sh gnome|kde RUN_DIR FAKEKEY [two-monitors] -- the game as a
# player of that desktop meets it: started as from the desktop's menu (no
# window focused), every key sent through the compositor, from the boot log
# through the intro, the title menu, NEW GAME, a step, the game menu, ABANDON
# and the title menu to QUIT with status 0. At the title the player switches
# to another window, whose keys the game must leave alone, and back with
# Alt+Tab (on GNOME also away to the overview and back with the Super key);
# the game must then take the keys again. At the title Alt+Enter must show
# the game in its -WINDOW window and F11 full screen again, the game keeping
# the keyboard; mid-game too, where the game must go on with its menu closed.
# Mid-game the player switches away and back once more: the game must be
# waiting in its menu while the other window has the focus, and after. Each
# screen is read on the composited screen, inside the game's picture, which
# must stand 4:3 at the screen's full height, centred between black bars.
# Screenshots are left in desktop-shots-NAME-*.
# With two-monitors (GNOME only) a second monitor of 1280x1024 stands to the
# right of the first and is made the primary one, as a player's external
# monitor often is: the game must fill it alone, and the player goes from
# the boot log through the title menu to QUIT.
# Exits 77 where the machine cannot make the desktop's namespaces.
set -eu
name=$1
run=$2
export RUVO_FAKEKEY="$3"
monitors=${4:-one-monitor}
PRIMARY=1920x1080+0+0 # the desktop's primary monitor, where the game must show
BOX=1440x1080+240+0   # 640x480 at the full height of 1920x1080, centred
WINDOW=1280x960       # the -WINDOW window: the largest whole multiple that fits
if [ "$monitors" = two-monitors ]; then
    export DESKTOP_SECOND_MONITOR=1280x1024
    PRIMARY=1280x1024+1920+0
    BOX=1280x960+0+32 # at the full width of 1280x1024, centred
fi
desktop=$(cd "$(dirname "$0")" && pwd)/desktop.sh
START_SECONDS=60  # from launch to the boot log's key prompt, on a busy machine
SCREEN_SECONDS=60 # from a key to the screen it leads to, on a busy machine
QUIT_SECONDS=60
FOCUS_SECONDS=30 # from a window's start or an Alt+Tab to its focus
FRESH_PRESS_SECONDS=2 # the game-over screen takes Return after its first second
OTHER=other-window
BLACK_FUZZ=3%       # what the bars may differ from black
FUZZ=10%            # what a colour may differ from the game's on the way to the screen
WHITE="#FFFFFF"
BLUE="#0000FF"
YELLOW="#FFFF00"
LOGO_ORANGE="#F78E39"
POCKET_RED="#FF0000"
PANEL_PURPLE="#7B00FF"
FADED_POCKET_RED="#7B1C39"
# Least numbers of pixels that show a text line or a picture; about half of
# what each has, so that a softer scaling still counts.
TEXT_PIXELS=150
PICTURE_PIXELS=500

"$desktop" check || exit $?
tmp=$(mktemp -d)
export DESKTOP_DIR="$tmp/desktops"
shots=$PWD/desktop-shots-$name-$monitors
rm -rf "$shots"
mkdir -p "$shots" "$tmp/run"
game=""
box=""
faults="" # what the player would see amiss, told after the keys have been tried
cleanup() {
    "$desktop" stop "$name" || true
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

fail() {
    echo "FAIL on $name: $*" >&2
    "$desktop" shot "$name" "$shots/at_fault.png" || true
    [ -z "$faults" ] || echo "amiss: $faults" >&2
    [ ! -s "$tmp/run/out" ] || { echo "the game said:" >&2; cat "$tmp/run/out" >&2; }
    [ ! -s "$tmp/other.out" ] || echo "the other window got: $(grep -o 'keysym [^)]*' "$tmp/other.out" | tr '\n' ' ')" >&2
    echo "screenshots: $shots; the compositor's log:" >&2
    tail -n 20 "$DESKTOP_DIR/$name/compositor.log" >&2 || true
    exit 1
}

# grab SCREEN: the primary monitor of the composited screen as SCREEN.png
# among the shots, and the picture in its box read back at the game's own
# 640x480 as $tmp/game.png. Without a box yet, the box is measured on this
# screenshot.
grab() {
    "$desktop" shot "$name" "$tmp/screen.png"
    /usr/bin/convert "$tmp/screen.png" -crop $PRIMARY +repage "$shots/$1.png"
    [ -n "$box" ] || box=$(measure_box "$shots/$1.png")
    /usr/bin/convert "$shots/$1.png" -crop "$box" +repage -sample '640x480!' "$tmp/game.png"
}

# measure_box FILE: the box of what is not black on the screenshot, as
# WxH+X+Y; the whole screen when all is black.
measure_box() {
    # A black border makes black the colour that trimming takes away; it
    # moves the box one pixel right and down.
    geometry=$(/usr/bin/convert "$1" -bordercolor black -border 1 -fuzz $BLACK_FUZZ -format %@ info: 2>/dev/null)
    size=${geometry%%+*}
    offset=${geometry#*+}
    case $size in
    0x* | *x0) /usr/bin/convert "$1" -format '%wx%h+0+0' info: ;;
    *) echo "$size+$((${offset%%+*} - 1))+$((${offset#*+} - 1))" ;;
    esac
}

# check_box SCREEN: notes a fault when the picture of that screen is not in
# its place, and leaves the X windows of that moment beside its screenshot.
check_box() {
    measured=$(measure_box "$shots/$1.png")
    [ "$measured" != $BOX ] || return 0
    faults="${faults}the $1's picture is $measured, not $BOX; "
    "$desktop" run "$name" xwininfo -root -tree >"$shots/$1-windows.txt" 2>&1 || true
}

# check_full_screen: notes a fault unless the window manager holds the game's
# window full screen; a window of the screen's size without a frame looks
# the same on a screenshot, but not on a desktop whose windows have frames.
check_full_screen() {
    "$desktop" run "$name" xprop -name Ruvo _NET_WM_STATE 2>&1 | grep -q _NET_WM_STATE_FULLSCREEN ||
        faults="${faults}the window manager does not hold the game's window full screen; "
}

# count COLOUR X Y W H: pixels of about that colour in that rectangle of the picture.
count() {
    /usr/bin/convert "$tmp/game.png" -crop "$4x$5+$2+$3" +repage -fuzz $FUZZ \
        -fill black +opaque "$1" -fill white -opaque "$1" -format '%[fx:round(mean*w*h)]' info:
}

# The screens, told apart by what only each of them shows.
boot_log() {
    # "Press any key to proceed" in white on the bottom band, the blue of the gradient at the left.
    [ "$(count $WHITE 224 470 192 8)" -ge $TEXT_PIXELS ] && [ "$(count $BLUE 0 200 20 100)" -ge $PICTURE_PIXELS ]
}
has_logo() {
    [ "$(count $LOGO_ORANGE 200 20 240 80)" -ge $PICTURE_PIXELS ]
}
has_hint() {
    # "Press <ESC> for menu"
    [ "$(count $YELLOW 240 445 160 8)" -ge $TEXT_PIXELS ]
}
title() {
    has_logo && has_hint
}
title_menu() {
    has_logo && ! has_hint && [ "$(count $FADED_POCKET_RED 90 365 360 110)" -lt $TEXT_PIXELS ]
}
playing() {
    # The pockets' red frames and the panel's purple one, no logo.
    [ "$(count $POCKET_RED 90 365 360 110)" -ge $PICTURE_PIXELS ] &&
        [ "$(count $PANEL_PURPLE 450 365 185 110)" -ge $PICTURE_PIXELS ] && ! has_logo
}
game_menu() {
    # The logo over the faded panel.
    has_logo && [ "$(count $POCKET_RED 90 365 360 110)" -eq 0 ] &&
        [ "$(count $FADED_POCKET_RED 90 365 360 110)" -ge $PICTURE_PIXELS ]
}
game_over() {
    # "Your life support systems have failed" and "Press <ENTER> to continue"
    [ "$(count $YELLOW 172 300 296 8)" -ge $TEXT_PIXELS ] && [ "$(count $YELLOW 220 440 200 8)" -ge $TEXT_PIXELS ]
}
# The pace counter's digits.
paces() {
    /usr/bin/convert "$tmp/game.png" -crop 40x14+540+446 +repage "$tmp/$1.png"
}
step() {
    paces now
    [ "$(/usr/bin/compare -metric AE -fuzz $FUZZ "$tmp/before.png" "$tmp/now.png" null: 2>&1)" -gt 0 ]
}

# wait_for SECONDS SCREEN: screenshots until SCREEN shows, the last one kept
# as SCREEN.png. The boot log's box is measured anew on each screenshot; the
# screens after it are read in that box.
wait_for() {
    limit=$(($(date +%s) + $1))
    screen=$2
    while :; do
        [ "$screen" != boot_log ] || box=""
        grab "$screen"
        ! "$screen" || return 0
        kill -0 "$game" 2>/dev/null || fail "the game ended before its $screen"
        [ "$(date +%s)" -lt "$limit" ] || fail "no $screen within $1 s, read in the box $box"
        sleep 0.5
    done
}

# within SECONDS CMD...: whether CMD succeeds within that time, tried each second.
within() {
    limit=$(($(date +%s) + $1))
    shift
    until "$@"; do
        [ "$(date +%s)" -lt "$limit" ] || return 1
        sleep 1
    done
}

# active_is WINDOW: whether the window manager gives that window the focus.
active_is() {
    id=$("$desktop" run "$name" xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed 's/.*# //; s/,.*//')
    "$desktop" run "$name" xprop -id "$id" WM_NAME 2>/dev/null | grep -q "\"$1\"$"
}

# window_size: the game's window, as WxH.
window_size() {
    "$desktop" run "$name" xwininfo -name Ruvo | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}'
}

is_full_screen() {
    "$desktop" run "$name" xprop -name Ruvo _NET_WM_STATE 2>&1 | grep -q _NET_WM_STATE_FULLSCREEN
}

in_window() {
    [ "$(window_size)" = $WINDOW ] && ! is_full_screen
}

# switch_display: at the title, Alt+Enter shows the game in its window and F11
# full screen again, the picture back in its box; the game keeps the focus.
switch_display() {
    "$desktop" chord "$name" Alt_L Return
    within $SCREEN_SECONDS in_window || fail "Alt+Enter did not show the game in a window of $WINDOW (it is $(window_size))"
    "$desktop" shot "$name" "$shots/windowed.png"
    active_is Ruvo || fail "the game lost the focus when Alt+Enter showed it in a window"
    "$desktop" key "$name" F11
    within $SCREEN_SECONDS is_full_screen || fail "F11 did not make the game full screen again"
    wait_for $SCREEN_SECONDS title
    check_box title
    active_is Ruvo || fail "the game lost the focus when F11 made it full screen"
}

# other_escapes: how many times the other window saw Escape pressed.
other_escapes() {
    grep -A 2 '^KeyPress' "$tmp/other.out" | grep -c 'keysym 0xff1b' || true
}

# switch_away: another window that logs its keys, focused; the Escape sent to
# it must reach it, and not the game, which stays at its title.
switch_away() {
    "$desktop" run "$name" xev -event keyboard -name $OTHER >"$tmp/other.out" 2>&1 &
    # Started after the game, it is usually given the focus; if not, the player Alt+Tabs to it.
    within $FOCUS_SECONDS active_is $OTHER || "$desktop" chord "$name" Alt_L Tab
    within $FOCUS_SECONDS active_is $OTHER || fail "the other window never got the focus"
    "$desktop" key "$name" Escape
    [ "$(other_escapes)" -ge 1 ] || fail "the other window, focused, did not get the Escape sent to it"
    grab other_window
    title || fail "the game took the Escape sent to the other window"
}

# overview_is true|false: whether GNOME Shell's overview is shown or not.
overview_is() {
    "$desktop" run "$name" gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
        --method org.freedesktop.DBus.Properties.Get org.gnome.Shell OverviewActive | grep -q "$1"
}

# visit_overview: from the title menu to GNOME's overview and back with the
# Super key; the game's next key, NEW GAME's Return, shows it takes keys again.
visit_overview() {
    "$desktop" key "$name" Super_L
    within $FOCUS_SECONDS overview_is true || fail "the Super key did not open the overview"
    "$desktop" key "$name" Super_L
    within $FOCUS_SECONDS overview_is false || fail "the Super key did not close the overview"
}

# play_through: from the title, to the window and back to full screen, away
# to another window and back, NEW GAME, a step, to the window and back, away
# and back again, which leaves the game waiting in its menu, ABANDON and game
# over to the title menu.
play_through() {
    switch_display
    switch_away
    escapes_away=$(other_escapes)
    "$desktop" chord "$name" Alt_L Tab
    within $FOCUS_SECONDS active_is Ruvo || fail "Alt+Tab did not give the focus back to the game"
    "$desktop" key "$name" Escape
    wait_for $SCREEN_SECONDS title_menu
    [ "$(other_escapes)" -eq "$escapes_away" ] || fail "after Alt+Tab back to the game, the other window still got its keys"
    [ "$name" != gnome ] || visit_overview
    "$desktop" key "$name" Return # the menu opens on NEW GAME
    wait_for $SCREEN_SECONDS playing
    paces before
    # A new game faces the computer; the way down is free. Shorter than a move: one step.
    "$desktop" hold "$name" Down 300
    wait_for $SCREEN_SECONDS step
    # To the window and back mid-game: the game goes on, its menu closed.
    "$desktop" key "$name" F11
    within $SCREEN_SECONDS in_window || fail "F11 mid-game did not show the game in a window of $WINDOW"
    "$desktop" chord "$name" Alt_L Return
    within $SCREEN_SECONDS is_full_screen || fail "Alt+Enter mid-game did not make the game full screen again"
    wait_for $SCREEN_SECONDS playing
    # Away to the other window mid-game and back: the game waits in its menu.
    "$desktop" chord "$name" Alt_L Tab
    within $FOCUS_SECONDS active_is $OTHER || fail "Alt+Tab mid-game did not reach the other window"
    wait_for $SCREEN_SECONDS game_menu # while the other window has the focus
    "$desktop" chord "$name" Alt_L Tab
    within $FOCUS_SECONDS active_is Ruvo || fail "Alt+Tab did not give the focus back to the game mid-game"
    wait_for $SCREEN_SECONDS game_menu
    "$desktop" key "$name" Up Return # from the first entry round to the last, ABANDON
    wait_for $SCREEN_SECONDS game_over
    sleep $FRESH_PRESS_SECONDS
    "$desktop" key "$name" Return
    wait_for $SCREEN_SECONDS title_menu
}

# display_config METHOD ARGS...: a call to mutter's display settings.
display_config() {
    method=$1
    shift
    "$desktop" run "$name" gdbus call --session --dest org.gnome.Mutter.DisplayConfig \
        --object-path /org/gnome/Mutter/DisplayConfig --method "org.gnome.Mutter.DisplayConfig.$method" "$@"
}

# make_second_primary: the monitor on the right becomes the primary one, as
# the player would set it in the desktop's settings.
make_second_primary() {
    serial=$(display_config GetCurrentState | sed -n 's/^(uint32 \([0-9]*\),.*/\1/p')
    display_config ApplyMonitorsConfig "$serial" 1 "[(0, 0, 1.0, uint32 0, false,
        [('Meta-0', '1920x1080@60.000', @a{sv} {})]), (1920, 0, 1.0, 0, true,
        [('Meta-1', '${DESKTOP_SECOND_MONITOR}@60.000', @a{sv} {})])]" "@a{sv} {}" >/dev/null ||
        fail "mutter did not make the second monitor the primary one"
}

started=$(date +%s)
"$desktop" start "$name"
echo "$name started in $(($(date +%s) - started)) s"
[ "$monitors" = one-monitor ] || make_second_primary
cp "$run/ruvo" "$run/ruvo.dat" "$tmp/run/"
(cd "$tmp/run" && exec "$desktop" run "$name" ./ruvo -NOSOUND >out 2>&1) &
game=$!

wait_for $START_SECONDS boot_log
check_box boot_log
check_full_screen
"$desktop" key "$name" space
wait_for $SCREEN_SECONDS title
check_box title
if [ "$monitors" = one-monitor ]; then
    play_through
else
    "$desktop" key "$name" Escape
    wait_for $SCREEN_SECONDS title_menu
fi
"$desktop" key "$name" Up Return # QUIT
waited=0
while kill -0 "$game" 2>/dev/null; do
    [ $waited -lt $QUIT_SECONDS ] || fail "the game did not quit"
    sleep 1
    waited=$((waited + 1))
done
status=0
wait "$game" || status=$?
[ "$status" -eq 0 ] || fail "the game ended with status $status, not 0"
[ -z "$faults" ] || fail "the keys reached the game from the boot log to QUIT, but not all looked right"
echo "$name ($monitors): from the boot log to QUIT through the compositor," \
    "the picture at $BOX: ok" \
    "($(($(date +%s) - started)) s)"
