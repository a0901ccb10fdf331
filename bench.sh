#!/bin/sh
# Sets up, builds and runs every benchmark (each bench/*.cpp is a program of that name, plus
# bench/physics_instr.sh). Each prints its BENCH line; the exit status is 1 when one of them fails.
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
echo "== physics_instr.sh"
if command -v valgrind >/dev/null 2>&1; then
    bench/physics_instr.sh "$BUILD/bench/physics_bench" || { echo "physics_instr.sh failed" >&2; failed=1; }
else
    echo "physics_instr.sh skipped: it needs valgrind" >&2
    failed=1
fi
exit $failed
