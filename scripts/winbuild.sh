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

. "$src/scripts/release.sh"
lib=$out/allegro-win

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

# The patch falls back to the plain keyboard where DirectInput offers no
# emulated one (Wine).
allegro_build "$lib" "$patchfile" -DCMAKE_TOOLCHAIN_FILE="$toolchain"
cmake -S "$src" -B "$out/win" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DRUVO_ALLEGRO_WIN_DIR="$lib/install" -DRUVO_NATIVE_RUN_DIR="$out/run" -DRUVO_RELEASE_DIR="$out" \
    >/dev/null
cmake --build "$out/win" -j"$(nproc)"
check_static "$out/win/run/ruvo.exe"
echo "$out/ruvo-$RUVO_VERSION-win64.zip"
