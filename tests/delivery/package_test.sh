#!/bin/sh
# package_test.sh BUILD_DIR -- builds the Debian package into BUILD_DIR, has
# lintian check it, unpacks it into a temporary root and plays it as a player
# who installed it: the launcher from /usr/games, a fresh HOME, a private Xvfb
# display and a null sound output. The game must reach the title, leave by
# the title menu's QUIT with status 0, and have made the player's directory
# owner-only.
set -eu
build=$1
START_SECONDS=60 # from launch to the boot log's key prompt, on a busy machine
TITLE_SECONDS=20 # from the key press through the intro to the title
QUIT_SECONDS=20
WHITE="#FFFFFF"
YELLOW="#FFFF00"
tmp=$(mktemp -d)
xvfb=""
game=""
cleanup() {
    [ -z "$game" ] || kill "$game" 2>/dev/null || true
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ ! -s "$tmp/out" ] || { echo "the game said:" >&2; cat "$tmp/out" >&2; }
    exit 1
}

deb=$(sh "$(dirname "$0")/../../scripts/mkdeb.sh" "$build" | tail -n 1)
[ -f "$deb" ] || fail "no package made"
lintian --fail-on error,warning "$deb" || fail "lintian: $deb"
case "$(dpkg-deb -f "$deb" Depends)" in
*liballegro4.4*) ;;
*) fail "the package does not depend on the Allegro runtime" ;;
esac

root=$tmp/root
dpkg-deb -x "$deb" "$root"
for f in usr/games/ruvo usr/lib/games/ruvo/ruvo usr/share/games/ruvo/ruvo.dat \
    usr/share/games/ruvo/music.mid usr/share/games/ruvo/patches.dat \
    usr/share/man/man6/ruvo.6.gz usr/share/applications/ruvo.desktop \
    usr/share/icons/hicolor/scalable/apps/ruvo.svg usr/share/icons/hicolor/48x48/apps/ruvo.png \
    usr/share/doc/ruvo/copyright usr/share/doc/ruvo/changelog.gz; do
    [ -f "$root/$f" ] || fail "$f not in the package"
done
metainfo=$(ls "$root"/usr/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net "$metainfo" >/dev/null || fail "metainfo: $metainfo"
# The package, the manual page and the software-centre entry name one version.
version=$(dpkg-deb -f "$deb" Version)
zcat "$root/usr/share/man/man6/ruvo.6.gz" | grep -q "^\.TH RUVO 6 .* \"Ruvo $version\"" ||
    fail "the manual page is not of version $version"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"

# has_colour COLOUR X Y W H: whether any pixel of the screen's rectangle has COLOUR.
has_colour() {
    xwd -root -silent -display "$DISPLAY" >"$tmp/shot.xwd" 2>/dev/null || return 1
    /usr/bin/convert "xwd:$tmp/shot.xwd" -crop "$4x$5+$2+$3" +repage -depth 8 txt:- |
        grep -qi "$1"
}

# wait_for SECONDS COLOUR X Y W H: polls the screen until the colour shows.
wait_for() {
    limit=$(($(date +%s) + $1))
    shift
    while ! has_colour "$@"; do
        kill -0 "$game" 2>/dev/null || fail "the game ended early"
        [ "$(date +%s)" -lt "$limit" ] || return 1
        sleep 0.2
    done
}

# Holds a key long enough for the game's keyboard polling to see it.
press() {
    xdotool keydown "$1"
    sleep 0.1
    xdotool keyup "$1"
    sleep 0.3
}

. "$(dirname "$0")/../../scripts/private-xvfb.sh"
mkdir "$tmp/home"
echo "pcm.!default { type null }" >"$tmp/asound.conf"
(cd "$tmp" && umask 022 && exec env -u XDG_DATA_HOME -u ALLEGRO HOME="$tmp/home" \
    ALSA_CONFIG_PATH="$tmp/asound.conf" "$root/usr/games/ruvo" >"$tmp/out" 2>&1) &
game=$!

# The boot log's last line, "Press any key to proceed", in white at the foot.
wait_for $START_SECONDS $WHITE 224 470 192 8 || fail "no key prompt"
press space
# The title's hint line, "Press <ESC> for menu", in yellow.
wait_for $TITLE_SECONDS $YELLOW 240 445 160 8 || fail "no title"
# The menu opens on its first entry and wraps round from it to QUIT.
press Escape
press Up
press Return
waited=0
while kill -0 "$game" 2>/dev/null && [ $waited -lt $QUIT_SECONDS ]; do
    sleep 1
    waited=$((waited + 1))
done
kill -0 "$game" 2>/dev/null && fail "the game did not quit"
status=0
wait "$game" || status=$?
game=""
[ "$status" -eq 0 ] || fail "status $status, not 0"

dir=$tmp/home/.local/share/ruvo
[ -d "$dir" ] || fail "no player's directory $dir"
[ "$(stat -c %a "$dir")" = 700 ] || fail "$dir is $(stat -c %a "$dir"), not 700"
echo "package as a player gets it: ok"
