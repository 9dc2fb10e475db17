#!/bin/sh
# install_test.sh BUILD_DIR -- installs the build into a temporary prefix,
# checks the layout, then runs the launcher without a display: it must make
# the player's directory owner-only, link the data there and hand back the
# game's own exit status (2: no display); a stand-in for the game must run in
# that directory and save there.
set -eu
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix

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

. "$(dirname "$0")/launcher.sh"
share=$prefix/share/ruvo
run_launcher "$prefix/bin/ruvo" - "$tmp/home/.local/share/ruvo" "$share"
run_launcher "$prefix/bin/ruvo" "$tmp/xdg" "$tmp/xdg/ruvo" "$share"
run_launcher "$prefix/bin/ruvo" "" "$tmp/home/.local/share/ruvo" "$share"
run_launcher "$prefix/bin/ruvo" "relative/dir" "$tmp/home/.local/share/ruvo" "$share"
[ ! -e "$tmp/relative" ] || fail "a relative XDG_DATA_HOME was used"

# Reached through a link, and from a moved prefix, it still finds the game.
ln -s "$prefix/bin/ruvo" "$tmp/ruvo-link"
run_launcher "$tmp/ruvo-link" - "$tmp/home/.local/share/ruvo" "$share"
mv "$prefix" "$tmp/moved"
prefix=$tmp/moved
share=$prefix/share/ruvo
run_launcher "$prefix/bin/ruvo" "$tmp/xdg" "$tmp/xdg/ruvo" "$share"
check_game_place "$prefix/bin/ruvo" "$prefix/libexec/ruvo/ruvo" "$tmp/home/.local/share/ruvo"
echo "install layout and launcher: ok"
