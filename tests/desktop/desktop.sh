#!/bin/sh
# desktop.sh -- a headless GNOME Shell or KDE Plasma (KWin) Wayland desktop at
# 1920x1080 with XWayland, as the game's players on those desktops have it:
# keys go through the compositor, screenshots show the composited screen.
# Each desktop lives in mount, network and process namespaces of its own, so
# nothing of it shows on the machine's X displays, and ending its first
# process ends everything started in it.
#   desktop.sh check                 0 if desktops can start here; 77 and why if not
#   desktop.sh start gnome|kde       returns when its X display answers; a
#                                    compositor that does not come up is
#                                    started once more, and a start that
#                                    fails says what it waited for
#   desktop.sh run NAME CMD...       CMD on that desktop's X display and session bus
#   desktop.sh key NAME KEY...       taps keys, one after the other
#   desktop.sh hold NAME KEY MS      holds one key MS milliseconds
#   desktop.sh chord NAME MOD KEY... holds MOD down while it taps the keys
#   desktop.sh shot NAME FILE.png    the composited screen
#   desktop.sh stop NAME
# GNOME gets a second monitor, WxH, to the right of the first when
# $DESKTOP_SECOND_MONITOR names one; the first stays the primary one.
# KEY: space Escape Return Up Down Left Right Tab BackSpace x Alt_L Super_L F11;
# a plain KEY taps it, +KEY presses it and keeps it down, -KEY lets it go
# (Super_L tapped alone opens GNOME's overview). State lives in
# $DESKTOP_DIR (default /tmp/ruvo-desktops), the compositor's log with it; KDE's
# keys need $RUVO_FAKEKEY, the built fakekey. A desktop also ends when the
# process that started it ends (DESKTOP_OWNER names another one).
set -eu
HERE=$(cd "$(dirname "$0")" && pwd)
DIR=${DESKTOP_DIR:-/tmp/ruvo-desktops}
WIDTH=1920
HEIGHT=1080
X_SECONDS=120 # gnome-shell on software rendering starts slowly on a busy machine
BUS_SECONDS=30
OVERVIEW_SECONDS=60
ANSWER_SECONDS=10 # one question to the display or the shell, which may hang
TAP_MILLIS=150
TAP_GAP_MILLIS=350 # the game takes one buffered key a frame and drops the rest

die() {
    echo "desktop.sh: $*" >&2
    exit 1
}

# A user namespace lets a user without privileges make the others.
if [ "$(id -u)" -eq 0 ]; then
    UNSHARE="unshare -m -n -p"
    NSENTER="nsenter -m -n -p"
else
    UNSHARE="unshare -U --map-root-user -m -n -p"
    NSENTER="nsenter -U --preserve-credentials -m -n -p"
fi

holder() {
    cat "$DIR/$1/ns.pid" 2>/dev/null || die "$1 is not started"
}

# inside NAME CMD...: CMD in NAME's namespaces with its session's environment.
inside() {
    name=$1
    shift
    $NSENTER -t "$(holder "$name")" --wd="$PWD" env -u DISPLAY -u XAUTHORITY \
        XDG_RUNTIME_DIR="$DIR/$name/run" HOME="$DIR/$name/home" LANG=C.UTF-8 \
        DBUS_SESSION_BUS_ADDRESS="unix:path=$DIR/$name/run/bus" \
        DBUS_SYSTEM_BUS_ADDRESS="unix:path=$DIR/$name/run/sysbus" \
        WAYLAND_DISPLAY="wayland-$name" XDG_SESSION_TYPE=wayland \
        XDG_CURRENT_DESKTOP="$([ "$name" = gnome ] && echo GNOME || echo KDE)" \
        "$@"
}

# x_env NAME: DISPLAY (and XAUTHORITY where the compositor made one) of
# NAME's XWayland, as VAR=value words.
x_env() {
    sock=$(inside "$1" sh -c 'ls /tmp/.X11-unix 2>/dev/null | head -n 1')
    [ -n "$sock" ] || return 1
    echo "DISPLAY=:${sock#X}"
    auth=$(ls -t "$DIR/$1/run"/.mutter-Xwaylandauth.* "$DIR/$1/run"/xauth_* 2>/dev/null | head -n 1) || true
    [ -z "$auth" ] || echo "XAUTHORITY=$auth"
}

keysym() {
    case $1 in
    space) echo 0x20 ;; Escape) echo 0xff1b ;; Return) echo 0xff0d ;; Tab) echo 0xff09 ;;
    BackSpace) echo 0xff08 ;; Up) echo 0xff52 ;; Down) echo 0xff54 ;; Left) echo 0xff51 ;;
    Right) echo 0xff53 ;; x) echo 0x78 ;; Alt_L) echo 0xffe9 ;; Super_L) echo 0xffeb ;;
    F11) echo 0xffc8 ;; *) die "unknown key $1" ;;
    esac
}

