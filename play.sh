#!/bin/sh
# Sets up, builds and plays the game: in a window when a display is there, otherwise headless,
# printing the game's log. Extra arguments go to egg-courier (see docs/running.md).
set -eu
cd "$(dirname "$0")"
./tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target egg-courier
if [ "$#" -gt 0 ]; then
    exec ./build/egg-courier "$@"
fi
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec ./build/egg-courier
fi
echo "play.sh: no display here; running the game headless for 10 seconds of game time"
exec ./build/egg-courier --headless --frames 600
