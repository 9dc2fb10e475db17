#!/bin/sh
# Installs what Ruvo needs, builds it, and plays it or runs its tests.
#   scripts/setup.sh play [switches...]   install, build, play
#   scripts/setup.sh test                 install, build, run every test
#   scripts/setup.sh deps | build         one step only
set -eu
cd "$(dirname "$0")/.."

PACKAGES="build-essential cmake pkg-config liballegro4-dev libcairo2-dev fonts-dejavu-core
abcmidi freepats libgtest-dev libbenchmark-dev xvfb xdotool x11-apps imagemagick
clang libclang-rt-14-dev desktop-file-utils groff-base gdb"

deps() {
    missing=""
    for p in $PACKAGES; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
    done
    [ -z "$missing" ] && return 0
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
}

build() {
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build -j"$(nproc)"
}

step="${1:-}"
[ $# -gt 0 ] && shift
case "$step" in
deps) deps ;;
build) deps; build ;;
play) deps; build; cd build/run && exec ./ruvo "$@" ;;
test) deps; build; ctest --test-dir build --output-on-failure -j"$(nproc)" ;;
*) echo "usage: $0 play|test|deps|build" >&2; exit 2 ;;
esac
