#!/bin/sh
# Sets up, builds and runs every benchmark (each bench/*.cpp is a program of that name, plus
# bench/physics_instr.sh and bench/level_frames.sh). Each prints its BENCH lines and fails when it
# misses a goal; the exit status is then 1 and the last lines name every benchmark that failed.
# Names given (e.g. ./bench.sh draw_bench physics_instr.sh) run only those. EC_BENCH_BUILD sets the
# build folder (default build).
set -eu
cd "$(dirname "$0")"
./tools/setup.sh

BUILD=${EC_BENCH_BUILD:-build}
JOBS=$(nproc)
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
wanted() {
    [ -z "$ONLY" ] || case " $ONLY " in *" $1 "*) true ;; *) false ;; esac
}
ONLY="$*"
TARGETS=""
for src in bench/*.cpp; do
    name=$(basename "$src" .cpp)
    if wanted "$name"; then TARGETS="$TARGETS $name"; fi
done
SCRIPTS=""
for script in physics_instr.sh level_frames.sh; do
    if wanted "$script"; then SCRIPTS="$SCRIPTS $script"; fi
done
if [ -z "$TARGETS$SCRIPTS" ]; then
    echo "no benchmark is named $ONLY" >&2
    exit 2
fi
# shellcheck disable=SC2086
cmake --build "$BUILD" -j "$JOBS" --target egg-courier physics_bench $TARGETS
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy

failed=""
# One at a time: benchmarks running side by side would time each other.
for target in $TARGETS; do
    echo "== $target"
    "$BUILD/bench/$target" || { echo "$target failed" >&2; failed="$failed $target"; }
done
# The instruction-count benchmarks run under callgrind: script, then the program it measures.
for pair in "physics_instr.sh $BUILD/bench/physics_bench" "level_frames.sh $BUILD/egg-courier"; do
    script=${pair%% *}
    wanted "$script" || continue
    echo "== $script"
    if ! command -v valgrind >/dev/null 2>&1; then
        echo "$script skipped: it needs valgrind" >&2
        failed="$failed $script"
    elif ! "bench/$script" "${pair#* }"; then
        echo "$script failed" >&2
        failed="$failed $script"
    fi
done
if [ -n "$failed" ]; then
    echo "benchmarks that failed:$failed" >&2
    exit 1
fi
echo "every benchmark met its goals"
