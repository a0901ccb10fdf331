#!/bin/sh
# Sets up, builds and plays the game headless, printing the game's log. Extra arguments go to egg-courier (see `egg-courier --help`).
set -eu
cd "$(dirname "$0")"
./tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target egg-courier
if [ "$#" -eq 0 ]; then
    echo "play.sh: running the game headless for 10 seconds of game time"
    exec ./build/egg-courier --headless --frames 600
fi
exec ./build/egg-courier "$@"
