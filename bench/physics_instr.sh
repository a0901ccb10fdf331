#!/bin/sh
# Instruction counts of the physics step, ec::PhysicsWorld against raw Box2D on the same level, under
# callgrind. Collection is on only inside MeasuredSteps, so world building is left out; both sides must
# end with the same positions checksum.
# Usage: bench/physics_instr.sh PATH/TO/physics_bench [STEPS]
set -eu
bench=$1
steps=${2:-300}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

run() {
    valgrind --tool=callgrind --callgrind-out-file="$out/$1.out" --toggle-collect='*MeasuredSteps*' \
        "$bench" --only "$1" --steps "$steps" >"$out/$1.txt" 2>"$out/$1.log"
    sed -n 's/.*Collected : *\([0-9][0-9]*\).*/\1/p' "$out/$1.log"
}

wrapper=$(run wrapper)
raw=$(run raw)
if ! cmp -s "$out/wrapper.txt" "$out/raw.txt"; then
    echo "positions differ: $(cat "$out/wrapper.txt") / $(cat "$out/raw.txt")" >&2
    exit 1
fi
echo "physics step instructions over $steps steps: ec::PhysicsWorld $wrapper, raw Box2D $raw, $(cat "$out/raw.txt")"
awk -v w="$wrapper" -v r="$raw" 'BEGIN {
    ratio = w / r
    printf "BENCH physics_step_instr_ratio %.3f x goal <= 1.10\n", ratio
    if (!(ratio <= 1.10)) { printf "goal missed: physics_step_instr_ratio is %.3f x, the goal is <= 1.10\n", ratio > "/dev/stderr"; exit 1 }
}'
