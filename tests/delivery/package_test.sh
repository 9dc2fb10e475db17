#!/bin/sh
# package_test.sh BUILD_DIR -- builds the Debian package into BUILD_DIR, has
# lintian check it, unpacks it into a temporary root and plays it as a player
# who installed it: the launcher from /usr/games, a fresh HOME, a private Xvfb
# display and a null sound output. The game must reach the title, leave by
# the title menu's QUIT with status 0, and have made the player's directory
# owner-only.
set -eu
build=$1
. "$(dirname "$0")/play.sh"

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

. "$(dirname "$0")/../../scripts/private-xvfb.sh"
mkdir "$tmp/home"
echo "pcm.!default { type null }" >"$tmp/asound.conf"
(cd "$tmp" && umask 022 && exec env -u XDG_DATA_HOME -u ALLEGRO HOME="$tmp/home" \
    ALSA_CONFIG_PATH="$tmp/asound.conf" "$root/usr/games/ruvo" >"$tmp/out" 2>&1) &
game=$!

reach_title
press Escape # the title menu, open on its first entry
quit_from_title_menu

dir=$tmp/home/.local/share/ruvo
[ -d "$dir" ] || fail "no player's directory $dir"
[ "$(stat -c %a "$dir")" = 700 ] || fail "$dir is $(stat -c %a "$dir"), not 700"
echo "package as a player gets it: ok"
