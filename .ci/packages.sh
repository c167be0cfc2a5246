#!/usr/bin/env bash
# Builds the release packages with `make dist` and checks each as a user gets
# it: unpacked with dpkg-deb, tar and unzip, every file in place and nothing
# else (the licence in each, the manual pages in the tar and the .deb), the
# binaries stripped, the version of the project() line in the control fields,
# on standard output and in the banner, and rukc (rukc.exe under Wine) run on
# the unpacked example in directory and project mode, its keyword files byte
# for byte those of the build tree's rukc; every link of the Markdown files
# leads to a file in the package. The .deb also as Debian wants it: its
# copyright file machine-readable, its changelog valid, both and the manual
# pages compressed with gzip -9n, and lintian --pedantic without an error or
# a warning. The Linux programs hardened (PIE, RELRO and BIND_NOW, stack
# protector, _FORTIFY_SOURCE) and without a .comment section; the Windows
# programs with their version resource and long-path manifest; the zip in
# one folder; SHA256SUMS matching every artefact; the source tarball the
# commit's files. The manual pages render without a warning. Called from
# .ci/run; installs what is missing (as root).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

missing=()
command -v dpkg-shlibdeps >/dev/null || missing+=(dpkg-dev)
command -v file >/dev/null || missing+=(file)
command -v readelf >/dev/null || missing+=(binutils)
command -v git >/dev/null || missing+=(git)
command -v unzip >/dev/null || missing+=(unzip)
command -v x86_64-w64-mingw32-g++-posix >/dev/null || missing+=(g++-mingw-w64-x86-64-posix)
command -v wine >/dev/null || missing+=(wine wine64)
command -v locale-gen >/dev/null || missing+=(locales)
command -v lintian >/dev/null || missing+=(lintian)
command -v man >/dev/null || missing+=(man-db)
command -v groff >/dev/null || missing+=(groff-base)
if [ ${#missing[@]} -gt 0 ]; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

# Shift_JIS bytes pass through Wine unchanged only with code page 932.
. "$root/.ci/wine-setup.sh"
ensure_japanese_locale

make dist

build=$root/build-dist
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
deb_version=${version}-1
deb=dist/rukc_${deb_version}_${arch}.deb
tar=dist/rukc-${version}-linux-$(uname -m).tar.gz
zip=dist/rukc-${version}-win64.zip
source=dist/rukc-${version}-source.tar.gz

fail() {
  echo "packages.sh: $*" >&2
  exit 1
}

for package in "$deb" "$tar" "$zip" "$source" dist/SHA256SUMS; do
  [ -f "$package" ] || fail "$package was not made"
done

work=$(mktemp -d /tmp/rukc-packages.XXXXXX)
out=$work/out
mkdir "$out" "$work/wine"

# A fresh Wine prefix inside the work folder.
use_wine_prefix "$work/wine"
cleanup() {
  stop_wine
  rm -rf "$work"
}
trap cleanup EXIT

echo "== control fields of $deb"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = rukc ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$deb_version" ] || fail "Version is '$(field Version)', not $deb_version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = devel ] || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
# The binaries link the C library dynamically, so dpkg-shlibdeps names it;
# without dpkg-shlibdeps CPack leaves Depends out.
[[ "$(field Depends)" == *libc6* ]] || fail "Depends is '$(field Depends)'"
dpkg-deb -f "$deb" Package Version Architecture Maintainer Section Depends

echo "== unpacking"
mkdir "$work/deb" "$work/tar" "$work/zip"
dpkg-deb -x "$deb" "$work/deb"
tar -xzf "$tar" -C "$work/tar"
unzip -q "$zip" -d "$work/zip"
tar_root=$work/tar/rukc-${version}-linux-$(uname -m)
[ -d "$tar_root" ] || fail "$tar has no folder $(basename "$tar_root")"
# The zip unpacks into one folder, whatever folder it is unpacked in.
zip_top=rukc-${version}-win64
[ "$(unzip -Z1 "$zip" | cut -d/ -f1 | sort -u)" = "$zip_top" ] ||
  fail "$zip does not hold one folder $zip_top: $(unzip -Z1 "$zip" | cut -d/ -f1 | sort -u | tr '\n' ' ')"
zip_root=$work/zip/$zip_top

# The files a package must hold, and no others: the two programs (under
# $1, named with suffix $3), the README, the licence, docs/internals.md,
# bench/RESULTS.md and the example (under $2), and the package's own files
# after them.
expect_files() {
  local bin=$1 doc=$2 suffix=$3
  shift 3
  {
    echo "$bin/rukc$suffix"
    echo "$bin/rukc-records$suffix"
    echo "$doc/README.md"
    echo "$doc/LICENSE"
    echo "$doc/docs/internals.md"
    echo "$doc/bench/RESULTS.md"
    (cd "$root" && find examples -type f) | sed "s|^|$doc/|"
    [ $# -eq 0 ] || printf '%s\n' "$@"
  } | sed 's|^\./||' | LC_ALL=C sort
}

# $1 the unpacked root, $2 and $3 the programs' and documents' folders in it,
# $6 and after the files only this package holds.
check_files() {
  local unpacked=$1 bin=$2 doc=$3 suffix=$4 name=$5
  shift 5
  diff <(expect_files "$bin" "$doc" "$suffix" "$@") \
       <(cd "$unpacked" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) ||
    fail "$name: files missing (<) or not expected (>)"
  cmp "$root/README.md" "$unpacked/$doc/README.md" || fail "$name: README.md differs"
  cmp "$root/LICENSE" "$unpacked/$doc/LICENSE" || fail "$name: LICENSE differs"
  cmp "$root/docs/internals.md" "$unpacked/$doc/docs/internals.md" ||
    fail "$name: docs/internals.md differs"
  cmp "$root/bench/RESULTS.md" "$unpacked/$doc/bench/RESULTS.md" ||
    fail "$name: bench/RESULTS.md differs"
  diff -r "$root/examples" "$unpacked/$doc/examples" || fail "$name: the example differs"
}

# The manual pages: in the source tree, the tar, and gzip-compressed the .deb.
pages=(rukc.1 rukc-records.1)
tar_pages=("${pages[@]/#/share/man/man1/}")
deb_pages=("${pages[@]/#/usr/share/man/man1/}")
deb_pages=("${deb_pages[@]/%/.gz}")
deb_doc=usr/share/doc/rukc

echo "== files"
check_files "$work/deb" usr/bin "$deb_doc" "" "$deb" \
  "$deb_doc/copyright" "$deb_doc/changelog.Debian.gz" "${deb_pages[@]}" \
  usr/share/lintian/overrides/rukc
check_files "$tar_root" bin share/doc/rukc "" "$tar" "${tar_pages[@]}"
check_files "$zip_root" . . .exe "$zip"
for program in "$work/deb/usr/bin/rukc" "$work/deb/usr/bin/rukc-records" \
               "$tar_root/bin/rukc" "$tar_root/bin/rukc-records"; do
  [ -x "$program" ] || fail "$program is not executable"
done

# What `cmake --install` puts in a prefix is what the tar holds.
cmake --install "$build" --prefix "$work/install" --strip >/dev/null
diff -r "$work/install" "$tar_root" || fail "cmake --install differs from $tar"

echo "== stripped binaries"
for program in "$work/deb/usr/bin/"* "$tar_root/bin/"* "$zip_root/"*.exe; do
  description=$(file -b "$program")
  case $description in
    *"not stripped"*) fail "$program is not stripped: $description" ;;
    ELF*", stripped"* | PE32*"(stripped to external PDB)"*) ;;
    *) fail "$program: file says '$description'" ;;
  esac
