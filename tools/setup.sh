#!/bin/sh
# Installs every Debian package the project needs. Safe to run again: apt-get skips what is there.
set -eu

PACKAGES="build-essential cmake ninja-build ccache pkg-config clang libclang-rt-14-dev
libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libbox2d-dev nlohmann-json3-dev
libcurl4-openssl-dev libcpp-httplib-dev libtweeny-dev libfontconfig-dev fonts-wqy-microhei
libgtest-dev libgmock-dev libbenchmark-dev ca-certificates
xvfb xdotool imagemagick sox libsox-fmt-all valgrind"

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
