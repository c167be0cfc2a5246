# Sourced by the scripts that run rukc.exe under Wine.

# Shift_JIS file names and 0x5C second bytes need code page 932 in Wine,
# which it takes from the Japanese locale. Generates ja_JP.UTF-8 when the
# machine lacks it (as root).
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

# use_wine_prefix DIR: Wine in the fresh prefix DIR, without a display (a
# message box then falls back to standard error) and without debug chatter.
use_wine_prefix() {
  WINEPREFIX=$1
  export WINEPREFIX
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  unset DISPLAY WAYLAND_DISPLAY
}

# Ends the prefix's Wine server and waits for it.
stop_wine() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
}
