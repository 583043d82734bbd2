#!/usr/bin/env bash
# Sets up, builds and runs the benchmark under Wine: the program's views
# against the system calls they cannot avoid, start-up and working set beside
# Wine's task manager. Prints one table per OS family (NT, then 9x) and the
# sizes of the two stripped programs. Nothing passes or fails on timing.
#   TW_BENCH_SECTIONS="process sort"  runs only those sections in both families
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TW_BUILD_DIR:-$root/build}"
bash "$root/scripts/setup.sh"
TW_BUILD_TARGET=bench bash "$root/scripts/build.sh"
source "$root/scripts/wine-env.sh"
tw_wine_start
trap tw_wine_stop EXIT
tw_wine_set_win98 bench_9x.exe
tw_wine_set_win98 tarnwick64_9x.exe

cd "$build/win64"
# The window tree, filter, find and window snapshot take the same path in both
# families: they run in the NT family only.
nt_sections="${TW_BENCH_SECTIONS:-}"
x9_sections="${TW_BENCH_SECTIONS:-process sort snapshot findmodule startup live}"
echo "== NT family"
# shellcheck disable=SC2086
timeout 900 "$TW_WINE" bench.exe $nt_sections </dev/null
echo
echo "== 9x family"
# shellcheck disable=SC2086
timeout 900 "$TW_WINE" bench_9x.exe $x9_sections </dev/null
echo
for exe in "$build/win32/tarnwick.exe" "$build/win64/tarnwick64.exe"; do
  [ -f "$exe" ] || continue
  if LC_ALL=C x86_64-w64-mingw32-objdump -f "$exe" | grep -q HAS_SYMS; then state="NOT stripped"; else state=stripped; fi
  echo "program $exe: $(stat -c %s "$exe") bytes ($state)"
done
