#!/bin/sh
# portable_launcher_test.sh ARCHIVE -- unpacks the portable Linux archive
# into a read-only folder whose path holds spaces and the characters a shell
# or a desktop entry treats specially, and starts its launcher without a
# display: directly, through a link and a link to that link, from another
# working directory, with XDG_DATA_HOME unset, set and invalid; a stand-in for
# the game must run in the player's directory and save there. Then puts the
# game in the desktop's menu through a link, launches the entry as GNOME
# does, and takes it out again.
set -eu
archive=$1
tmp=$(mktemp -d)
cleanup() {
    chmod -R u+w "$tmp"
    rm -rf "$tmp"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ ! -s "$tmp/out" ] || { echo "the launcher said:" >&2; cat "$tmp/out" >&2; }
    exit 1
}

# One folder, holding the launcher, the game, its data and the README.
top=$(basename "$archive" .tar.gz)
tar tzf "$archive" | grep -v "^$top/" && fail "the archive holds more than the folder $top"
unpacked="$tmp/a game's \"folder\" \$HOME \`x\` \\z"
mkdir -p "$unpacked"
tar xzf "$archive" -C "$unpacked"
folder=$unpacked/$top
for f in ruvo libexec/ruvo; do
    [ -x "$folder/$f" ] || fail "$f is not an executable in the archive"
done
for f in ruvo.dat music.mid patches.dat README.txt; do
    [ -s "$folder/$f" ] || fail "$f is not in the archive"
done
for topic in "Keys" "Switches" "~/.local/share/ruvo/savegame" "Failed to load Data file"; do
    grep -qF "$topic" "$folder/README.txt" || fail "the README does not tell \"$topic\""
done

chmod -R a-w "$unpacked"
before=$(ls -lRa --time-style=+ "$folder")

. "$(dirname "$0")/launcher.sh"
run_launcher "$folder/ruvo" - "$tmp/home/.local/share/ruvo" "$folder"
run_launcher "$folder/ruvo" "$tmp/xdg" "$tmp/xdg/ruvo" "$folder"
run_launcher "$folder/ruvo" "relative/dir" "$tmp/home/.local/share/ruvo" "$folder"
[ ! -e "$tmp/relative" ] || fail "a relative XDG_DATA_HOME was used"
mkdir "$tmp/links"
ln -s "$folder/ruvo" "$tmp/links/ruvo"
ln -s ruvo "$tmp/links/ruvo-again"
run_launcher "$tmp/links/ruvo" "$tmp/xdg" "$tmp/xdg/ruvo" "$folder"
run_launcher "$tmp/links/ruvo-again" - "$tmp/home/.local/share/ruvo" "$folder"
[ "$(ls -lRa --time-style=+ "$folder")" = "$before" ] || fail "the launcher changed the game's folder"
chmod u+w "$folder/libexec"
check_game_place "$tmp/links/ruvo-again" "$folder/libexec/ruvo" "$tmp/home/.local/share/ruvo"
chmod a-w "$folder/libexec"

# The desktop entry and icon, installed through the links; the player's
# other entries and icons stay.
xdg=$tmp/menu
mkdir -p "$xdg/applications" "$xdg/icons/hicolor/48x48/apps"
echo "[Desktop Entry]" >"$xdg/applications/other.desktop"
echo "not ours" >"$xdg/icons/hicolor/48x48/apps/other.png"
desktop() {
    (cd "$tmp" && env -u DISPLAY HOME="$tmp/home" XDG_DATA_HOME="$xdg" "$tmp/links/ruvo-again" "$1" \
        >"$tmp/out" 2>&1) || fail "ruvo $1: status $?"
}
desktop --install-desktop
entry=$xdg/applications/ruvo.desktop
desktop-file-validate "$entry" || fail "the installed desktop entry is invalid"
(cd "$folder/share/icons/hicolor" && for icon in */apps/ruvo.*; do
    cmp -s "$icon" "$xdg/icons/hicolor/$icon" || fail "the icon $icon is not installed"
done)
[ "$(ls "$folder"/share/icons/hicolor/*/apps/ruvo.* | wc -l)" -eq 5 ] || fail "not five icons in the archive"
grep -q "^Exec=.* -WINDOW$" "$entry" || fail "the entry's window action lost its switch"
# GLib reads the entry as GNOME's menu does: it must find the launcher and
# start it, which makes the player's directory.
rm -rf "$tmp/launched"
env -u DISPLAY HOME="$tmp/home" XDG_DATA_HOME="$tmp/launched" gio launch "$entry" >"$tmp/out" 2>&1 ||
    fail "GLib cannot launch $(grep ^Exec= "$entry")"
for _ in $(seq 100); do
    [ -L "$tmp/launched/ruvo/ruvo.dat" ] && break
    sleep 0.1
done
[ "$(readlink -f "$tmp/launched/ruvo/ruvo.dat")" = "$folder/ruvo.dat" ] ||
    fail "the menu entry did not start the game of $folder: $(grep ^Exec= "$entry")"

desktop --uninstall-desktop
[ "$(cd "$xdg" && find . -type f | sort)" = "./applications/other.desktop
./icons/hicolor/48x48/apps/other.png" ] || fail "uninstalling left or took: $(cd "$xdg" && find . -type f)"

# A path GLib cannot launch is refused, and nothing is installed.
chmod u+w "$unpacked"
mv "$folder" "$unpacked/100%"
status=0
(env -u DISPLAY HOME="$tmp/home" XDG_DATA_HOME="$xdg" "$unpacked/100%/ruvo" --install-desktop \
    >"$tmp/out" 2>&1) || status=$?
[ "$status" -eq 1 ] && grep -q "move it to a path without %" "$tmp/out" ||
    fail "a path holding % was not refused (status $status)"
[ ! -e "$entry" ] || fail "an entry was installed for a path holding %"
echo "portable launcher: ok"
