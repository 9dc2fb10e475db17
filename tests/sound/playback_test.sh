#!/bin/sh
# Plays the built music through the real sound drivers on a virtual display,
# with ALSA's default output captured to a file, and checks it is heard.
#   usage: playback_test.sh <playback program> <run directory>
set -eu
program=$1
run=$2
tmp=$(mktemp -d)
xvfb=""
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT

# The library looks for its instruments beside the program.
cp "$program" "$run/patches.dat" "$tmp/"
# The plug turns whatever the library writes into signed 16-bit samples,
# which is what a wave file's header says they are.
cat >"$tmp/asound.conf" <<END
pcm.!default {
    type plug
    slave {
        pcm { type file slave { pcm { type null } } file "$tmp/capture.wav" format "wav" }
        format S16_LE
    }
}
END

. "$(dirname "$0")/../../scripts/private-xvfb.sh"

ALSA_CONFIG_PATH="$tmp/asound.conf" \
    "$tmp/$(basename "$program")" "$run/music.mid" "$tmp/capture.wav"
