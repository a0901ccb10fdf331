#!/bin/sh
# Installs every Debian package the project needs. Safe to run again: apt-get skips what is there.
set -eu

# Build: the compiler, CMake and Ninja of test.sh; the object cache and the pkg-config lookups of
# the CMake files.
PACKAGES="build-essential cmake ninja-build ccache pkg-config"
# The engine: window, images, text, sound, physics, JSON, HTTP with the CA certificates that TLS
# verification checks against, and the font finder with the font the UI texts need.
PACKAGES="$PACKAGES libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libbox2d-dev"
PACKAGES="$PACKAGES nlohmann-json3-dev libcurl4-openssl-dev ca-certificates libfontconfig-dev fonts-wqy-microhei"
# Tests: GoogleTest and GoogleMock; the loopback servers of the tests and tools/DevService.cpp.
PACKAGES="$PACKAGES libgtest-dev libgmock-dev libcpp-httplib-dev"
# tools/fuzz.sh: clang with its libFuzzer and sanitizer runtimes. tools/check-style.sh: clang-format
# and clang-tidy.
PACKAGES="$PACKAGES clang libclang-rt-14-dev clang-format clang-tidy"
# bench.sh: python3 (bench/level_frames.py, also tools/make_sounds.py), valgrind (the callgrind
# benchmarks) and Xvfb (the window runs of level_startup_bench).
PACKAGES="$PACKAGES python3 valgrind xvfb"

missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
else
    SUDO="sudo"
fi
echo "setup: installing$missing"
$SUDO apt-get -o DPkg::Lock::Timeout=600 update -q
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends $missing
