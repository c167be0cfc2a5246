#!/usr/bin/env bash
# How many of the names Universal Ctags finds in a header tree a
# directory-mode run of rukc writes too: unique names of both, and the
# recall |rukc and ctags| / |ctags|.
#
#   tools/recall.sh TREE [RUKC]      (RUKC defaults to build/rukc)
set -euo pipefail
export LC_ALL=C
tree="${1:?usage: tools/recall.sh TREE [RUKC]}"
rukc="${2:-$(dirname "$0")/../build/rukc}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The headers of a directory-mode run: the extension after the last dot of
# the name is h, hh, hpp or hxx, letter case ignored. HEADERS=h-only lists
# the names with one dot and the extension h alone, the set the figures
# before the header names of today were measured on.
if [ "${HEADERS:-}" = h-only ]; then
  find -L "$tree" -type f 2>/dev/null | awk -F/ '{ if ($NF ~ /^[^.]*\.[hH]$/) print }' >"$work/list"
else
  find -L "$tree" -type f 2>/dev/null |
    awk -F/ '{ n = tolower($NF); if (n ~ /\.(h|hh|hpp|hxx)$/) print }' >"$work/list"
fi
ctags --languages=C,C++ --kinds-C=+px --kinds-C++=+px -f "$work/tags" -L "$work/list" 2>/dev/null
grep -v '^!_' "$work/tags" | cut -f1 | sort -u >"$work/ctags.names"
"$rukc" "$tree" "$work/keywords.dat" >/dev/null 2>&1
tr -d '\r' <"$work/keywords.dat" | sort -u >"$work/rukc.names"

ctags_n=$(wc -l <"$work/ctags.names")
rukc_n=$(wc -l <"$work/rukc.names")
both=$(comm -12 "$work/rukc.names" "$work/ctags.names" | wc -l)
echo "$tree: $(wc -l <"$work/list") headers; names: ctags $ctags_n, rukc $rukc_n, both $both;" \
  "recall $(awk -v a="$both" -v b="$ctags_n" 'BEGIN { printf "%.1f %%", b ? 100 * a / b : 0 }')"
