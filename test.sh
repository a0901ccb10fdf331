#!/bin/sh
# Sets up, builds and runs every test. `./test.sh --sanitize` does the same in an
# address+undefined sanitizer build. Both treat compiler warnings as errors.
set -eu
cd "$(dirname "$0")"
./tools/setup.sh

BUILD=build
FLAGS="-DEC_WERROR=ON"
if [ "${1:-}" = "--sanitize" ]; then
    BUILD=build-sanitize
    FLAGS="$FLAGS -DEC_SANITIZE=ON -DEC_BUILD_BENCH=OFF"
fi
JOBS=$(nproc)
# shellcheck disable=SC2086
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $FLAGS >/dev/null
cmake --build "$BUILD" -j "$JOBS"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
ctest --test-dir "$BUILD" --output-on-failure -j "$JOBS" --timeout 300
