# Sourced by the scripts that run rukc.exe under Wine: Shift_JIS file names
# and 0x5C second bytes need code page 932 in Wine, which it takes from the
# Japanese locale. Generates ja_JP.UTF-8 when the machine lacks it (as root).
ensure_japanese_locale() {
  if locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
    return 0
  fi
  if grep -q 'ja_JP.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    sed -i 's/^# *\(ja_JP.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  else
    echo 'ja_JP.UTF-8 UTF-8' >> /etc/locale.gen
  fi
  locale-gen
}