evdev() {
    case $1 in
    space) echo 57 ;; Escape) echo 1 ;; Return) echo 28 ;; Tab) echo 15 ;; BackSpace) echo 14 ;;
    Up) echo 103 ;; Down) echo 108 ;; Left) echo 105 ;; Right) echo 106 ;; x) echo 45 ;;
    Alt_L) echo 56 ;; Super_L) echo 125 ;; F11) echo 87 ;; *) die "unknown key $1" ;;
    esac
}

cmd_check() {
    if ! err=$($UNSHARE --fork --kill-child --mount-proc true 2>&1); then
        echo "desktop.sh: this machine cannot make private namespaces ($err)"
        exit 77
    fi
}

# start_holder DIR: the namespaces' first process, with private X and ICE
# socket folders, a private /run/systemd (gnome-shell would otherwise talk to
# the machine's login manager) and the loopback up. Leaves the process ids of
# unshare and of the first process inside in DIR.
start_holder() {
    $UNSHARE --fork --kill-child --mount-proc sh -c '
        ip link set lo up
        for d in /tmp/.X11-unix /tmp/.ICE-unix; do
            mkdir -p $d
            mount -t tmpfs -o mode=1777 tmpfs $d
        done
        [ ! -d /run/systemd ] || mount -t tmpfs tmpfs /run/systemd
        exec sleep infinity' </dev/null >"$1/holder.log" 2>&1 &
    echo $! >"$1/unshare.pid"
    # Its mounts are made once it sleeps: nothing may start inside before.
    for _ in $(seq 300); do
        child=$(tr -d " " <"/proc/$!/task/$!/children" 2>/dev/null) || true
        [ -z "$child" ] || [ "$(cat "/proc/$child/comm" 2>/dev/null)" != sleep ] || break
        sleep 0.1
    done
    [ "$(cat "/proc/$child/comm" 2>/dev/null)" = sleep ] || die "the namespaces did not start (see $1/holder.log)"
    echo "$child" >"$1/ns.pid"
    # Its guard ends the desktop when its owner ends, however that ends.
    setsid sh -c 'while kill -0 "$0" && kill -0 "$1"; do sleep 1; done 2>/dev/null
        kill -9 "$1" 2>/dev/null' "${DESKTOP_OWNER:-$PPID}" "$!" </dev/null >/dev/null 2>&1 &
    echo $! >"$1/guard.pid"
}

start_gnome() {
    d=$DIR/gnome
    inside gnome timeout $ANSWER_SECONDS gsettings set org.gnome.desktop.session idle-delay 0
    inside gnome timeout $ANSWER_SECONDS gsettings set org.gnome.desktop.screensaver lock-enabled false
    # Run as root, the shell warns in a banner over the top of the screen.
    inside gnome timeout $ANSWER_SECONDS gsettings set org.gnome.desktop.notifications show-banners false
    inside gnome timeout $ANSWER_SECONDS gsettings set org.gnome.desktop.peripherals.keyboard repeat false
    inside gnome gnome-shell --headless --wayland --wayland-display=wayland-gnome \
        --virtual-monitor ${WIDTH}x$HEIGHT ${DESKTOP_SECOND_MONITOR:+--virtual-monitor $DESKTOP_SECOND_MONITOR} \
        </dev/null >"$d/compositor.log" 2>&1 &
}

start_kde() {
    d=$DIR/kde
    mkdir -p "$d/home/.config"
    printf '[Keyboard]\nKeyRepeat=nothing\n' >"$d/home/.config/kcminputrc"
    # kwin_wayland carries a file capability that a container may refuse: a plain copy runs.
    cp /usr/bin/kwin_wayland "$d/kwin_wayland"
    inside kde env KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 \
        "$d/kwin_wayland" --virtual --width $WIDTH --height $HEIGHT --xwayland \
        --socket wayland-kde --no-lockscreen </dev/null >"$d/compositor.log" 2>&1 &
}

# wait_until SECONDS WHAT CMD...: CMD tried each second until it succeeds;
# fails after SECONDS, saying it waited in vain for WHAT.
wait_until() {
    limit=$1 what=$2
    shift 2
    deadline=$(($(date +%s) + limit))
    until "$@"; do
        if [ "$(date +%s)" -ge $deadline ]; then
            echo "desktop.sh: waited $limit s in vain for $what" >&2
            return 1
        fi
        sleep 1
    done
}

# x_answers NAME: whether NAME's XWayland answers.
x_answers() {
    inside "$1" env $(x_env "$1") timeout $ANSWER_SECONDS xdpyinfo >/dev/null 2>&1
}

