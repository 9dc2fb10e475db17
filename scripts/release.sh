# release.sh -- sourced by the scripts that build a release (winbuild.sh,
# portable.sh): the release's number, and the game library built statically
# from Debian's source, fetched and checked, into a directory of its own,
# again only when the source, the patch or the settings change. Needs $src,
# the game's source tree.

RUVO_VERSION=$(sed -n 's/^set(RUVO_VERSION \([0-9.]*\))$/\1/p' "$src/cmake/version.cmake")

# The library's source as Debian ships it; the checksum is the .dsc's.
ALLEGRO_ORIG=allegro4.4_4.4.3.1.orig.tar.gz
ALLEGRO_ORIG_SHA256=ec19dbc9a021244582b4819b3583ee594b50141f9fcf6944a4ed8069cbf8d4d4
# What no release of the game uses: the OpenGL, PNG, Ogg and JPEG add-ons,
# the examples, tools, tests and manual.
ALLEGRO_COMMON_FLAGS="-DCMAKE_BUILD_TYPE=Release -DSHARED=OFF -DWANT_ALLEGROGL=OFF -DWANT_LOADPNG=OFF
-DWANT_LOGG=OFF -DWANT_JPGALLEG=OFF -DWANT_EXAMPLES=OFF -DWANT_TOOLS=OFF -DWANT_TESTS=OFF -DWANT_DOCS=OFF"

# allegro_debian_sources: the machine's own Debian archive entries (one-line
# or deb822, under /etc/apt), for the release it runs, turned into source
# entries in one-line form: a mirror or a proxy configured there serves the
# fetch too.
allegro_debian_sources() {
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] && sed -n "s/^[[:space:]]*deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]\+\)[[:space:]]\+$codename[[:space:]].*\<main\>.*/deb-src \1\2 $codename main/p" "$file"
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        # One stanza a paragraph; an entry serves the release's main part.
        awk -v codename="$codename" '
            function flush() {
                if (types ~ /(^| )deb( |$)/ && suites ~ "(^| )" codename "( |$)" &&
                    components ~ /(^| )main( |$)/ && enabled != "no")
                    for (i = split(uris, uri, " "); i > 0; i--)
                        print "deb-src " (signed ? "[signed-by=" signed "] " : "") uri[i] " " codename " main"
                types = suites = components = uris = signed = enabled = ""
            }
            /^[[:space:]]*$/ { flush(); next }
            /^#/ { next }
            { key = tolower($1); $1 = ""; sub(/^ +/, "") }
            key == "types:" { types = $0 }
            key == "uris:" { uris = $0 }
            key == "suites:" { suites = $0 }
            key == "components:" { components = $0 }
            key == "signed-by:" { signed = $0 }
            key == "enabled:" { enabled = tolower($0) }
            END { flush() }' "$file"
    done
}

# allegro_fetch DIR: DIR/$ALLEGRO_ORIG through a private apt configuration
# under DIR/apt (the machine's apt sources and state stay as they are), from
# the archive the machine's apt sources name, checked against its checksum.
# Only the original tarball is fetched: the packaging's own may be gone.
allegro_fetch() {
    dest=$1
    apt=$dest/apt
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
    allegro_debian_sources | sort -u >"$apt/sources.list"
    if [ ! -s "$apt/sources.list" ]; then
        echo "release.sh: no Debian archive for this release in /etc/apt's sources" >&2
        return 1
    fi
    : >"$apt/status"
    set -- -o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null \
        -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" \
        -o Dir::State::Status="$apt/status" -o Debug::NoLocking=1 -o APT::Sandbox::User="$(id -un)"
    apt-get "$@" -qq update
    uri=$(apt-get "$@" -qq source --print-uris allegro4.4 |
        sed -n "s/^'\([^']*\/$ALLEGRO_ORIG\)' .*/\1/p" | head -n 1)
    if [ -z "$uri" ]; then
        echo "release.sh: the archive offers no $ALLEGRO_ORIG" >&2
        return 1
    fi
    /usr/lib/apt/apt-helper "$@" download-file "$uri" "$dest/$ALLEGRO_ORIG" \
        "SHA256:$ALLEGRO_ORIG_SHA256" >/dev/null
    echo "$ALLEGRO_ORIG_SHA256  $dest/$ALLEGRO_ORIG" | sha256sum -c --quiet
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
        sha256sum -c --quiet || allegro_fetch "$lib" || exit 1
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
