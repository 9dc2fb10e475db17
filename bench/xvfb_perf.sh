#!/bin/sh
# xvfb_perf.sh [RUN_DIR] -- measures the real game on a private Xvfb display,
# at the title, with the title menu open and during play, with and without
# -NOVSYNC: processor use over 30 seconds (utime + stime from /proc, as ps
# reads them), frame pacing over 10 seconds (a gdb breakpoint on Render; its
# traps cost the game a little, most without vsync) and peak memory (VmHWM).
# Needs Xvfb, xdotool and gdb. Sound is off (-NOSOUND). The display is
# 640x480 at 16 bits; XVFB_SCREEN=1920x1080x24 measures the game scaled up.
set -eu
run_dir=$(cd "${1:-build/run}" && pwd)
CPU_SECONDS=${CPU_SECONDS:-30}
FPS_SECONDS=${FPS_SECONDS:-10}
BOOT_SECONDS=4  # boot log up to the key prompt, on a busy machine
INTRO_SECONDS=6 # the intro transition
WARMUP_PASSES=35 # passes skipped after the debugger attaches
tmp=$(mktemp -d)
game=""
xvfb=""
debugger=""
cleanup() {
    for pid in $debugger $game $xvfb; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$tmp"
}
trap cleanup EXIT
# Ended from outside, the run still takes its game and server with it.
trap 'exit 1' INT TERM HUP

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

# Frame pacing over FPS_SECONDS: a breakpoint on Render prints, for every
# pass, its g_nTimer, the library's retrace_count and the time, and lets the
# game go on. The first passes are skipped: attaching the debugger stops the
# game while the retrace clock runs on, and the first pass after it catches
# up. Prints frames presented per second, retrace ticks per second over the
# same window, their ratio (1 when every retrace is drawn) and the share of
# passes whose clock moved by more than one tick since the pass before (a
# dropped frame).
measure_pacing() {
    cat >"$tmp/pacing.gdb" <<END
python import time
break Render
commands 1
silent
python print("pass", int(gdb.parse_and_eval("g_nTimer")), int(gdb.parse_and_eval("(int)retrace_count")), time.monotonic())
continue
end
continue
END
    gdb -p "$game" -batch -nx -x "$tmp/pacing.gdb" >"$tmp/gdb" 2>&1 &
    debugger=$!
    sleep $FPS_SECONDS
    kill -INT "$debugger"
    wait "$debugger" || true
    awk -v skip=$WARMUP_PASSES '
        $1 == "pass" && ++seen > skip {
            if (n == 0) { first = $3; t0 = $4 }
            else if ($2 - clock > 1) dropped++
            clock = $2; last = $3; t1 = $4; n++
        }
        END {
            if (n < 2) { printf "no frames"; exit }
            ticks = last - first
            ratio = ticks ? (n - 1) / ticks : 0
            printf "%6.1f fps %6.1f ticks/s  ratio %4.2f  dropped %4.1f%%", \
                (n - 1) / (t1 - t0), ticks / (t1 - t0), ratio, 100 * dropped / (n - 1)
        }' "$tmp/gdb"
}

key() {
    xdotool key --delay 150 "$@"
}

# measure LABEL [SWITCH]: one run of the game, measured at the title, with
# the title menu open, and in play.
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
    echo "$label"
    echo "  title: $(measure_cpu)% CPU  $(measure_pacing)"
    key Escape
    sleep 1
    echo "  menu:  $(measure_cpu)% CPU  $(measure_pacing)"
    key Return # the title menu's first entry: NEW GAME
    sleep 1
    echo "  play:  $(measure_cpu)% CPU  $(measure_pacing)"
    echo "  peak memory $(awk '/VmHWM/ {print $2}' "/proc/$game/status") kB"
    kill "$game"
    wait "$game" 2>/dev/null || true
    game=""
}

label=vsync
measure
label=-NOVSYNC
measure -NOVSYNC
