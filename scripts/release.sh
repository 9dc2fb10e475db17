# release.sh -- sourced by the scripts that build a release (winbuild.sh,
# portable.sh): the release's number, and the game library built statically
# from Debian's source, fetched and checked, into a directory of its own,
# again only when the source, the patch or the settings change. Needs $src,
# the game's source tree.

RUVO_VERSION=$(sed -n 's/^set(RUVO_VERSION \([0-9.]*\))$/\1/p' "$src/cmake/version.cmake")

# The library's source as Debian ships it; the checksum is the .dsc's.
ALLEGRO_ORIG=allegro4.4_4.4.3.1.orig.tar.gz
ALLEGRO_ORIG_SHA256=ec19dbc9a021244582b4819b3583ee594b50141f9fcf6944a4ed8069cbf8d4d4
ALLEGRO_ARCHIVE="http://deb.debian.org/debian bookworm main"
# What no release of the game uses: the OpenGL, PNG, Ogg and JPEG add-ons,
# the examples, tools, tests and manual.
ALLEGRO_COMMON_FLAGS="-DCMAKE_BUILD_TYPE=Release -DSHARED=OFF -DWANT_ALLEGROGL=OFF -DWANT_LOADPNG=OFF
-DWANT_LOGG=OFF -DWANT_JPGALLEG=OFF -DWANT_EXAMPLES=OFF -DWANT_TOOLS=OFF -DWANT_TESTS=OFF -DWANT_DOCS=OFF"

# allegro_fetch DIR: DIR/$ALLEGRO_ORIG through a private apt configuration
# under DIR/apt (the machine's apt sources stay as they are), checked
# against its checksum.
allegro_fetch() {
    dest=$1
    apt=$dest/apt
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/source"
    echo "deb-src $ALLEGRO_ARCHIVE" >"$apt/sources.list"
    : >"$apt/status"
    set -- -o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null \
        -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" \
        -o Dir::State::Status="$apt/status" -o Debug::NoLocking=1 -o APT::Sandbox::User="$(id -un)"
    apt-get "$@" -qq update
    # The packaging's own tarball may be gone from the archive; only the
    # original source is needed, and its checksum decides.
    (cd "$apt/source" && apt-get "$@" -qq source --download-only allegro4.4) || true
    echo "$ALLEGRO_ORIG_SHA256  $apt/source/$ALLEGRO_ORIG" | sha256sum -c --quiet
    cp "$apt/source/$ALLEGRO_ORIG" "$dest/$ALLEGRO_ORIG"
}

# allegro_build DIR PATCH CMAKE_FLAGS...: the library built statically and
# installed into DIR/install, from the source fetched into DIR, with PATCH
# applied ("" for none) and the common flags followed by CMAKE_FLAGS. Skipped
# when DIR/stamp shows the same source, patch and flags built already; the
# library's own warnings go to DIR/build.log, and a failure shows its end.
allegro_build() {
    lib=$1
    patchfile=$2
    shift 2
    stamp="$ALLEGRO_ORIG_SHA256 ${patchfile:+$(sha256sum <"$patchfile" | cut -d' ' -f1)} $ALLEGRO_COMMON_FLAGS $*"
    [ -f "$lib/stamp" ] && [ "$(cat "$lib/stamp")" = "$stamp" ] && return 0
    mkdir -p "$lib"
    [ -f "$lib/$ALLEGRO_ORIG" ] && echo "$ALLEGRO_ORIG_SHA256  $lib/$ALLEGRO_ORIG" |
        sha256sum -c --quiet || allegro_fetch "$lib"
    rm -rf "$lib/source" "$lib/build" "$lib/install"
    mkdir -p "$lib/source"
    tar xzf "$lib/$ALLEGRO_ORIG" -C "$lib/source" --strip-components=1
    [ -z "$patchfile" ] || patch -d "$lib/source" -p1 <"$patchfile"
    cmake -S "$lib/source" -B "$lib/build" -Wno-dev -DCMAKE_INSTALL_PREFIX="$lib/install" \
        $ALLEGRO_COMMON_FLAGS "$@" >"$lib/configure.log"
    if ! cmake --build "$lib/build" -j"$(nproc)" >"$lib/build.log" 2>&1; then
        tail -n 30 "$lib/build.log" >&2
        exit 1
    fi
    cmake --install "$lib/build" >/dev/null
    echo "$stamp" >"$lib/stamp"
}
