#!/bin/sh
# install_test.sh BUILD_DIR -- installs the build into a temporary prefix,
# checks the layout, then runs the launcher without a display: it must make
# the player's directory owner-only, link the data there and hand back the
# game's own exit status (2: no display).
set -eu
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
NO_DISPLAY=2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/ruvo libexec/ruvo/ruvo share/ruvo/ruvo.dat share/ruvo/music.mid \
    share/applications/ruvo.desktop share/man/man6/ruvo.6; do
    [ -f "$prefix/$f" ] || fail "$f not installed"
done
[ -x "$prefix/bin/ruvo" ] || fail "launcher not executable"
if [ -f "$build/run/patches.dat" ]; then
    [ -f "$prefix/share/ruvo/patches.dat" ] || fail "patches.dat not installed"
fi
desktop-file-validate "$prefix/share/applications/ruvo.desktop" || fail "desktop entry invalid"
warnings=$(groff -man -ww -z "$prefix/share/man/man6/ruvo.6" 2>&1)
[ -z "$warnings" ] || fail "manual page: $warnings"

# run_launcher LAUNCHER XDG_DATA_HOME_VALUE EXPECTED_DIR: one start of the
# launcher with a fresh home; XDG_DATA_HOME unset when the value is "-".
run_launcher() {
    launcher=$1
    xdg=$2
    dir=$3
    rm -rf "$tmp/home" "$tmp/xdg"
    mkdir "$tmp/home"
    if [ "$xdg" = - ]; then
        set -- env -u DISPLAY -u XDG_DATA_HOME HOME="$tmp/home"
    else
        set -- env -u DISPLAY HOME="$tmp/home" XDG_DATA_HOME="$xdg"
    fi
    status=0
    (cd "$tmp" && umask 022 && "$@" "$launcher" -NOSOUND >"$tmp/out" 2>&1) || status=$?
    [ "$status" -eq $NO_DISPLAY ] || fail "$launcher ($xdg): status $status, not $NO_DISPLAY"
    grep -q "Error: 2 - An internal Allegro error occured" "$tmp/out" ||
        fail "$launcher ($xdg): no error line"
    [ "$(stat -c %a "$dir")" = 700 ] || fail "$dir is $(stat -c %a "$dir"), not 700"
    for name in ruvo.dat music.mid; do
        [ "$(readlink -f "$dir/$name")" = "$(readlink -f "$prefix/share/ruvo/$name")" ] ||
            fail "$dir/$name does not lead to the installed $name"
    done
}

run_launcher "$prefix/bin/ruvo" - "$tmp/home/.local/share/ruvo"
run_launcher "$prefix/bin/ruvo" "$tmp/xdg" "$tmp/xdg/ruvo"
run_launcher "$prefix/bin/ruvo" "" "$tmp/home/.local/share/ruvo"
run_launcher "$prefix/bin/ruvo" "relative/dir" "$tmp/home/.local/share/ruvo"
[ ! -e "$tmp/relative" ] || fail "a relative XDG_DATA_HOME was used"

# Reached through a link, and from a moved prefix, it still finds the game.
ln -s "$prefix/bin/ruvo" "$tmp/ruvo-link"
run_launcher "$tmp/ruvo-link" - "$tmp/home/.local/share/ruvo"
mv "$prefix" "$tmp/moved"
prefix=$tmp/moved
run_launcher "$prefix/bin/ruvo" "$tmp/xdg" "$tmp/xdg/ruvo"
echo "install layout and launcher: ok"
