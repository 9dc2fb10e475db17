#!/bin/sh
# portable_test.sh ARCHIVE -- plays the portable Linux archive on a bare
# system: a root holding nothing but a shell (busybox, from this machine),
# the libraries the game may ask for and ALSA's configuration, entered by a
# chroot in private mount, network and process namespaces, with the
# archive's folder bound in read-only, a private Xvfb display's socket, the
# null device and the namespace's own process files. The game must
# boot, reach the title, start a new game, save it into the player's
# XDG_DATA_HOME inside the root, play its music through ALSA, and leave by
# QUIT with status 0; and every program in the archive must need nothing
# beyond the C library, X11 and ALSA. Skipped (77) where the namespaces
# cannot be made.
set -eu
archive=$1
here=$(cd "$(dirname "$0")" && pwd)
SKIPPED=77
SAVE_SECONDS=10
TURN_SECONDS=1 # a few frames for the game to act on a key, with room to spare
GAME_OVER_SECONDS=3
GAME_MENU_ABANDON=3 # entries below CONTINUE
. "$here/play.sh"

# The programs the archive holds ask only for what a player's system has.
. "$here/../../scripts/portable-libs.sh"
mkdir "$tmp/unpacked"
tar xzf "$archive" -C "$tmp/unpacked"
folder=$(echo "$tmp"/unpacked/*)
programs=0
for f in $(find "$folder" -type f); do
    [ "$(head -c 4 "$f" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
    check_portable "$f" || fail "$f asks too much of the player's system"
    programs=$((programs + 1))
done
[ $programs -eq 1 ] || fail "$programs programs in the archive, not the game alone"

# The namespaces, the game the first process of its own process namespace
# (and ended with it): a user namespace lets a user without privileges
# make them.
if [ "$(id -u)" -eq 0 ]; then
    set -- unshare -m -n -p --fork --kill-child
else
    set -- unshare -U --map-root-user -m -n -p --fork --kill-child
fi
"$@" true 2>/dev/null || {
    echo "SKIP: no private mount, network and process namespaces here ($*)"
    exit $SKIPPED
}

# The root: busybox as the shell and its tools, and the libraries the game
# and busybox are linked with, copied from this machine.
root=$tmp/root
mkdir -p "$root/bin" "$root/opt/ruvo" "$root/tmp/.X11-unix" "$root/home/player" "$root/alsa" "$root/proc" \
    "$root/dev"
touch "$root/dev/null"
cp "$(command -v busybox)" "$root/bin/"
for applet in $(busybox --list); do
    [ -e "$root/bin/$applet" ] || ln -s busybox "$root/bin/$applet"
done
for lib in $(ldd "$folder/libexec/ruvo" "$root/bin/busybox" | grep -o '/[^ ]*\.so[^ ]*' | sort -u); do
    mkdir -p "$root${lib%/*}"
    cp -L "$lib" "$root$lib"
done
# ALSA plays into a file, through a configuration of the test's own.
cat >"$root/alsa/asound.conf" <<'EOF'
pcm.!default {
    type file
    slave.pcm { type null }
    file "/tmp/music.raw"
    format "raw"
}
EOF

. "$here/../../scripts/private-xvfb.sh"
socket=/tmp/.X11-unix/X${DISPLAY#:}
[ -S "$socket" ] || fail "no X socket $socket"
# The game's folder read-only, the display's socket alone, the namespace's
# own process files and the null device (which ALSA's null output writes
# to), then the root.
"$@" sh -euc '
    mount -t proc proc "$1/proc"
    mount --bind /dev/null "$1/dev/null"
    mount --bind "$2" "$1/opt/ruvo"
    mount -o remount,bind,ro "$1/opt/ruvo"
    touch "$1$3"
    mount --bind "$3" "$1$3"
    exec env -i HOME=/home/player PATH=/bin DISPLAY="$4" ALSA_CONFIG_PATH=/alsa/asound.conf \
        "$(command -v chroot)" "$1" /opt/ruvo/ruvo
' sh "$root" "$folder" "$socket" "$DISPLAY" >"$tmp/out" 2>&1 &
game=$!

reach_title
press Escape
press Return # NEW GAME, the menu's first entry
sleep $TURN_SECONDS
press Escape
press Down
press Return # SAVE GAME
dir=$root/home/player/.local/share/ruvo
waited=0
while [ ! -s "$dir/savegame" ] && [ $waited -lt $SAVE_SECONDS ]; do
    sleep 1
    waited=$((waited + 1))
done
[ -s "$dir/savegame" ] || fail "no save in $dir"
[ "$(stat -c %a "$dir")" = 700 ] || fail "$dir is $(stat -c %a "$dir"), not 700"
[ "$(stat -c %a "$dir/savegame")" = 600 ] || fail "the save is $(stat -c %a "$dir/savegame"), not 600"

press Escape
for _ in $(seq $GAME_MENU_ABANDON); do
    press Down
done
press Return # ABANDON: the next fuel step ends the game
sleep $GAME_OVER_SECONDS
press Return # leaves the game-over screen for the title menu
sleep $TURN_SECONDS
quit_from_title_menu

# The music went through ALSA: the file holds sound, not only silence.
[ -n "$(tr -d '\0' <"$root/tmp/music.raw" 2>/dev/null | head -c 1)" ] ||
    fail "no music reached ALSA"
echo "portable archive on a bare system: ok"
