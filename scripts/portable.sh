#!/bin/sh
# portable.sh BUILD_DIR -- builds the portable Linux release from the native
# build in BUILD_DIR (whose run/ holds the data file, music and instrument
# set, and dist/icons the icon): the game library built statically once from
# Debian's source into BUILD_DIR/allegro-linux, the game in BUILD_DIR/portable
# with the C++ runtime static too, checked to need nothing but the C library,
# X11 and ALSA, and BUILD_DIR/ruvo-VERSION-linux-x86_64.tar.gz.
set -eu
src=$(cd "$(dirname "$0")/.." && pwd)
out=$(cd "$1" && pwd)

. "$src/scripts/release.sh"
. "$src/scripts/portable-libs.sh"
lib=$out/allegro-linux

# The drivers go into the library itself (as modules they would be looked for
# where the player has none); the sound is ALSA's alone, the picture X11's
# without DGA, and the console drivers are left out.
allegro_build "$lib" "" -DWANT_MODULES=OFF -DWANT_OSS=OFF -DWANT_JACK=OFF -DWANT_SGIAUDIO=OFF \
    -DXDGA_FOUND=OFF -DWANT_LINUX_CONSOLE=OFF -DWANT_LINUX_VGA=OFF -DWANT_LINUX_FBCON=OFF \
    -DWANT_LINUX_SVGALIB=OFF -DWANT_LINUX_TSLIB=OFF
# Without ALSA's headers the library builds silently without sound.
grep -q "^#define ALLEGRO_WITH_ALSADIGI" "$lib/install/include/allegro/platform/alunixac.h" || {
    echo "$0: the library was built without ALSA: install libasound2-dev" >&2
    rm -f "$lib/stamp"
    exit 1
}

cmake -S "$src" -B "$out/portable" -DCMAKE_BUILD_TYPE=Release -DRUVO_ALLEGRO_STATIC_DIR="$lib/install" \
    -DRUVO_NATIVE_RUN_DIR="$out/run" \
    -DRUVO_NATIVE_ICON_DIR="$out/dist/icons" -DRUVO_RELEASE_DIR="$out" >/dev/null
cmake --build "$out/portable" -j"$(nproc)"
archive=$out/ruvo-$RUVO_VERSION-linux-x86_64.tar.gz
# An archive that would not run everywhere is not left behind.
check_portable "$out/portable/ruvo" || {
    rm -f "$archive"
    exit 1
}
echo "$archive"
