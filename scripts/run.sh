#!/usr/bin/env bash
# Sets up, builds and starts tarnwick64.exe under Wine. Without a display it starts a
# virtual one, waits for the main window, saves a PNG screenshot, prints its path
# and closes the program. TW_SCREENSHOT_TAB=windows shows the "窗体" tab with a
# window selected in the shot.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TW_BUILD_DIR:-$root/build}"
bash "$root/scripts/setup.sh"
TW_BUILD_TARGET=tarnwick bash "$root/scripts/build.sh" >/dev/null
exe="$build/win64/tarnwick64.exe"   # the build this machine's Wine can run
source "$root/scripts/wine-env.sh"

if [ -n "${DISPLAY:-}" ] && [ -z "${TW_SCREENSHOT:-}" ]; then
  tw_wine_start
  "$TW_WINE" "$exe"
  wineserver -w
  exit 0
fi

unset DISPLAY
tw_wine_start
trap tw_wine_stop EXIT
"$TW_WINE" "$exe" </dev/null >/dev/null 2>&1 &
app=$!
win=""
for _ in $(seq 100); do
  win=$(xdotool search --name '^Tarnwick-Process Brellix 1\.6$' 2>/dev/null | head -n 1 || true)
  [ -n "$win" ] && break
  sleep 0.1
done
if [ -z "$win" ]; then
  echo "the main window did not appear" >&2
  exit 1
fi
sleep 1.5
if [ "${TW_SCREENSHOT_TAB:-}" = windows ]; then
  # The "窗体" tab (main toolbar button 3), then the tree's third item selected.
  xdotool mousemove --window "$win" 220 51 click 1
  sleep 0.7
  xdotool mousemove --window "$win" 100 109 click 1
  xdotool mousemove 0 0
  sleep 0.7
fi
shot="${TW_SCREENSHOT:-$build/tarnwick-screenshot.png}"
import -window root -crop 640x520+40+40 "$shot"
# Close it as a user would: taskkill without /f sends the window WM_CLOSE.
"$TW_WINE" taskkill /im tarnwick64.exe </dev/null >/dev/null 2>&1 || true
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill "$app" 2>/dev/null || true
echo "$shot"
