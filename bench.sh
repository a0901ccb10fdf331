#!/bin/sh
# Sets up, builds and runs every benchmark (each bench/*.cpp is a program of that name, plus
# bench/physics_instr.sh and bench/level_frames.sh). Each prints its BENCH line; the exit status is
# 1 when one of them fails.
set -eu
cd "$(dirname "$0")"
./tools/setup.sh

BUILD=build
JOBS=$(nproc)
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
TARGETS=""
for src in bench/*.cpp; do
    TARGETS="$TARGETS $(basename "$src" .cpp)"
done
# shellcheck disable=SC2086
cmake --build "$BUILD" -j "$JOBS" --target $TARGETS
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy

failed=0
# One at a time: benchmarks running side by side would time each other.
for target in $TARGETS; do
    echo "== $target"
    "$BUILD/bench/$target" || { echo "$target failed" >&2; failed=1; }
done
# The instruction-count benchmarks run under callgrind: script, then the program it measures.
for pair in "physics_instr.sh $BUILD/bench/physics_bench" "level_frames.sh $BUILD/egg-courier"; do
    script=${pair%% *}
    echo "== $script"
    if ! command -v valgrind >/dev/null 2>&1; then
        echo "$script skipped: it needs valgrind" >&2
        failed=1
    elif ! "bench/$script" "${pair#* }"; then
        echo "$script failed" >&2
        failed=1
    fi
done
exit $failed
