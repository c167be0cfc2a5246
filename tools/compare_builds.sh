#!/usr/bin/env bash
# Builds rukc at a base commit and from the working tree (Release) and shows
# whether they write the same bytes: the keyword file and standard output of
# each run below, side by side.
#
#   tools/compare_builds.sh [BASE_REV] [TREE...]
#
# BASE_REV defaults to HEAD. Runs: directory mode over each TREE (default
# /usr/include and, when present, /usr/share/mingw-w64/include) and over
# tests/data; the example project in directory mode, "-p" and "-v", each
# with a base file. Each binary is run from the same path in a working
# directory of the same name, so even the echo of the arguments must match.
# When the fuzz targets have left corpora in fuzz-build/corpus, rukc-records
# also shows the lines, the check and the scan of every CORPUS_STEP-th input
# (default 10; 1 for all) of the reader, check and scan corpora with both
# builds: inputs no real header holds. Work files go to a temporary
# directory. Exit status 1 when anything differs.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
base_rev="${1:-HEAD}"
shift || true
if [ $# -eq 0 ]; then
  set -- /usr/include
  [ -d /usr/share/mingw-w64/include ] && set -- "$@" /usr/share/mingw-w64/include
fi

work=$(mktemp -d /tmp/rukc-compare.XXXXXX)
trap 'git -C "$root" worktree remove --force "$work/base-src" >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

build() {  # SOURCE_DIR BUILD_DIR
  cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=Release -DRUKC_BUILD_TESTS=OFF >/dev/null
  cmake --build "$2" -j "$(nproc 2>/dev/null || echo 2)" --target rukc rukc-records >/dev/null
}
git worktree add --detach "$work/base-src" "$base_rev" >/dev/null 2>&1
build "$work/base-src" "$work/base-build"
build "$root" "$work/new-build"

# run NAME SETUP_DIR ARGS...: runs both binaries as $work/bin/rukc in a copy
# of SETUP_DIR (or an empty directory) and compares what each wrote.
status=0
run() {
  local name="$1" setup="$2"
  shift 2
  local side
  for side in base new; do
    rm -rf "$work/run" "$work/bin"
    mkdir -p "$work/run" "$work/bin"
    [ -n "$setup" ] && cp -R "$setup/." "$work/run/"
    cp "$work/$side-build/rukc" "$work/bin/rukc"
    (cd "$work/run" && "$work/bin/rukc" "$@" >"$work/$side.out" 2>"$work/$side.err" || true)
    cat "$work/run/"*.dat >"$work/$side.dat" 2>/dev/null || : >"$work/$side.dat"
  done
  local verdict="same"
  for part in out dat; do
    cmp -s "$work/base.$part" "$work/new.$part" || { verdict="DIFFERENT ($part)"; status=1; }
  done
  printf '  %-36s %s: %d keyword bytes, %d output bytes\n' "$name" "$verdict" \
    "$(wc -c <"$work/new.dat")" "$(wc -c <"$work/new.out")"
}

echo "base $(git rev-parse --short "$base_rev") against the working tree"
for tree in "$@"; do
  run "$tree" "" "$tree" out.dat
done
run "tests/data" "" "$root/tests/data" out.dat
printf 'USER_KEYWORD // by hand\r\nMORE\r\n' >"$work/base.txt"
example="$work/example"
mkdir -p "$example"
cp -R "$root/examples/SampleApp/." "$example/"
cp "$work/base.txt" "$example/base.txt"
run "example, directory mode" "$example" . out.dat base.txt
run "example, -p" "$example" . out.dat base.txt -p
run "example, -v" "$example" out.dat base.txt -v

# records SIDE LIST: what that side's rukc-records shows of each input.
records() {
  local tool="$work/$1-build/rukc-records" input
  while IFS= read -r input; do
    cp "$input" "$work/input.h"
    for command in lines check scan; do
      printf '== %s %s\n' "$command" "$input"
      "$tool" "$command" "$work/input.h" 2>&1 || true
    done
  done <"$2"
}
corpus="$root/fuzz-build/corpus"
step="${CORPUS_STEP:-10}"
for target in reader_c conditional_check declaration_scan check_and_scan; do
  [ -d "$corpus/$target" ] || continue
  find "$corpus/$target" -type f | sort | awk -v step="$step" 'NR % step == 0' >"$work/list"
  records base "$work/list" >"$work/base.records"
  records new "$work/list" >"$work/new.records"
  verdict="same"
  if ! cmp -s "$work/base.records" "$work/new.records"; then
    # The input and command of the first line that differs.
    line=$(cmp "$work/base.records" "$work/new.records" 2>&1 | sed -n 's/.*line \([0-9]*\).*/\1/p' || true)
    verdict="DIFFERENT (at: $(head -n "${line:-999999999}" "$work/new.records" | grep '^== ' | tail -1 || true))"
    status=1
  fi
  printf '  %-36s %s: %d inputs\n' "corpus $target" "$verdict" "$(wc -l <"$work/list")"
done
exit $status
