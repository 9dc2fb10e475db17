#!/bin/sh
# portable_test.sh ARCHIVE -- plays the portable Linux archive on a bare
# system: a root holding nothing but a shell (busybox, from this machine),
# the libraries the game may ask for and ALSA's configuration, entered by a
# chroot in private mount, network and process namespaces, with the
# archive's folder bound in read-only, a private Xvfb display's socket, the
# null device and the namespace's own process files. The game must boot,
# reach the title, start a new game, save it into the player's
# XDG_DATA_HOME inside the root, play its music through ALSA into a file,
# and leave by QUIT with status 0; then, with ALSA's own configuration and
# PipeWire plug-in in the root, play its music into a PipeWire server
# outside. Every program in the archive must need nothing beyond the C
# library, X11 and ALSA. Skipped (77) where the namespaces cannot be made.
set -eu
archive=$1
here=$(cd "$(dirname "$0")" && pwd)
SKIPPED=77
SAVE_SECONDS=10
TURN_SECONDS=1 # a few frames for the game to act on a key, with room to spare
GAME_OVER_SECONDS=3
GAME_MENU_ABANDON=3 # entries below CONTINUE
SINK=ruvo-test-sink
RECORD_SECONDS=2
WAV_HEADER_BYTES=44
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
    namespaces="unshare -m -n -p --fork --kill-child"
else
    namespaces="unshare -U --map-root-user -m -n -p --fork --kill-child"
fi
$namespaces true 2>/dev/null || {
    echo "SKIP: no private mount, network and process namespaces here ($namespaces)"
    exit $SKIPPED
}

# The root: busybox as the shell and its tools, and the libraries the game
# and busybox are linked with, copied from this machine.
root=$tmp/root
mkdir -p "$root/bin" "$root/opt/ruvo" "$root/tmp/.X11-unix" "$root/home/player" "$root/run/player" \
    "$root/alsa" "$root/proc" "$root/dev"
touch "$root/dev/null"
cp "$(command -v busybox)" "$root/bin/"
for applet in $(busybox --list); do
    [ -e "$root/bin/$applet" ] || ln -s busybox "$root/bin/$applet"
done
# copy_in FILE...: the files into the root at their own paths, with the
# libraries they are linked with.
copy_in() {
    for f in "$@" $(ldd "$@" | grep -o '/[^ :]*\.so[^ :]*' | sort -u); do
        mkdir -p "$root${f%/*}"
        cp -L "$f" "$root$f"
    done
}
copy_in "$folder/libexec/ruvo" "$root/bin/busybox"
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
# start_in_root VARIABLE=VALUE...: the launcher in the root, with those in
# its environment; $game is its process. The game's folder is bound in
# read-only, with the display's socket alone, the PipeWire directory, the
# null device (which ALSA's null output writes to) and the namespace's own
# process files.
start_in_root() {
    $namespaces sh -euc '
        root=$1 folder=$2 socket=$3 pipewire=$4
        shift 4
        mount -t proc proc "$root/proc"
        mount --bind /dev/null "$root/dev/null"
        mount --bind "$folder" "$root/opt/ruvo"
        mount -o remount,bind,ro "$root/opt/ruvo"
        touch "$root$socket"
        mount --bind "$socket" "$root$socket"
        mount --bind "$pipewire" "$root/run/player"
        exec env -i HOME=/home/player PATH=/bin XDG_RUNTIME_DIR=/run/player "$@" \
            "$(command -v chroot)" "$root" /opt/ruvo/ruvo
    ' sh "$root" "$folder" "$socket" "$tmp/pipewire" DISPLAY="$DISPLAY" "$@" >"$tmp/out" 2>&1 &
    game=$!
}

mkdir -m 700 "$tmp/pipewire"
start_in_root ALSA_CONFIG_PATH=/alsa/asound.conf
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

# has_sound FILE BYTES: whether FILE holds sound after its first BYTES.
has_sound() {
    [ -n "$(tail -c +$(($2 + 1)) "$1" 2>/dev/null | tr -d '\0' | head -c 1)" ]
}
has_sound "$root/tmp/music.raw" 0 || fail "no music reached ALSA"

# The music through PipeWire, as on today's desktops: a PipeWire server with
# its session manager and a null output outside the root, and inside it
# ALSA's own configuration and its PipeWire plug-in, from this machine.
pipewire_env="env XDG_RUNTIME_DIR=$tmp/pipewire"
$pipewire_env pipewire >"$tmp/pipewire.log" 2>&1 &
helpers="$helpers $!"
for _ in $(seq 100); do
    [ -S "$tmp/pipewire/pipewire-0" ] && break
    sleep 0.1
done
[ -S "$tmp/pipewire/pipewire-0" ] || fail "PipeWire did not start: $(cat "$tmp/pipewire.log")"
# The session manager asks for a session bus, and links the game's stream.
$pipewire_env dbus-run-session -- sh -c 'echo $$ >"$1"; exec wireplumber' sh "$tmp/wireplumber.pid" \
    >"$tmp/wireplumber.log" 2>&1 &
for _ in $(seq 100); do
    [ -s "$tmp/wireplumber.pid" ] && break
    sleep 0.1
done
helpers="$helpers $(cat "$tmp/wireplumber.pid")"
$pipewire_env pw-cli create-node adapter "{ factory.name=support.null-audio-sink node.name=$SINK
    media.class=Audio/Sink object.linger=true audio.position=[FL FR] }" >/dev/null
libs=/usr/lib/x86_64-linux-gnu
mkdir -p "$root/usr/share" "$root/etc/alsa"
cp -a /usr/share/alsa "$root/usr/share/"
cp -a /etc/alsa/conf.d "$root/etc/alsa/"
copy_in $libs/alsa-lib/libasound_module_pcm_pipewire.so $libs/alsa-lib/libasound_module_ctl_pipewire.so \
    $(sed -n 's/^ *{ name = \(libpipewire-module-[a-z-]*\).*/\1/p' /usr/share/pipewire/client-rt.conf |
        sed "s|^|$libs/pipewire-0.3/|; s|$|.so|") \
    $libs/spa-0.2/support/*.so $libs/spa-0.2/audioconvert/*.so
cp -a /usr/share/pipewire "$root/usr/share/"

start_in_root
reach_title
sleep $TURN_SECONDS
timeout $RECORD_SECONDS $pipewire_env pw-record -P "{ stream.capture.sink=true }" \
    --target $SINK "$tmp/heard.wav" 2>/dev/null || true
has_sound "$tmp/heard.wav" $WAV_HEADER_BYTES || fail "no music reached PipeWire"
press Escape
quit_from_title_menu
echo "portable archive on a bare system: ok"
