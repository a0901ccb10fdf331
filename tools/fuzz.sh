#!/bin/sh
# Builds the libFuzzer targets of tests/fuzz with clang and runs each one.
#   tools/fuzz.sh OUT_DIR SECONDS     (CI runs a short smoke; run longer by hand)
set -eu
cd "$(dirname "$0")/.."
OUT=${1:?output folder}
SECONDS_EACH=${2:-10}
mkdir -p "$OUT"
FLAGS="-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I."
COMMON="engine/base/JsonText.cpp engine/base/Log.cpp engine/base/Settings.cpp engine/base/SafeRelativePath.cpp engine/base/ContentFiles.cpp engine/base/Files.cpp
game/core/JsonFields.cpp game/core/RemoteSettingData.cpp game/core/RemoteReplyFormat.cpp"

build() {
    name=$1
    shift
    # shellcheck disable=SC2086
    clang++ $FLAGS "tests/fuzz/$name.cpp" "$@" $COMMON -o "$OUT/$name"
}
build ProgressFileFuzz game/core/GameDataStruct.cpp game/core/LevelSaveData.cpp
build SettingsReplyFuzz

# Inputs as long as the readers accept: a settings reply up to RemoteReplyFormat::kMaxReplyBytes,
# a progress file up to ec::JsonLimits' default size.
max_len() {
    case $1 in
        SettingsReplyFuzz) echo 1048576 ;;
        ProgressFileFuzz) echo 16777216 ;;
    esac
}

# Beside the committed seeds (nested just at and just past the depth bound), one nested 100,000
# deep: the shape that once overflowed the stack.
deep_seed() {
    half=$(head -c 100000 /dev/zero | tr '\0' '[')
    rest=$(head -c 100000 /dev/zero | tr '\0' ']')
    case $1 in
        SettingsReplyFuzz) printf '{"content":{"bannerConfig":%s%s}}' "$half" "$rest" ;;
        ProgressFileFuzz) printf '{"level1Data":{"deathPoints":%s%s}}' "$half" "$rest" ;;
    esac
}

for target in ProgressFileFuzz SettingsReplyFuzz; do
    mkdir -p "$OUT/$target.corpus" "$OUT/$target.deep"
    deep_seed "$target" >"$OUT/$target.deep/nested_100000"
    "$OUT/$target" -max_len="$(max_len "$target")" -max_total_time="$SECONDS_EACH" -print_final_stats=0 -artifact_prefix="$OUT/$target." \
        "$OUT/$target.corpus" "tests/fuzz/seeds/$target" "$OUT/$target.deep" 2>"$OUT/$target.log" ||
        { tail -40 "$OUT/$target.log"; exit 1; }
    echo "$target: $(grep -c . "$OUT/$target.log" >/dev/null && grep -o 'DONE.*' "$OUT/$target.log" | tail -1)"
done
