#!/bin/sh
# Instructions per frame of a scripted run of the first level, drawn every frame as a window would:
# the hen walks, jumps onto the plank, falls into the pit fire (the egg breaks), and is restarted
# with "R", then walks again. Callgrind writes one profile per frame; bench/level_frames.py
# measures the 600 frames from the first one that shows the level: the worst frame against the
# median, and the share of the game's own code (self cost in files under game/).
# Usage: bench/level_frames.sh PATH/TO/egg-courier
set -eu
game=$1
source_dir=$(cd "$(dirname "$0")/.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# The boot shows the level after a few frames (more under valgrind, which slows the settings
# request down); 620 frames leave room for 600 of the level.
mkdir "$out/data"
SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy valgrind --tool=callgrind --dump-before='ec::Engine::Frame*' \
    --callgrind-out-file="$out/frame" \
    "$game" --headless --draw-every-frame --script "$source_dir/bench/fixtures/level_run.json" \
    --config "$source_dir/tests/fixtures/level1/offline.json" --data-dir "$out/data" --seed 1 --frames 620 \
    >"$out/run.log" 2>"$out/valgrind.log"
for line in "egg is broken" "Resetting activated" "Reset function concluded"; do
    if ! grep -q "$line" "$out/run.log"; then
        echo "the run did not go as scripted: no \"$line\" in its log" >&2
        exit 1
    fi
done
python3 "$source_dir/bench/level_frames.py" "$out/frame" 600 "$source_dir/game"
