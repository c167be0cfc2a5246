#!/usr/bin/env bash
# Renders each manual page as man(1) shows it and as groff with every
# warning on, and fails when either says anything: neither fails on a
# warning by itself. A page may be gzip-compressed, as the Debian package
# holds it. Exits 77 (a skipped test for ctest) when man or groff is missing.
#
#   tools/check_man_pages.sh PAGE...
set -euo pipefail

if ! command -v man >/dev/null || ! command -v groff >/dev/null; then
  echo "check_man_pages.sh: man or groff is not installed" >&2
  exit 77
fi

failed=0
for page in "$@"; do
  if [ ! -s "$page" ]; then
    echo "$page: no such page" >&2
    failed=1
    continue
  fi
  said=$(
    man --warnings -l -E UTF-8 "$page" 2>&1 >/dev/null
    (if [[ $page == *.gz ]]; then gzip -dc "$page"; else cat "$page"; fi) | groff -man -ww -z 2>&1
  )
  if [ -n "$said" ]; then
    printf '%s:\n%s\n' "$page" "$said" >&2
    failed=1
  fi
done
exit "$failed"