done

# gzip -9n: a header that names no file and no time, and says "best
# compression" (bytes 3 to 8: flags 0, time 0, extra flags 2).
check_gzip_9n() {
  [ "$(od -An -tx1 -j3 -N6 "$1" | tr -d ' \n')" = 000000000002 ] ||
    fail "$1 is not compressed with gzip -9n"
  gzip -t "$1" || fail "$1 is not whole"
}

echo "== manual pages"
for page in "${pages[@]}"; do
  grep -q "^\.TH [^ ]* 1 [^ ]* \"RukC $version\"" "$root/docs/$page" ||
    fail "docs/$page names another version than RukC $version"
  cmp "$root/docs/$page" "$tar_root/share/man/man1/$page" || fail "$tar: $page differs"
  check_gzip_9n "$work/deb/usr/share/man/man1/$page.gz"
  gzip -dc "$work/deb/usr/share/man/man1/$page.gz" | cmp "$root/docs/$page" - ||
    fail "$deb: $page differs"
done
bash "$root/tools/check_man_pages.sh" "${pages[@]/#/$root/docs/}" \
  "${tar_pages[@]/#/$tar_root/}" "${deb_pages[@]/#/$work/deb/}" ||
  fail "a manual page renders with warnings"

echo "== Debian copyright and changelog"
copyright=$work/deb/$deb_doc/copyright
[ "$(head -n 1 "$copyright")" = \
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
  fail "the copyright file is not in the machine-readable format"
holders=$(sed -n 's/^Copyright (c) //p' "$root/LICENSE")
for line in "Files: *" "Copyright: $holders" "License: Expat"; do
  grep -qxF "$line" "$copyright" || fail "the copyright file has no line '$line'"
done
# The licence's body, its lines indented and an empty one as ".", is LICENSE's
# text from "Permission" on.
diff <(sed -n 's/^ //p' "$copyright" | sed 's/^\.$//') \
     <(sed -n '/^Permission is hereby granted/,$p' "$root/LICENSE") ||
  fail "the copyright file's licence differs from LICENSE"
changelog=$work/deb/$deb_doc/changelog.Debian.gz
check_gzip_9n "$changelog"
gzip -dc "$changelog" >"$work/changelog"
said=$(dpkg-parsechangelog -l "$work/changelog" 2>&1 >/dev/null) || fail "changelog: $said"
[ -z "$said" ] || fail "dpkg-parsechangelog says: $said"
entry() { dpkg-parsechangelog -l "$work/changelog" -S "$1"; }
[ "$(entry Source)" = rukc ] || fail "the changelog is of '$(entry Source)'"
[ "$(entry Version)" = "$deb_version" ] || fail "the changelog's version is '$(entry Version)'"
[ "$(entry Maintainer)" = "$(field Maintainer)" ] ||
  fail "the changelog is signed '$(entry Maintainer)', not by the Maintainer"

echo "== lintian"
# Info tags (I:) are shown; an error or a warning, pedantic or not, fails.
lintian --pedantic --info --fail-on error,warning "$deb" 2>&1 | tee "$work/lintian" ||
  fail "lintian reports an error or a warning on $deb"
if grep -E '^[EW]: ' "$work/lintian"; then fail "lintian: an error or a warning on $deb"; fi

echo "== hardening and sections of the Linux programs"
# The compile lines of the Release build name the checked buffer functions
# and the stack protector; the programs show the rest.
for flag in -D_FORTIFY_SOURCE=2 -fstack-protector-strong; do
  grep -q -- "$flag" "$build/CMakeFiles/rukc_core.dir/flags.make" ||
    fail "the Release build compiles without $flag"
done
# Each listing is read whole before it is searched: grep -q would leave
# the pipe early, and pipefail would take that for a failure.
for program in "$work/deb/usr/bin/"* "$tar_root/bin/"*; do
  header=$(readelf -h "$program")
  dynamic=$(readelf -d "$program")
  grep -q 'Type: *DYN' <<<"$header" || fail "$program is not position-independent"
  grep -q 'FLAGS_1.*PIE' <<<"$dynamic" || fail "$program is no PIE"
  grep -Eq '\(FLAGS\).*BIND_NOW|FLAGS_1.*NOW' <<<"$dynamic" || fail "$program: no BIND_NOW"
  grep -q GNU_RELRO <<<"$(readelf -lW "$program")" || fail "$program: no RELRO segment"
  grep -q '__stack_chk_fail' <<<"$(readelf --dyn-syms -W "$program")" ||
    fail "$program: no stack protector symbol"
  if grep -q '\.comment' <<<"$(readelf -SW "$program")"; then fail "$program has a .comment section"; fi
done

echo "== resources of the Windows programs"
objdump_pe=x86_64-w64-mingw32-objdump
copyright=$(grep -m1 '^Copyright (c) ' "$root/LICENSE")
for program in "$zip_root/"*.exe; do
  if grep -q '\.comment' <<<"$("$objdump_pe" -h "$program")"; then
    fail "$program has a .comment section"
  fi
  # The resource types, the entries of the top table (three blanks in):
  # 0x10 a version, 0x18 a manifest.
  resources=$("$objdump_pe" -p "$program" | sed -n '/The .rsrc Resource Directory section/,/^$/p')
  for type in 0x000010 0x000018; do
    grep -Eq "^[0-9a-f]+   Entry: ID: $type," <<<"$resources" || fail "$program: no resource of type $type"
  done
  strings -el "$program" >"$work/strings"
  for text in ProductName RukC FileVersion 1.0.0.0 ProductVersion FileDescription "$copyright"; do
    grep -qxF "$text" "$work/strings" || fail "$program: its version resource has no '$text'"
  done
  grep -qF '<ws2:longPathAware>true</ws2:longPathAware>' <<<"$(strings -a "$program")" ||
    fail "$program: its manifest does not declare long-path awareness"
done

echo "== SHA256SUMS and the source tarball"
(cd dist && sha256sum --check --strict SHA256SUMS) || fail "SHA256SUMS does not match"
diff <(cd dist && ls | grep -vx SHA256SUMS) <(awk '{print $2}' dist/SHA256SUMS | sort) ||
  fail "SHA256SUMS does not list every artefact"
[ "$(tar -tzf "$source" | cut -d/ -f1 | sort -u)" = "rukc-$version" ] ||
  fail "$source does not hold one folder rukc-$version"
diff <(git -C "$root" ls-tree -r --name-only HEAD | LC_ALL=C sort) \
     <(tar -tzf "$source" | sed "s|^rukc-$version/||" | grep -v '/$' | grep -v '^$' | LC_ALL=C sort) ||
  fail "$source does not hold the files of the commit"

echo "== links of the Markdown files in each package"
# Every link that is no web address or anchor of its own page leads to a
# file beside the page, in the package.
check_links() {
  local doc_root=$1 name=$2 page target
  for page in README.md docs/internals.md bench/RESULTS.md; do
    { grep -o '\](\([^)]*\))' "$doc_root/$page" || true; } | sed 's/^](//; s/)$//' |
      while read -r target; do
        case $target in
          http://* | https://* | mailto:* | '#'*) continue ;;
        esac
        [ -e "$(dirname "$doc_root/$page")/${target%%#*}" ] ||
          { echo "$name: $page links to $target, which the package does not hold" >&2; exit 1; }
      done || fail "$name: a link of $page leads nowhere"
  done
}
check_links "$work/deb/$deb_doc" "$deb"
check_links "$tar_root/share/doc/rukc" "$tar"
check_links "$zip_root" "$zip"

# The Wine prefix is set up under one persistent server before the runs.
wineserver -p
wineboot -i >/dev/null 2>&1 </dev/null || fail "wineboot failed"

# run_linux NAME RUKC EXAMPLE, run_windows NAME RUKC_EXE EXAMPLE: to
# $out/NAME.* the banner, the keyword file of each mode and what rukc-records
# says of a header that passes the conditional check. Windows' line ends on
# standard output become LF.
run_linux() {
  local name=$1 rukc=$2 example=$3
  (cd "$out" && "$rukc") >"$out/$name.banner"
  "$rukc" "$example" "$out/$name.dir.dat" >/dev/null
  "$rukc" "$example" "$out/$name.project.dat" -p >/dev/null
  "$(dirname "$rukc")/rukc-records" check "$example/include/Shapes.h" >"$out/$name.check"
}
wine_run() { LC_ALL=ja_JP.UTF-8 wine "$@" </dev/null | tr -d '\r'; }
run_windows() {
  local name=$1 rukc=$2 example
  example=$(winepath -w "$3")
  (cd "$out" && wine_run "$rukc") >"$out/$name.banner"
  wine_run "$rukc" "$example" "$(winepath -w "$out/$name.dir.dat")" >/dev/null
  wine_run "$rukc" "$example" "$(winepath -w "$out/$name.project.dat")" -p >/dev/null
  wine_run "$(dirname "$rukc")/rukc-records.exe" check "$example\\include\\Shapes.h" \
    >"$out/$name.check"
}

echo "== runs on the unpacked examples"
deb_example=$work/deb/usr/share/doc/rukc/examples/SampleApp
tar_example=$tar_root/share/doc/rukc/examples/SampleApp
zip_example=$zip_root/examples/SampleApp
run_linux build "$build/rukc" "$deb_example"
run_linux deb "$work/deb/usr/bin/rukc" "$deb_example"
run_linux tar "$tar_root/bin/rukc" "$tar_example"
run_windows zip "$zip_root/rukc.exe" "$zip_example"
run_linux build-on-zip "$build/rukc" "$zip_example"

[ "$(head -n 1 "$out/build.banner")" = "RukC $version" ] ||
  fail "rukc says '$(head -n 1 "$out/build.banner")', not RukC $version"
sed -n 4p "$out/build.banner" | grep -q "^ \*  RukC Ver $version " ||
  fail "the banner says '$(sed -n 4p "$out/build.banner")'"
for mode in dir project; do
  [ -s "$out/build.$mode.dat" ] || fail "the build tree's rukc wrote no keywords ($mode)"
done
[ "$(cat "$out/build.check")" = true ] || fail "rukc-records check says '$(cat "$out/build.check")'"

for name in deb tar zip build-on-zip; do
  cmp "$out/build.banner" "$out/$name.banner" || fail "$name: the banner differs"
  cmp "$out/build.dir.dat" "$out/$name.dir.dat" || fail "$name: directory mode's keyword file differs"
  cmp "$out/build.project.dat" "$out/$name.project.dat" || fail "$name: project mode's keyword file differs"
  cmp "$out/build.check" "$out/$name.check" || fail "$name: rukc-records check differs"
done
echo "packages.sh: $deb, $tar and $zip checked ($(wc -l <"$out/build.dir.dat") keywords in directory mode, $(wc -l <"$out/build.project.dat") in project mode)"
