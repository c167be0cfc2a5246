#!/usr/bin/env bash
# The speed benchmark: a Release build of rukc against the floor (cat of the
# same header files) and against Universal Ctags, on real header trees and
# on generated headers of 1, 10 and 50 MB.
#
#   bench/run.sh [TREE...]
#
# Default trees: /usr/include, and /usr/share/mingw-w64/include when present.
# Needs hyperfine and GNU time (/usr/bin/time); ctags is optional. Each time
# is the median of 5 runs after one warm-up, each processor time (user and
# system) their mean; peak memory is the maximum resident set of one run.
# "rukc-1" is a build that reads on one thread. Work files go to bench/out/.
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."
root="$PWD"
build="$root/build-bench"
out="$root/bench/out"
runs=5

command -v hyperfine >/dev/null || { echo "bench: hyperfine is needed (apt-get install hyperfine)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "bench: GNU time is needed (apt-get install time)" >&2; exit 1; }
ctags=""
if command -v ctags >/dev/null && ctags --version 2>/dev/null | grep -q 'Universal Ctags'; then
  ctags="$(command -v ctags)"
fi

if [ $# -eq 0 ]; then
  set -- /usr/include
  [ -d /usr/share/mingw-w64/include ] && set -- "$@" /usr/share/mingw-w64/include
fi

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DRUKC_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target rukc >/dev/null
rukc="$build/rukc"
# The same on one thread, to show what the reading costs without the others.
cmake -S . -B "$build-1" -DCMAKE_BUILD_TYPE=Release -DRUKC_BUILD_TESTS=OFF \
  -DRUKC_MAX_SCAN_JOBS=1 >/dev/null
cmake --build "$build-1" -j "$(nproc 2>/dev/null || echo 2)" --target rukc >/dev/null
rukc1="$build-1/rukc"
rm -rf "$out"
mkdir -p "$out"

echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo 2>/dev/null | sed 's/.*: //')"
echo "rukc: $(git rev-parse --short HEAD 2>/dev/null || echo unknown), Release"
[ -n "$ctags" ] && echo "ctags: $("$ctags" --version | head -1)"
echo

# median FILE INDEX: the median in seconds of command INDEX (from 0) of a
# hyperfine JSON export; cpu FILE INDEX: its mean processor time (user and
# system).
median() {
  grep -o '"median": *[0-9.e+-]*' "$1" | sed -n "$(($2 + 1))p" | sed 's/.*: *//'
}
cpu() {
  local user system
  user=$(grep -o '"user": *[0-9.e+-]*' "$1" | sed -n "$(($2 + 1))p" | sed 's/.*: *//')
  system=$(grep -o '"system": *[0-9.e+-]*' "$1" | sed -n "$(($2 + 1))p" | sed 's/.*: *//')
  awk -v u="$user" -v s="$system" 'BEGIN { print u + s }'
}

# peak_kb COMMAND: the maximum resident set of one run, in kilobytes.
peak_kb() {
  /usr/bin/time -v bash -c "$1" 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ {print $2}'
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
ms() { awk -v s="$1" 'BEGIN { printf "%.1f ms", s * 1000 }'; }
mb() { awk -v k="$1" 'BEGIN { printf "%.1f MB", k / 1024 }'; }

n=0
for tree in "$@"; do
  n=$((n + 1))
  if [ ! -d "$tree" ]; then
    echo "bench: no directory $tree" >&2
    continue
  fi
  # The files rukc scans in directory mode: the extension after the first
  # dot is one of the source extensions and the one after the last dot is
  # h, both ignoring case; links are followed as the walk does, and a file
  # reached twice (a folder linked from two places) is read once.
  list="$out/tree$n.list"
  find -L "$tree" -type f -printf '%D %i %p\n' 2>/dev/null | awk '!seen[$1 " " $2]++' |
    cut -d' ' -f3- | awk -F/ '{ if ($NF ~ /^[^.]*\.[hH]$/) print }' >"$list"
  tr '\n' '\0' <"$list" >"$list.0"
  files=$(wc -l <"$list")
  bytes=$(tr '\n' '\0' <"$list" | xargs -0 cat | wc -c)
  echo "== $tree: $files headers, $bytes bytes ($(awk -v b="$bytes" 'BEGIN { printf "%.1f", b / 1048576 }') MB)"

  rukc_cmd="'$rukc' '$tree' '$out/tree$n.dat' >/dev/null"
  rukc1_cmd="'$rukc1' '$tree' '$out/tree$n-1.dat' >/dev/null"
  cat_cmd="xargs -0 cat <'$list.0' >/dev/null"
  commands=("$rukc_cmd" "$rukc1_cmd" "$cat_cmd")
  names=(rukc rukc-1 cat)
  if [ -n "$ctags" ]; then
    ctags_cmd="'$ctags' --languages=C,C++ --kinds-C=+px --kinds-C++=+px -f '$out/tree$n.tags' -L '$list'"
    commands+=("$ctags_cmd")
    names+=(ctags)
  fi
  hyperfine --style none --warmup 1 --runs "$runs" --export-json "$out/tree$n.json" \
    "${commands[@]}" >/dev/null 2>>"$out/hyperfine.log"

  declare -A time=() peak=() cputime=()
  for i in "${!names[@]}"; do
    time[${names[$i]}]=$(median "$out/tree$n.json" "$i")
    cputime[${names[$i]}]=$(cpu "$out/tree$n.json" "$i")
    peak[${names[$i]}]=$(peak_kb "${commands[$i]}")
    printf '  %-6s median %12s   processor %12s   peak %9s\n' "${names[$i]}" \
      "$(ms "${time[${names[$i]}]}")" "$(ms "${cputime[${names[$i]}]}")" "$(mb "${peak[${names[$i]}]}")"
  done
  echo "  rukc/cat   $(ratio "${time[rukc]}" "${time[cat]}") wall, $(ratio "${cputime[rukc]}" "${cputime[cat]}") processor   (targets <= 1, <= 2.5)"
  echo "  one thread $(ratio "${time[rukc-1]}" "${time[cat]}") wall, $(ratio "${cputime[rukc-1]}" "${cputime[cat]}") processor   (aim: 2 wall)"
  if [ -n "$ctags" ]; then
    echo "  ctags/rukc $(ratio "${time[ctags]}" "${time[rukc]}")   (target >= 10)"
  fi
  echo "  rukc keywords: $(wc -l <"$out/tree$n.dat")"
  unset time peak
  echo
done

# Generated headers: blocks of typical declarations, each name unique.
generate() {
  awk -v limit="$(($1 * 1048576))" 'BEGIN {
    size = 0
    for (i = 0; size < limit; i++) {
      block = sprintf("#define MAX_ITEMS_%d 100\n#define CHECK_%d(x) ((x) > 0)\n" \
        "class CWidget%d : public CWnd\n{\npublic:\n\tCWidget%d();\n\tvirtual ~CWidget%d();\n" \
        "\tint m_count%d;\n\tCString m_name%d[4];\n\tvoid SetCount%d(int n) { m_count%d = n; }\n" \
        "\tvirtual void Draw%d(CDC* pDC) const;\n\tstatic BOOL IsValid%d(LPCTSTR psz);\n};\n" \
        "enum EColor%d { RED%d, GREEN%d = 2, BLUE%d };\n" \
        "typedef struct tagPOINT%d { int x; int y; } POINT%d;\n" \
        "extern int Func%d(int a, const char* b);\n" \
        "int WINAPI Proto%d(HWND hWnd, UINT msg, WPARAM wParam);\n\n",
        i, i, i, i, i, i, i, i, i, i, i, i, i, i, i, i, i, i, i)
      printf "%s", block
      size += length(block)
    }
  }'
}

echo "== generated headers"
for size in 1 10 50; do
  dir="$out/gen$size"
  mkdir -p "$dir"
  generate "$size" >"$dir/gen$size.h"
  bytes=$(wc -c <"$dir/gen$size.h")
  hyperfine --style none --warmup 1 --runs "$runs" --export-json "$dir.json" \
    "'$rukc' '$dir' '$dir.dat' >/dev/null" >/dev/null 2>>"$out/hyperfine.log"
  t=$(median "$dir.json" 0)
  rate=$(awk -v b="$bytes" -v t="$t" 'BEGIN { printf "%.1f", b / 1048576 / t }')
  eval "rate$size=$rate"
  printf '  %2d MB: %9d bytes  median %12s  %7s MB/s  peak %9s  keywords %d\n' "$size" "$bytes" \
    "$(ms "$t")" "$rate" "$(mb "$(peak_kb "'$rukc' '$dir' '$dir.dat'")")" "$(wc -l <"$dir.dat")"
done
echo "  MB/s at 50 MB against 1 MB: $(ratio "$rate50" "$rate1")   (target >= 0.80)"

# Deep trees: the walk's cost should grow with the entries, not the depth.
# Folder names of one letter keep 2,000 levels within the system's path limit.
echo
echo "== nested folders"
for depth in 1000 2000; do
  dir="$out/deep$depth"
  path="$dir"
  for ((i = 0; i < depth; i++)); do path="$path/d"; done
  mkdir -p "$path"
  echo "#define DEEPEST 1" >"$path/x.h"
  start=$(date +%s.%N)
  "$rukc" "$dir" "$out/deep$depth.dat" >/dev/null
  end=$(date +%s.%N)
  printf '  %4d levels: %s, keywords %d\n' "$depth" \
    "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f s", b - a }')" "$(wc -l <"$out/deep$depth.dat")"
  rm -rf "$dir"
done

# Headers whose whole text is one line: each gives megabytes of
# diagnostics, which must not all wait in memory for their turn.
echo
echo "== six one-line headers of 30 MB"
dir="$out/oneline"
mkdir -p "$dir"
awk 'BEGIN { line = ""; for (i = 0; i < 1000; i++) line = line "int value" i " = " i "; "; \
  while (length(text) < 30 * 1048576) text = text line; printf "%s", substr(text, 1, 30 * 1048576) }' \
  >"$dir/h0.h"
for i in 1 2 3 4 5; do cp "$dir/h0.h" "$dir/h$i.h"; done
peak=$(peak_kb "'$rukc' '$dir' '$out/oneline.dat'")
"$rukc" "$dir" "$out/oneline.dat" >"$out/oneline.out"
printf '  peak %s (target < 64 MB), standard output %d bytes, sha256 %s\n' "$(mb "$peak")" \
  "$(wc -c <"$out/oneline.out")" "$(sha256sum <"$out/oneline.out" | cut -c1-16)"
rm -rf "$dir"
