# Sourced by the run and test scripts: a Wine prefix with code page 936, a
# display (a virtual one when there is none) and a persistent wineserver.
# The prefix is 64-bit and runs the 64-bit build; test.sh makes a second,
# WoW64 prefix for the 32-bit program where the machine can run it (see README).
# TW_WINEPREFIX and TW_DISPLAY_NUM may be set to keep parallel runs apart;
# TW_SCREEN sets the size of a virtual display that tw_wine_start starts
# (1024x768x24 unless set). Xvfb takes up to 2048 clients: every Wine process
# with a window is one, and the benchmark runs 150 fixture processes.
export WINEARCH=win64 WINEDEBUG=-all LANG=zh_CN.UTF-8
export WINEPREFIX="${TW_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/tarnwick/wineprefix64}"
TW_WINE=/usr/lib/wine/wine64
tw_xvfb_pid=""
tw_display_before=""

tw_wine_start() {
  if [ -z "${DISPLAY:-}" ] || [ -n "${TW_DISPLAY_NUM:-}" ]; then
    local num="${TW_DISPLAY_NUM:-99}"
    if ! xdpyinfo -display ":$num" >/dev/null 2>&1; then
      tw_display_before="${DISPLAY:-}"
      # More clients than the default 256: the bench starts 150 processes with windows.
      Xvfb ":$num" -screen 0 "${TW_SCREEN:-1024x768x24}" -nolisten tcp -maxclients 2048 >/dev/null 2>&1 &
      tw_xvfb_pid=$!
      for _ in $(seq 50); do xdpyinfo -display ":$num" >/dev/null 2>&1 && break; sleep 0.1; done
    fi
    export DISPLAY=":$num"
  fi
  local fresh=0
  [ -d "$WINEPREFIX/drive_c/windows/system32" ] || fresh=1
  mkdir -p "$WINEPREFIX"
  wineserver -p </dev/null >/dev/null 2>&1 || true   # fails when one already runs
  if [ $fresh = 1 ]; then
    "$TW_WINE" wineboot -i </dev/null >/dev/null 2>&1
    # Marlett draws the caption buttons; take only that font from fonts-wine.
    local tmp; tmp=$(mktemp -d)
    if (cd "$tmp" && apt-get download fonts-wine >/dev/null 2>&1 && dpkg -x fonts-wine_*.deb x); then
      cp "$(find "$tmp/x" -name marlett.ttf | head -n 1)" "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    fi
    rm -rf "$tmp"
  fi
  # No window manager runs: Wine must not wait for one on every hide, and it
  # must not take a window's frame and caption for the manager's decoration
  # (they would then be no part of the window to WindowFromPoint). Set on
  # every start, so that a prefix which missed it once is mended.
  "$TW_WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
  # A program that faults ends with its backtrace on stderr instead of waiting
  # for someone to close Wine's crash dialog: a crashing test fails at once.
  "$TW_WINE" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1
  # Start Wine's services once with no pipe of ours inherited.
  "$TW_WINE" cmd /c exit </dev/null >/dev/null 2>&1
}

# Makes a copied executable report itself as Windows 98 (the 9x family).
tw_wine_set_win98() {
  "$TW_WINE" reg add "HKCU\\Software\\Wine\\AppDefaults\\$1" /v Version /d win98 /f </dev/null >/dev/null 2>&1
}

# Stops the wineserver and the virtual display tw_wine_start started, if it
# did; DISPLAY is then what it was before, so that a later tw_wine_start
# starts a display again.
tw_wine_stop() {
  wineserver -k 2>/dev/null || true
  if [ -n "$tw_xvfb_pid" ]; then
    kill "$tw_xvfb_pid" 2>/dev/null || true
    wait "$tw_xvfb_pid" 2>/dev/null || true
    if [ -n "$tw_display_before" ]; then export DISPLAY="$tw_display_before"; else unset DISPLAY; fi
  fi
  tw_xvfb_pid=""
}
