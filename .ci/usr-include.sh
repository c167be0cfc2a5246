#!/usr/bin/env bash
# Real headers under the sanitizers: builds rukc with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan; with SANITIZER=thread,
# ThreadSanitizer in build-tsan) and runs it in directory mode over a header
# tree (default /usr/include). Fails on a sanitizer report, a crash, a
# non-zero exit status or a missing keyword file.
#
#   [SANITIZER=thread] .ci/usr-include.sh [TREE] [MODE...]
#
# MODE words are handed to rukc after the two positional words (for
# example -p). Output lands in BUILD/usr-include/.
set -euo pipefail
cd "$(dirname "$0")/.."
tree="${1:-/usr/include}"
shift || true
if [ "${SANITIZER:-}" = thread ]; then
  build=build-tsan
  option=-DRUKC_SANITIZE_THREADS=ON
else
  build=build-asan
  option=-DRUKC_SANITIZE=ON
fi
out="$build/usr-include"

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug "$option" >/dev/null
fi
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target rukc >/dev/null

mkdir -p "$out"
rm -f "$out/OUT.DAT" "$out/stdout.txt" "$out"/asan.*
status=0
# halt_on_error with a log file per process: a report leaves a file even
# when the report itself would be lost in the tool's own output.
ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:log_path=$PWD/$out/asan" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$PWD/$out/asan" \
TSAN_OPTIONS="halt_on_error=1:log_path=$PWD/$out/asan" \
  "$build/rukc" "$tree" "$out/OUT.DAT" "$@" >"$out/stdout.txt" 2>"$out/stderr.txt" || status=$?

failed=0
if compgen -G "$out/asan.*" >/dev/null; then
  echo "usr-include: sanitizer report:" >&2
  head -40 "$out"/asan.* >&2
  failed=1
fi
if [ "$status" -ne 0 ]; then
  echo "usr-include: rukc ended with status $status" >&2
  failed=1
fi
if grep -q -E 'runtime error|AddressSanitizer|LeakSanitizer|ThreadSanitizer' "$out/stdout.txt" "$out/stderr.txt"; then
  echo "usr-include: sanitizer text in the output" >&2
  failed=1
fi
if [ ! -f "$out/OUT.DAT" ]; then
  echo "usr-include: no keyword file" >&2
  failed=1
fi
[ "$failed" -eq 0 ] || exit 1
printf 'usr-include: %s: %d headers, %d keywords, %d diagnostic lines\n' "$tree" \
  "$(find -L "$tree" -type f 2>/dev/null | awk -F/ '$NF ~ /^[^.]*\.[hH]$/' | wc -l)" \
  "$(wc -l <"$out/OUT.DAT")" \
  "$(grep -c -E '^(FgetsC inBuf Overrun|GetWordX length over=|buffer overrun|error :|AnaryzeVariable1|MultiStr2MonoStr|strDataType)' "$out/stdout.txt" || true)"
