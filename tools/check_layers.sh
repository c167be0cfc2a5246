#!/usr/bin/env bash
# Checks that the project's includes keep to its layers:
#
#   app, tools          top
#   discovery, parser,  (none includes another)
#   ordered
#   reader
#   platform
#   text                ground: includes nothing of the project
#
# A file includes headers of its own folder or of a lower layer only, and no
# two modules (a.h with a.cpp) include each other, directly or around a
# circle. Only platform/ includes the system's headers (POSIX, Windows):
# elsewhere an include in angle brackets is of the C++ library, or of the
# compiler's intrinsics. Prints each fault and fails when there is one.
#
#   tools/check_layers.sh [SOURCE_DIR]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# rank FOLDER: the folder's layer, or nothing for a folder outside them.
rank() {
  case "$1" in
    text) echo 0 ;;
    platform) echo 1 ;;
    reader) echo 2 ;;
    discovery | parser | ordered) echo 3 ;;
    app | tools) echo 4 ;;
  esac
}

faults=0
edges=$(mktemp)
trap 'rm -f "$edges"' EXIT

for file in {app,discovery,ordered,parser,reader,platform,text,tools}/*.{h,cpp}; do
  [ -e "$file" ] || continue
  folder=${file%%/*}
  module=${file%.*}
  own=$(rank "$folder")
  # Every include of a project header: "folder/name.h".
  while IFS= read -r included; do
    target=${included%%/*}
    theirs=$(rank "$target")
    if [ -z "$theirs" ]; then
      echo "$file: includes $included, outside the layers"
      faults=$((faults + 1))
    elif [ "$target" != "$folder" ] && [ "$theirs" -ge "$own" ]; then
      echo "$file: includes $included, which is not below $folder"
      faults=$((faults + 1))
    fi
    # The module graph: a module's own header is no edge.
    [ "${included%.*}" = "$module" ] || echo "$module ${included%.*}" >>"$edges"
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\/[^"]*\)".*/\1/p' "$file")
  if [ "$folder" != platform ]; then
    while IFS= read -r system; do
      case "$system" in
        *intrin.h) ;;
        *.h) echo "$file: includes <$system>, a system header outside platform/"
             faults=$((faults + 1)) ;;
      esac
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*<\([^>]*\)>.*/\1/p' "$file")
  fi
done

# tsort names the modules of every circle it meets on standard error.
if ! loops=$(tsort "$edges" 2>&1 >/dev/null); then
  # One block per circle: its modules, one a line.
  echo "modules that include each other around a circle:"
  echo "$loops" | sed -e "s|^tsort: $edges: input contains a loop:|  circle:|" -e 's|^tsort: |    |'
  faults=$((faults + 1))
fi

if [ "$faults" -gt 0 ]; then
  echo "check_layers: $faults fault(s)"
  exit 1
fi
