#!/bin/sh
# Checks the C++ files of the checkout against the project's habits and lists every file that breaks
# one; the exit status is 1 when any does:
#   1. formatting: each tracked .cpp and .h is as clang-format (.clang-format) writes it;
#   2. the g++ 12 coroutine rule of docs/async.md: no co_await directly on a call of a function
#      that returns a Task (a line that must do so says why in a trailing "// awaited in place: ...");
#   3. clang-tidy (.clang-tidy) over every translation unit, through tools/run_tidy.py and its cache
#      outside the checkout.
#   tools/check-style.sh [BUILD_DIR]
# BUILD_DIR (default build-style) is configured here for its compile_commands.json; nothing is built.
set -eu
cd "$(dirname "$0")/.."
BUILD=${1:-build-style}
JOBS=${JOBS:-$(nproc)}  # e.g. JOBS=5 on a shared machine
failed=0

# One file a process, so that each name comes out whole.
unformatted=$(git ls-files '*.cpp' '*.h' |
    xargs -P "$JOBS" -n 1 sh -c 'clang-format --dry-run --Werror "$1" >/dev/null 2>&1 || echo "$1"' sh | sort)
if [ -n "$unformatted" ]; then
    echo "check-style: not formatted as .clang-format says (fix with clang-format -i FILE):"
    echo "$unformatted"
    failed=1
fi

# Names of the functions that return a Task, from their declarations; then the lines awaiting a call
# of one of them. A declaration split over lines or an await that breaks before the call is missed.
name='[A-Za-z_][A-Za-z0-9_]*'
task_functions=$(git ls-files '*.cpp' '*.h' | xargs grep -ohE "\\bTask<[^;{}()]*>[[:space:]]+($name::)*$name[[:space:]]*\\(" |
    sed -E "s/.*[[:space:]:]($name)[[:space:]]*\\(\$/\\1/" | sort -u | paste -sd'|' -)
if [ -n "$task_functions" ]; then
    direct=$(git ls-files '*.cpp' '*.h' |
        xargs grep -nE "co_await[[:space:]]+[*&]?[[:space:]]*($name(\\(\\))?[[:space:]]*(\\.|->|::)[[:space:]]*)*($task_functions)[[:space:]]*(<[^;]*>)?[[:space:]]*\\(" |
        grep -v '// awaited in place: ' || true)
    if [ -n "$direct" ]; then
        echo "check-style: co_await on a call that returns a Task; name the task first (docs/async.md):"
        echo "$direct"
        failed=1
    fi
fi

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
python3 tools/run_tidy.py "$BUILD" --jobs "$JOBS" || failed=1

[ "$failed" -eq 0 ] && echo "check-style: every check passed"
exit "$failed"
