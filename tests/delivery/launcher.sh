# launcher.sh -- sourced by the tests of the game's launchers (the installed
# one and the portable archive's). Needs $tmp, a scratch directory, and a
# fail function.
NO_DISPLAY=2

# run_launcher LAUNCHER XDG_DATA_HOME_VALUE EXPECTED_DIR DATA_DIR: one start
# of the launcher from $tmp, without a display, with a fresh home;
# XDG_DATA_HOME unset when the value is "-". It must hand back the game's
# status 2 and its error line, having made EXPECTED_DIR owner-only with
# links to the data file and music in DATA_DIR.
run_launcher() {
    launcher=$1
    xdg=$2
    dir=$3
    data=$4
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
        [ "$(readlink -f "$dir/$name")" = "$(readlink -f "$data/$name")" ] ||
            fail "$dir/$name does not lead to the game's $name"
    done
}

# check_game_place LAUNCHER GAME DIR: starts LAUNCHER from $tmp with a fresh
# home and XDG_DATA_HOME unset, with GAME stood in for by a script that notes
# where it runs and saves as the game does, to ./savegame. The game must run
# in DIR and its save land there, readable by the player alone, and nothing
# where the launcher was started. GAME is put back afterwards.
check_game_place() {
    launcher=$1
    game=$2
    dir=$3
    rm -rf "$tmp/home" "$tmp/ran-in"
    mkdir "$tmp/home"
    mv "$game" "$game.real"
    printf '#!/bin/sh\npwd -P >"$RUVO_RAN_IN"\necho save >./savegame\n' >"$game"
    chmod +x "$game"
    status=0
    (cd "$tmp" && umask 022 && env -u DISPLAY -u XDG_DATA_HOME HOME="$tmp/home" \
        RUVO_RAN_IN="$tmp/ran-in" "$launcher" >"$tmp/out" 2>&1) || status=$?
    mv "$game.real" "$game"
    [ "$status" -eq 0 ] || fail "$launcher: status $status with the stand-in game"
    [ "$(cat "$tmp/ran-in")" = "$(readlink -f "$dir")" ] ||
        fail "$launcher ran the game in $(cat "$tmp/ran-in"), not in $dir"
    [ "$(stat -c %a "$dir/savegame" 2>/dev/null)" = 600 ] ||
        fail "the save did not land in $dir readable by the player alone"
    [ ! -e "$tmp/savegame" ] || fail "a save landed where the launcher was started"
}