# leave_overview: gnome-shell starts in the overview; a player's session shows the desktop.
leave_overview() {
    inside gnome gdbus call --session --timeout $ANSWER_SECONDS --dest org.gnome.Shell \
        --object-path /org/gnome/Shell --method org.freedesktop.DBus.Properties.Set \
        org.gnome.Shell OverviewActive '<false>' >/dev/null 2>&1
}

# Key repeat is off on both desktops: on a busy machine a tap's release can
# come after the repeat delay, and the key would count twice.
# start_once NAME: the desktop started; fails, saying what it waited for in
# vain, when its compositor does not come up.
start_once() {
    name=$1
    d=$DIR/$name
    rm -rf "$d"
    mkdir -p "$d/run" "$d/home"
    chmod 700 "$d/run"
    start_holder "$d"
    # A stand-in system bus (no login manager on it) and the session bus.
    for bus in sysbus bus; do
        inside "$name" dbus-daemon --session --address="unix:path=$d/run/$bus" --nofork \
            --nopidfile </dev/null >"$d/$bus.log" 2>&1 &
    done
    wait_until $BUS_SECONDS "$name's session buses" test -S "$d/run/bus" -a -S "$d/run/sysbus" ||
        return 1
    "start_$name"
    wait_until $X_SECONDS "$name's X display" x_answers "$name" || return 1
    [ "$name" = kde ] || wait_until $OVERVIEW_SECONDS "gnome-shell to leave its overview" leave_overview
}

cmd_start() {
    name=$1
    d=$DIR/$name
    [ "$name" = gnome ] || [ "$name" = kde ] || die "NAME is gnome or kde"
    [ ! -f "$d/ns.pid" ] || ! kill -0 "$(cat "$d/ns.pid")" 2>/dev/null || die "$name is already started"
    start_once "$name" && return 0
    # The compositor, not the game, failed: on a loaded machine it can; a second
    # start tells a passing stall from a desktop that cannot start here.
    echo "desktop.sh: $name did not come up; the end of its compositor's log:" >&2
    tail -n 20 "$d/compositor.log" >&2 || true
    cmd_stop "$name"
    echo "desktop.sh: starting $name once more" >&2
    start_once "$name" || die "$name did not come up twice (see $d/compositor.log)"
}

cmd_run() {
    name=$1
    shift
    inside "$name" env $(x_env "$name") "$@"
}

# send NAME HOLD_MS GAP_MS KEY...: each KEY as [+-]CODE for the compositor.
send() {
    name=$1 hold=$2 gap=$3
    shift 3
    codes=""
    code=$([ "$name" = gnome ] && echo keysym || echo evdev)
    for k in "$@"; do
        case $k in
        [+-]?*) codes="$codes $(printf %.1s "$k")$($code "${k#?}")" ;;
        *) codes="$codes $($code "$k")" ;;
        esac
    done
    if [ "$name" = gnome ]; then
        inside gnome /usr/bin/python3 "$HERE/compositor.py" keys "$hold" "$gap" $codes
    else
        [ -x "${RUVO_FAKEKEY:-}" ] || die "RUVO_FAKEKEY does not name the built fakekey"
        inside kde "$RUVO_FAKEKEY" "$hold" "$gap" $codes
    fi
}

cmd_shot() {
    out=$(readlink -f "$2")
    rm -f "$out"
    inside "$1" /usr/bin/python3 "$HERE/compositor.py" shot "$1" "$out"
    [ -s "$out" ] || die "no screenshot of $1"
}

cmd_stop() {
    d=$DIR/$1
    u=$(cat "$d/unshare.pid" 2>/dev/null) || return 0
    child=$(cat "$d/ns.pid")
    # Killing unshare kills the namespaces' first process, and with it the kernel
    # kills every process inside.
    kill -9 "$u" "$(cat "$d/guard.pid")" 2>/dev/null || true
    for _ in $(seq 100); do
        kill -0 "$child" 2>/dev/null || break
        sleep 0.1
    done
    ! kill -0 "$child" 2>/dev/null || die "$1 did not end"
    rm -f "$d/unshare.pid" "$d/ns.pid" "$d/guard.pid"
}

case "${1:-}" in
check) cmd_check ;;
start) cmd_start "$2" ;;
run) shift; cmd_run "$@" ;;
key) name=$2; shift 2; send "$name" $TAP_MILLIS $TAP_GAP_MILLIS "$@" ;;
hold) send "$2" "$4" 0 "$3" ;;
chord) name=$2 mod=$3; shift 3; send "$name" $TAP_MILLIS $TAP_GAP_MILLIS "+$mod" "$@" "-$mod" ;;
shot) cmd_shot "$2" "$3" ;;
stop) cmd_stop "$2" ;;
*) sed -n '2,23p' "$0" >&2; exit 2 ;;
esac
