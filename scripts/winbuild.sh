#!/bin/sh
# winbuild.sh BUILD_DIR -- cross-builds the Windows game from the native build
# in BUILD_DIR (whose run/ holds the data file, music and instrument set):
# fetches the library's source from Debian's source archive, checks it,
# patches it and builds it statically once into BUILD_DIR/allegro-win, then
# builds the game in BUILD_DIR/win and leaves BUILD_DIR/ruvo-VERSION-win64.zip.
set -eu
src=$(cd "$(dirname "$0")/.." && pwd)
out=$(cd "$1" && pwd)
toolchain=$src/cmake/mingw-w64-x86_64.cmake
patchfile=$src/dist/windows/allegro-keyboard-fallback.patch

# The library's source as Debian ships it; the checksum is the .dsc's.
ORIG=allegro4.4_4.4.3.1.orig.tar.gz
ORIG_SHA256=ec19dbc9a021244582b4819b3583ee594b50141f9fcf6944a4ed8069cbf8d4d4
ARCHIVE="http://deb.debian.org/debian bookworm main"

lib=$out/allegro-win
prefix=$lib/install
# The library is built again only when its source or the patch changes.
stamp="$ORIG_SHA256 $(sha256sum <"$patchfile" | cut -d' ' -f1)"

# fetch: the source tarball through a private apt configuration (the
# machine's apt sources stay as they are), checked against its checksum.
fetch() {
    apt=$lib/apt
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/source"
    echo "deb-src $ARCHIVE" >"$apt/sources.list"
    : >"$apt/status"
    set -- -o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null \
        -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" \
        -o Dir::State::Status="$apt/status" -o Debug::NoLocking=1 -o APT::Sandbox::User="$(id -un)"
    apt-get "$@" -qq update
    # The packaging's own tarball may be gone from the archive; only the
    # original source is needed, and its checksum decides.
    (cd "$apt/source" && apt-get "$@" -qq source --download-only allegro4.4) || true
    echo "$ORIG_SHA256  $apt/source/$ORIG" | sha256sum -c --quiet
    cp "$apt/source/$ORIG" "$lib/$ORIG"
}

build_library() {
    [ -f "$lib/stamp" ] && [ "$(cat "$lib/stamp")" = "$stamp" ] && return 0
    mkdir -p "$lib"
    [ -f "$lib/$ORIG" ] && echo "$ORIG_SHA256  $lib/$ORIG" | sha256sum -c --quiet || fetch
    rm -rf "$lib/source" "$lib/build" "$prefix"
    mkdir -p "$lib/source"
    tar xzf "$lib/$ORIG" -C "$lib/source" --strip-components=1
    patch -d "$lib/source" -p1 <"$patchfile"
    cmake -S "$lib/source" -B "$lib/build" -Wno-dev -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DSHARED=OFF \
        -DWANT_ALLEGROGL=OFF -DWANT_LOADPNG=OFF -DWANT_LOGG=OFF -DWANT_JPGALLEG=OFF \
        -DWANT_EXAMPLES=OFF -DWANT_TOOLS=OFF -DWANT_TESTS=OFF -DWANT_DOCS=OFF >/dev/null
    # The library's own warnings are not ours to mend: its log shows them.
    if ! cmake --build "$lib/build" -j"$(nproc)" >"$lib/build.log" 2>&1; then
        tail -n 30 "$lib/build.log" >&2
        exit 1
    fi
    cmake --install "$lib/build" >/dev/null
    echo "$stamp" >"$lib/stamp"
}

# check_static EXE: the game may need no DLL that Windows itself lacks.
check_static() {
    system_dlls="kernel32 user32 gdi32 comdlg32 ole32 dinput ddraw winmm dsound msvcrt advapi32"
    for dll in $(x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\tDLL Name: //p'); do
        name=$(echo "$dll" | tr 'A-Z' 'a-z')
        case " $system_dlls " in
        *" ${name%.dll} "*) ;;
        *) echo "$0: $1 needs $dll, which Windows does not have" >&2; exit 1 ;;
        esac
    done
}

build_library
cmake -S "$src" -B "$out/win" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DRUVO_ALLEGRO_WIN_DIR="$prefix" -DRUVO_NATIVE_RUN_DIR="$out/run" -DRUVO_RELEASE_DIR="$out" \
    >/dev/null
cmake --build "$out/win" -j"$(nproc)"
check_static "$out/win/run/ruvo.exe"
version=$(sed -n 's/^set(RUVO_VERSION \([0-9.]*\))$/\1/p' "$src/cmake/version.cmake")
echo "$out/ruvo-$version-win64.zip"
