#!/bin/sh
# Installs what Ruvo needs, builds it, and plays it, runs its tests or
# packages it.
#   scripts/setup.sh play [switches...]   install, build the game alone, play
#   scripts/setup.sh test                 install, build, run every test
#   scripts/setup.sh package              install, build build/ruvo_VERSION_ARCH.deb
#   scripts/setup.sh windows              install, cross-build build/ruvo-VERSION-win64.zip
#   scripts/setup.sh portable             install, build build/ruvo-VERSION-linux-x86_64.tar.gz
#   scripts/setup.sh web                  install, build the page build/web/ for web browsers
#   scripts/setup.sh deps | build         one step only, with the tests
set -eu
cd "$(dirname "$0")/.."

# Building the game, its data file and its music.
PLAY_PACKAGES="build-essential cmake pkg-config liballegro4-dev libxrandr-dev libcairo2-dev fonts-dejavu-core
abcmidi freepats"
# Building and checking the Debian package.
PACKAGE_PACKAGES="dpkg-dev lintian"
# Cross-building the Windows release, and playing it under Wine.
WINDOWS_PACKAGES="g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev wine64 patch"
# Building the portable Linux release: the library's X11 and ALSA parts.
PORTABLE_PACKAGES="libx11-dev libxext-dev libxcursor-dev libxpm-dev libxxf86vm-dev libasound2-dev"
# Building the page that plays it in web browsers: the WebAssembly compiler,
# and node, which it runs on.
WEB_PACKAGES="emscripten nodejs"
# Playing it on a bare system: the shell copied into it, the namespaces, and
# PipeWire with ALSA's plug-in for its music.
PORTABLE_TEST_PACKAGES="busybox util-linux pipewire pipewire-alsa pipewire-bin wireplumber"
# The desktops the game is tried on: GNOME and KDE Plasma on Wayland, with
# what sends them keys and reads their screens back.
DESKTOP_PACKAGES="gnome-shell kwin-wayland xwayland dbus python3-dbus libglib2.0-bin
libwayland-dev plasma-wayland-protocols iproute2 x11-utils"
# The stand-in gamepad the pad tests play with: a FUSE file system.
PAD_PACKAGES="libfuse3-dev fuse3"
# The tests, fuzzers and benchmarks, on top of all of them; the browser build
# is played in Chromium driven from node (whose npm fetches its driver).
TEST_PACKAGES="libgtest-dev libbenchmark-dev python3 xvfb xdotool x11-apps imagemagick clang
libclang-rt-14-dev desktop-file-utils groff-base gdb appstream chromium $WEB_PACKAGES $PACKAGE_PACKAGES
$WINDOWS_PACKAGES $PORTABLE_PACKAGES $PORTABLE_TEST_PACKAGES $DESKTOP_PACKAGES $PAD_PACKAGES"

# deps PACKAGES...: installs those of the packages that are missing.
deps() {
    missing=""
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
    done
    [ -z "$missing" ] && return 0
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
}

# The browser tests' driver, from npm: Debian's nodejs comes without npm,
# NodeSource's brings its own (and conflicts with Debian's).
web_test_deps() {
    command -v npm >/dev/null || deps npm
    (cd tests/web && npm ci --no-audit --no-fund)
}

# build ON|OFF: builds into build/, with or without the tests and benchmarks;
# the tests include the Windows release under Wine and the portable Linux
# release on a bare system, so they are built too.
build() {
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRUVO_TESTS="$1" -DRUVO_BENCH="$1" \
        -DRUVO_WINE_TESTS="$1" -DRUVO_PORTABLE_TESTS="$1"
    cmake --build build -j"$(nproc)"
    [ "$1" = OFF ] || { scripts/winbuild.sh build && scripts/portable.sh build && scripts/webbuild.sh build &&
        web_test_deps; }
}

step="${1:-}"
[ $# -gt 0 ] && shift
case "$step" in
deps) deps $PLAY_PACKAGES $TEST_PACKAGES ;;
build) deps $PLAY_PACKAGES $TEST_PACKAGES; build ON ;;
play) deps $PLAY_PACKAGES; build OFF; cd build/run && exec ./ruvo "$@" ;;
test) deps $PLAY_PACKAGES $TEST_PACKAGES; build ON; ctest --test-dir build --output-on-failure -j"$(nproc)" ;;
package)
    deps $PLAY_PACKAGES $PACKAGE_PACKAGES
    deb=$(scripts/mkdeb.sh build | tail -n 1)
    lintian --fail-on error "$deb"
    echo "$deb"
    ;;
windows)
    deps $PLAY_PACKAGES $WINDOWS_PACKAGES
    build OFF
    scripts/winbuild.sh build
    ;;
portable)
    deps $PLAY_PACKAGES $PORTABLE_PACKAGES
    build OFF
    scripts/portable.sh build
    ;;
web)
    deps $PLAY_PACKAGES $WEB_PACKAGES
    build OFF
    scripts/webbuild.sh build
    echo "Serve build/web with any static web server, for example:"
    echo "  cd build/web && python3 -m http.server 8000 --bind 127.0.0.1"
    echo "then open http://127.0.0.1:8000/ in a browser."
    ;;
*) echo "usage: $0 play|test|package|windows|portable|web|deps|build" >&2; exit 2 ;;
esac
