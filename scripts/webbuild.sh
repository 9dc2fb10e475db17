#!/bin/sh
# webbuild.sh BUILD_DIR -- builds the game for web browsers from the native
# build in BUILD_DIR (whose run/ holds the data file, music and instrument
# set): the game library built statically for WebAssembly once from Debian's
# source into BUILD_DIR/allegro-web, the game in BUILD_DIR/web-game, and the
# page in BUILD_DIR/web (index.html, its script and style, ruvo.js,
# ruvo.wasm and ruvo.data), ready for any static web server.
set -eu
src=$(cd "$(dirname "$0")/.." && pwd)
out=$(cd "$1" && pwd)
# Debian's emscripten finds its JavaScript parser through node's own path.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
# What emcmake passes to cmake; emcmake itself would also put it on the
# build and install commands of the library, which take no such option.
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

. "$src/scripts/release.sh"
lib=$out/allegro-web

# The library's core alone: the browser's drivers are the game's own. Its
# configure stops on a missing real-time library that a static library only
# names, and emcc takes -lrt.
allegro_build "$lib" "" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DWANT_MODULES=OFF -DWANT_X11=OFF \
    -DWANT_OSS=OFF -DWANT_ALSA=OFF -DWANT_JACK=OFF -DWANT_SGIAUDIO=OFF -DWANT_LINUX_CONSOLE=OFF \
    -DRT_LIBRARY=rt

cmake -S "$src" -B "$out/web-game" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DRUVO_ALLEGRO_WEB_DIR="$lib" -DRUVO_NATIVE_RUN_DIR="$out/run" -DRUVO_RELEASE_DIR="$out/web" \
    >/dev/null
cmake --build "$out/web-game" -j"$(nproc)"
echo "$out/web"
