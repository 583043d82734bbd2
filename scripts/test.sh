#!/usr/bin/env bash
# Sets up, builds and runs every test: the pure tests natively (AddressSanitizer,
# UBSan) and everything Windows under Wine, in the NT and the 9x family.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TW_BUILD_DIR:-$root/build}"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
source "$root/scripts/wine-env.sh"
tw_wine_start
trap tw_wine_stop EXIT
for exe in "$build"/win64/*_9x.exe; do
  [ -e "$exe" ] && tw_wine_set_win98 "$(basename "$exe")"
done
status=0
(cd "$build/native" && ctest --output-on-failure) || status=1
(cd "$build/win32" && ctest --output-on-failure) || status=1
(cd "$build/win64" && ctest --output-on-failure ${TW_CTEST_ARGS:-}) || status=1
exit $status
