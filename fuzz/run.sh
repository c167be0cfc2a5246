#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in fuzz-build/ and runs each one
# for SECONDS (default 20) from its seed corpus.
#
#   fuzz/run.sh [SECONDS]
#
# FUZZ_JOBS=N runs N targets at a time (default 1); FUZZ_TARGETS="a b" runs
# only those. The corpus grows in fuzz-build/corpus/<target>; a crash, a
# hang (10 s) or a sanitizer report leaves its input in
# fuzz-build/artifacts/<target>/ and makes the script fail. The core's
# diagnostics on standard output are dropped (-close_fd_mask=1).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
jobs="${FUZZ_JOBS:-1}"
build=fuzz-build
all_targets=(reader_c word_splitter declaration_scan function_scan
             conditional_check dsp_project vcproj_project solution declaration_analysis base_append
             check_and_scan)
read -r -a targets <<<"${FUZZ_TARGETS:-${all_targets[*]}}"

# clang with its libFuzzer runtime; a fresh Debian machine gets them here.
if ! command -v clang++ >/dev/null ||
   ! compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null; then
  if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends clang libclang-rt-dev
  fi
fi
command -v clang++ >/dev/null || { echo "fuzz/run.sh: clang++ is needed" >&2; exit 1; }
# Configured every time: a target added since the last run must be known.
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DRUKC_FUZZ=ON -DRUKC_BUILD_TESTS=OFF >/dev/null
mkdir -p "$build/logs"
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" \
  --target "${targets[@]/%/_fuzzer}" >"$build/logs/build.log" 2>&1 ||
  { cat "$build/logs/build.log"; exit 1; }

rm -rf "$build/seeds"
fuzz/make_seeds.sh "$build/seeds" >/dev/null

# options TARGET: the libFuzzer options of one target.
options() {
  case "$1" in
    word_splitter) echo "-max_len=1024 -dict=fuzz/c.dict" ;;
    declaration_analysis) echo "-max_len=4096 -dict=fuzz/c.dict" ;;
    dsp_project | vcproj_project | solution) echo "-max_len=16384 -dict=fuzz/project.dict" ;;
    base_append) echo "-max_len=16384" ;;
    *) echo "-max_len=16384 -dict=fuzz/c.dict" ;;
  esac
}

# run_one TARGET: fuzzes TARGET for the given time; its log goes to
# fuzz-build/logs/TARGET.log.
run_one() {
  local target="$1"
  local corpus="$build/corpus/$target" artifacts="$build/artifacts/$target/"
  mkdir -p "$corpus" "$artifacts" "$build/logs"
  local status=0
  # shellcheck disable=SC2046
  "$build/fuzz/${target}_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -close_fd_mask=1 -print_final_stats=1 -artifact_prefix="$artifacts" $(options "$target") \
    "$corpus" "$build/seeds/$target" >"$build/logs/$target.log" 2>&1 || status=$?
  echo "$status" >"$build/logs/$target.status"
}

running=0
for target in "${targets[@]}"; do
  rm -f "$build/logs/$target.status"
  run_one "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

failed=()
for target in "${targets[@]}"; do
  if [ "$(cat "$build/logs/$target.status" 2>/dev/null)" = 0 ]; then
    printf '%-22s ok   %s\n' "$target" \
      "$(grep -Eo 'stat::number_of_executed_units: [0-9]+' "$build/logs/$target.log" | grep -Eo '[0-9]+$' || true) runs"
  else
    printf '%-22s FAIL (log: %s)\n' "$target" "$build/logs/$target.log"
    grep -E 'ERROR|SUMMARY|contract broken|Test unit written' "$build/logs/$target.log" | head -5 || true
    failed+=("$target")
  fi
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzz: failed: ${failed[*]}" >&2; exit 1; }
