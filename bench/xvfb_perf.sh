#!/bin/sh
# xvfb_perf.sh [RUN_DIR] -- measures the real game on a private Xvfb display,
# at the title and during play, with and without -NOVSYNC: processor use
# over 30 seconds (utime + stime from /proc, as ps reads them), peak memory
# (VmHWM) and frames presented per second (a gdb breakpoint on Render
# counted over 10 seconds; its traps cost the game a little, most without
# vsync).
# Needs Xvfb, xdotool and gdb. Sound is off (-NOSOUND).
set -eu
run_dir=$(cd "${1:-build/run}" && pwd)
CPU_SECONDS=${CPU_SECONDS:-30}
FPS_SECONDS=${FPS_SECONDS:-10}
BOOT_SECONDS=4  # boot log up to the key prompt, on a busy machine
INTRO_SECONDS=6 # the intro transition
tmp=$(mktemp -d)
game=""
xvfb=""
cleanup() {
    for pid in $game $xvfb; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$tmp"
}
trap cleanup EXIT

. "$(dirname "$0")/../scripts/private-xvfb.sh"

cp "$run_dir/ruvo" "$run_dir/ruvo.dat" "$tmp/"

# Processor time of a process so far, in clock ticks.
cpu_ticks() {
    awk '{print $14 + $15}' "/proc/$1/stat"
}

# Percentage of one processor the game used over CPU_SECONDS.
measure_cpu() {
    before=$(cpu_ticks "$game")
    sleep $CPU_SECONDS
    after=$(cpu_ticks "$game")
    echo "$before $after" | awk -v hz="$(getconf CLK_TCK)" -v s=$CPU_SECONDS \
        '{printf "%.1f", 100 * ($2 - $1) / hz / s}'
}

# Frames presented per second: Render calls counted by a breakpoint that
# gdb ignores, from the moment it lets the game go on until it is interrupted.
measure_fps() {
    rm -f "$tmp/start"
    gdb -p "$game" -batch -nx -ex "break Render" -ex "ignore 1 100000000" \
        -ex "shell date +%s.%N >$tmp/start" -ex "continue" -ex "info breakpoints" \
        >"$tmp/gdb" 2>&1 &
    debugger=$!
    while [ ! -s "$tmp/start" ]; do sleep 0.1; done
    sleep $FPS_SECONDS
    stop=$(date +%s.%N)
    kill -INT "$debugger"
    wait "$debugger" || true
    awk -v t0="$(cat "$tmp/start")" -v t1="$stop" \
        '/already hit/ {printf "%.1f", $4 / (t1 - t0)}' "$tmp/gdb"
}

key() {
    xdotool key --delay 150 "$@"
}

# measure LABEL [SWITCH]: one run of the game, measured at the title and in play.
measure() {
    (cd "$tmp" && exec ./ruvo -NOSOUND "$@" >"$tmp/out" 2>&1) &
    game=$!
    sleep $BOOT_SECONDS
    key space
    sleep $INTRO_SECONDS
    if ! kill -0 "$game" 2>/dev/null; then
        echo "the game ended:" >&2
        cat "$tmp/out" >&2
        exit 1
    fi
    title_cpu=$(measure_cpu)
    title_fps=$(measure_fps)
    key Escape Return # the title menu's first entry: NEW GAME
    sleep 1
    play_cpu=$(measure_cpu)
    play_fps=$(measure_fps)
    peak=$(awk '/VmHWM/ {print $2}' "/proc/$game/status")
    printf "%-10s title: %5s%% CPU %6s fps   play: %5s%% CPU %6s fps   peak %s kB\n" \
        "$label" "$title_cpu" "$title_fps" "$play_cpu" "$play_fps" "$peak"
    kill "$game"
    wait "$game" 2>/dev/null || true
    game=""
}

label=vsync
measure
label=-NOVSYNC
measure -NOVSYNC
