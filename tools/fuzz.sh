#!/bin/sh
# Builds the fuzz targets of tests/fuzz as libFuzzer fuzzers (a clang build in OUT_DIR/build, every
# module instrumented) and runs each one.
#   tools/fuzz.sh OUT_DIR SECONDS     (CI runs a short smoke; run longer by hand)
# The build uses CMAKE_BUILD_PARALLEL_LEVEL jobs when it is set. A target's own file may give
# libFuzzer flags in a line "// fuzzer flags: ..." and a deep seed in a line "// deep seed: ...",
# where NEST stands for 100,000 brackets opened and then closed: the shape that once overflowed the
# stack, too big to commit beside the seeds of tests/fuzz/seeds/<target>.
set -eu
cd "$(dirname "$0")/.."
OUT=${1:?output folder}
SECONDS_EACH=${2:-10}
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)

cmake -S . -B "$OUT/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DEC_FUZZ=ON -DEC_BUILD_BENCH=OFF >/dev/null
cmake --build "$OUT/build" --target ec_fuzzers >"$OUT/build.log" 2>&1 || { tail -40 "$OUT/build.log"; exit 1; }

half=$(head -c 100000 /dev/zero | tr '\0' '[')
rest=$(head -c 100000 /dev/zero | tr '\0' ']')
for source in tests/fuzz/*Fuzz.cpp; do
    target=$(basename "$source" .cpp)
    flags=$(sed -n 's|^// fuzzer flags: ||p' "$source")
    deep=$(sed -n 's|^// deep seed: ||p' "$source")
    mkdir -p "$OUT/$target.corpus" "$OUT/$target.deep"
    if [ -n "$deep" ]; then
        printf '%s%s%s%s' "${deep%%NEST*}" "$half" "$rest" "${deep#*NEST}" >"$OUT/$target.deep/nested_100000"
    fi
    # shellcheck disable=SC2086
    "$OUT/build/tests/fuzz/$target" $flags -max_total_time="$SECONDS_EACH" -print_final_stats=0 \
        -artifact_prefix="$OUT/$target." "$OUT/$target.corpus" "tests/fuzz/seeds/$target" "$OUT/$target.deep" \
        2>"$OUT/$target.log" || { tail -40 "$OUT/$target.log"; exit 1; }
    echo "$target: $(grep -o 'DONE.*' "$OUT/$target.log" | tail -1)"
done
