#!/usr/bin/env bash
# Builds the seed corpus of every fuzz target from the test fixtures and the
# example project: fuzz/make_seeds.sh OUT_DIR makes OUT_DIR/<target>/ with
# one file per seed, named by its SHA-1 so repeats collapse.
set -euo pipefail
export LC_ALL=C
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:?usage: make_seeds.sh OUT_DIR}"
sources=("$root/tests/data" "$root/examples")
max_seed_bytes=65536
max_line_seeds=3000

targets=(reader_c word_splitter declaration_scan function_scan
         conditional_check dsp_project vcproj_project solution declaration_analysis base_append
         check_and_scan)
for target in "${targets[@]}"; do mkdir -p "$out/$target"; done

# add TARGET FILE: the file as a seed of TARGET.
add() {
  local name
  name=$(sha1sum <"$2" | cut -c1-40)
  cp "$2" "$out/$1/$name"
}
# add_text TARGET TEXT: the text as a seed of TARGET.
add_text() {
  local name
  name=$(printf '%s' "$2" | sha1sum | cut -c1-40)
  printf '%s' "$2" >"$out/$1/$name"
}

# files NAME-PATTERN...: the fixture files whose names match, small ones only.
files() {
  local args=() first=1
  for pattern in "$@"; do
    if [ $first -eq 1 ]; then first=0; else args+=(-o); fi
    args+=(-iname "$pattern")
  done
  find "${sources[@]}" -type f \( "${args[@]}" \) -size -"$max_seed_bytes"c 2>/dev/null | sort
}

mapfile -t c_files < <(files '*.h' '*.hh' '*.c' '*.cpp' '*.inl')
for f in "${c_files[@]}"; do
  for target in reader_c declaration_scan function_scan conditional_check check_and_scan; do
    add "$target" "$f"
  done
done
while IFS= read -r f; do add dsp_project "$f"; done < <(files '*.dsp')
while IFS= read -r f; do add vcproj_project "$f"; done < <(files '*.vcproj' '*.vcxproj')
while IFS= read -r f; do add solution "$f"; done < <(files '*.sln' '*.dsw')
while IFS= read -r f; do add base_append "$f"; done < <(files '*.dat' '*.txt' '*.kwd')

# Lines of the C files: texts for the word splitter, and the tokens of
# declaration lines (one per line, as the scanner collects them) for the
# analysis.
if [ ${#c_files[@]} -gt 0 ]; then
  n=0
  while IFS= read -r line && [ $n -lt $max_line_seeds ]; do
    add_text word_splitter "$line"$'\n'
    n=$((n + 1))
  done < <(cat "${c_files[@]}" | tr -d '\r' | awk 'length($0) > 0 && length($0) < 300 && !seen[$0]++')
  n=0
  while IFS= read -r line && [ $n -lt $max_line_seeds ]; do
    tokens=$(printf '%s\n' "$line" |
             grep -oE '"([^"\\]|\\.)*"|[A-Za-z_0-9:~#.]+|[^[:space:]]' | sed 's/^($/(\nD2/')
    [ -n "$tokens" ] && add_text declaration_analysis "$tokens"
    n=$((n + 1))
  done < <(cat "${c_files[@]}" | tr -d '\r' | grep ';' | awk 'length($0) < 300 && !seen[$0]++')
fi

# A few seeds of every target that hold whatever the fixtures lack.
add_text dsp_project $'# Microsoft Developer Studio Project File\r\n# Begin Target\r\n# Begin Source File\r\n\r\nSOURCE=.\\src\\a.cpp\r\n# End Source File\r\n# Begin Source File\r\n\r\nSOURCE=..\\common\\b.h\r\n# End Source File\r\n# Begin Source File\r\n\r\nSOURCE="D:\\lib dir\\c.h"\r\n# End Source File\r\n# End Target\r\n'
add_text vcproj_project $'<?xml version="1.0" encoding="shift_jis"?>\r\n<VisualStudioProject\r\n\tProjectType="Visual C++"\r\n\tName="x">\r\n\t<Files>\r\n\t\t<Filter\r\n\t\t\tName="Header Files">\r\n\t\t\t<File\r\n\t\t\t\tRelativePath=".\\a.h">\r\n\t\t\t</File>\r\n\t\t\t<File\r\n\t\t\t\tRelativePath="..\\b.cpp">\r\n\t\t\t\t<FileConfiguration\r\n\t\t\t\t\tName="Debug|Win32">\r\n\t\t\t\t</FileConfiguration>\r\n\t\t\t</File>\r\n\t\t</Filter>\r\n\t</Files>\r\n</VisualStudioProject>\r\n'
add_text base_append $'// base keywords\r\nCString\r\nAfxMessageBox // MFC\r\nTRUE/FALSE\r\n\x82\xa0\x82\xa2\r\nlast // no line end'
add_text reader_c $'int a; // note\r\nx = 1; /* a */ y = 2;\r\n/* start\r\nend */ z;\r\ns = "a//b";\r\n#define M(a) \\\r\n  (a)\r\na = b /\r\n*p;\r\n/* a *//* b */\r\n/* c */"x // y"\r\n'
add_text word_splitter $'L"wide" \'c\' a::b(c, d[2]) {\x82\xa0} \\"x\n'
add_text declaration_analysis $'virtual\nvoid\nDraw\n(\nD2\n)\nconst\n;'
add_text declaration_analysis $'int\ng_a\n,\ng_b\n[\n4\n]\n;'
for target in declaration_scan check_and_scan conditional_check; do
  add_text "$target" $'#ifndef X_H\n#define X_H\nnamespace ui {\ntypedef struct tagRECT { LONG left; } RECT, *PRECT;\ntypedef enum _COLOR {\n  RED,\n  GREEN = 2\n} COLOR, *PCOLOR;\ntypedef BOOL (CALLBACK* DLGPROC)(HWND, UINT);\ntypedef CArray<CFoo, CFoo&> CFooArray;\nenum class Mode : int { M_A, M_B };\nclass CView {\n#ifdef _DEBUG\n  enum EMode m_mode;\n#endif\n  int Count(enum dir d);\n};\nnamespace al = ui;\nstatic inline LONGLONG Key(WORD w) { return w; }\n}\n#endif\n'
done
for target in declaration_scan function_scan conditional_check; do
  add_text "$target" $'#define MAX_ITEMS 100\nclass CFoo : public CBar\n{\npublic:\n\tint m_count;\n\tvoid Set(int n) { m_n = n; }\n\tvirtual void Draw(CDC* pDC) const;\n};\nstruct POINT { int x; int y; };\ntypedef unsigned char BYTE_ARRAY[16];\nenum EColor { RED, GREEN = 2, BLUE };\nextern int Func(int a);\nint g_a, g_b[4];\nint h1; int h2;\n#ifdef _DEBUG\nvoid f() {\n#else\nvoid f(int x) {\n#endif\n}\ntemplate <class T> inline T Max(T a, T b) { return a > b ? a : b; }\nusing namespace std;\nBEGIN_MESSAGE_MAP(CFoo, CBar)\nEND_MESSAGE_MAP()\n'
done

for target in "${targets[@]}"; do
  printf '%-22s %5d seeds\n' "$target" "$(find "$out/$target" -type f | wc -l)"
done
