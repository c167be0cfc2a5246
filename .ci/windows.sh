#!/bin/sh
# Cross-builds rukc.exe and its tests with MinGW-w64 and runs the suite under
# Wine. Called from .ci/run; installs what is missing (as root).
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${RUKC_WINDOWS_BUILD:-$root/build-mingw}
jobs=${RUKC_JOBS:-8}

missing=""
command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1 || missing="$missing g++-mingw-w64-x86-64-posix"
command -v wine >/dev/null 2>&1 || missing="$missing wine wine64"
command -v locale-gen >/dev/null 2>&1 || missing="$missing locales"
if [ -n "$missing" ]; then
  apt-get update
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
fi

. "$root/.ci/wine-setup.sh"
ensure_japanese_locale

use_wine_prefix "$(mktemp -d /tmp/rukc-wine.XXXXXX)"
cleanup() {
  stop_wine
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT

cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Debug
cmake --build "$build" -j"$jobs"

# One persistent server for all test processes: without it each process waits
# seconds for Wine's helpers to let go of ctest's pipe. -p fails while another
# server of this prefix still runs, so wait for that one first. The prefix is
# then set up under that server, so its helpers start here, away from ctest.
wineserver -w
wineserver -p
wineboot -i >/dev/null 2>&1 </dev/null || { echo "windows.sh: wineboot failed" >&2; exit 1; }

cd "$build"
LC_ALL=ja_JP.UTF-8 ctest --output-on-failure -j"$jobs"
