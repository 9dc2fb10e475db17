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
set -- "$prefix"/share/metainfo/*.metainfo.xml
[ $# -eq 1 ] && [ -f "$1" ] || fail "not one software-centre entry in share/metainfo"
appstreamcli validate --no-net "$1" || fail "software-centre entry invalid"

# The icon the desktop entry names, at each size menus use and as a drawing.
# Each picture fills a good part of its square and is cut off at no edge.
ICON_SIZES="48 64 128 256"
MIN_COVER=0.25 # share of the square the droid and its plate cover
icon=$(sed -n 's/^Icon=//p' "$prefix/share/applications/ruvo.desktop")
[ -n "$icon" ] || fail "the desktop entry names no icon"
# opacity PNG STAT [GEOMETRY]: STAT (mean, maxima) of the picture's opacity,
# 0..1, over the whole picture or within GEOMETRY.
opacity() {
    /usr/bin/convert "$1" -alpha extract ${3:+-crop "$3" +repage} -format "%[fx:$2]" info:
}
for size in $ICON_SIZES; do
    png=$prefix/share/icons/hicolor/${size}x$size/apps/$icon.png
    [ -f "$png" ] || fail "no $size-pixel icon"
    [ "$(/usr/bin/identify -format %wx%h "$png")" = "${size}x$size" ] ||
        fail "the $size-pixel icon is $(/usr/bin/identify -format %wx%h "$png")"
    cover=$(opacity "$png" mean)
    awk "BEGIN { exit !($cover >= $MIN_COVER) }" || fail "the $size-pixel icon covers only $cover"
    last=$((size - 1))
    for edge in "${size}x1+0+0" "${size}x1+0+$last" "1x$size+0+0" "1x$size+$last+0"; do
        [ "$(opacity "$png" maxima "$edge")" = 0 ] || fail "the $size-pixel icon is cut off at $edge"
    done
done
svg=$prefix/share/icons/hicolor/scalable/apps/$icon.svg
[ -f "$svg" ] || fail "no scalable icon"
! grep -q "<image" "$svg" || fail "the scalable icon holds a raster picture"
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
