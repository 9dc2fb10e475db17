#!/bin/sh
# run.sh -- builds the fuzzers with clang in a tree of their own, or runs one
# of them over the seed corpus in fuzz/corpus.
#   fuzz/run.sh build DIR [PASSWORD]         configure and build into DIR
#   fuzz/run.sh NAME DIR [libFuzzer options]  run DIR/NAME_fuzzer, e.g.
#   fuzz/run.sh maze build/fuzz -runs=20000
# New inputs it finds are kept in DIR/corpus/NAME, crashing ones are written
# to DIR/crashes, the run's whole output to DIR/NAME.log. The game's data
# file is taken from $RUVO_RUN_DIR (default DIR/../run).
set -eu
src=$(cd "$(dirname "$0")" && pwd)
name=$1
dir=$2
shift 2

if [ "$name" = build ]; then
    password=${1:-K3sh}
    cmake -S "$src" -B "$dir" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE= \
        -DRUVO_DATA_PASSWORD="$password" >/dev/null
    exec cmake --build "$dir" -j2
fi

RUVO_RUN_DIR=$(cd "${RUVO_RUN_DIR:-$dir/../run}" && pwd)
export RUVO_RUN_DIR
mkdir -p "$dir/corpus/$name" "$dir/crashes"
# The save fuzzer works in a directory of its own: every path is absolute.
dir=$(cd "$dir" && pwd)
# The game's messages on standard output would drown the fuzzer's own; its
# progress lines go to a log, and only the end of that log is shown, which
# holds the report (and the input) of whatever went wrong.
log="$dir/$name.log"
status=0
"$dir/${name}_fuzzer" -close_fd_mask=1 -artifact_prefix="$dir/crashes/$name-" \
    "$dir/corpus/$name" "$src/corpus/$name" "$@" >"$log" 2>&1 || status=$?
tail -n "$([ $status -eq 0 ] && echo 2 || echo 80)" "$log"
exit $status
