#!/usr/bin/env bash
# Sets up, builds and runs every test: the pure tests natively (AddressSanitizer,
# UBSan), everything Windows under Wine in the NT and the 9x family, the layout
# at 120, 144 and 192 DPI in a prefix of its own, and, where this machine can
# start 32-bit programs, the 32-bit program's smoke and process tests in a WoW64
# prefix (32-bit programs on 64-bit Windows).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TW_BUILD_DIR:-$root/build}"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
source "$root/scripts/wine-env.sh"
tw_wine_start
trap tw_wine_stop EXIT
# The tests expect the design's 96 DPI here (the DPI runs below have a prefix
# of their own); a prefix used by hand at another DPI is set back.
"$TW_WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f </dev/null >/dev/null 2>&1
for exe in "$build"/win64/*_9x.exe; do
  [ -e "$exe" ] && tw_wine_set_win98 "$(basename "$exe")"
done
status=0
(cd "$build/native" && ctest --output-on-failure) || status=1
(cd "$build/win32" && ctest --output-on-failure) || status=1
(cd "$build/win64" && ctest --output-on-failure ${TW_CTEST_ARGS:-}) || status=1
main_prefix="$WINEPREFIX"

# The layout at other DPIs: the dpi tests (run at 96 DPI above) in a prefix of
# their own whose LogPixels is set before each run (a process reads it when it
# starts), on a display large enough for the main window at 192 DPI. The NT
# family lays out at each DPI; the 9x family, which keeps the designed layout
# whatever the DPI, is run at 144.
tw_wine_stop
export WINEPREFIX="${TW_WINEPREFIX_DPI:-$main_prefix-dpi}"
TW_SCREEN=2048x1536x24 tw_wine_start
tw_wine_set_win98 dpi_tests_9x.exe
for dpi in 120 144 192; do
  "$TW_WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f </dev/null >/dev/null 2>&1
  tests='^dpi_nt$'
  [ "$dpi" = 144 ] && tests='^dpi_(nt|9x)$'
  echo "The layout at $dpi DPI:"
  (cd "$build/win64" && TW_EXPECT_DPI="$dpi" ctest --output-on-failure -R "$tests") || status=1
done
tw_wine_stop   # the 64-bit prefixes are done
export WINEPREFIX="$main_prefix"

# Whether this machine starts 32-bit Linux programs: a static i386 ELF of 96
# bytes whose only act is to exit with code 42.
i386_runs() {
  local probe="$build/i386-probe" rc=0
  printf '\x7f\x45\x4c\x46\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08\x60\x00\x00\x00\x60\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00\xb8\x01\x00\x00\x00\xbb\x2a\x00\x00\x00\xcd\x80' >"$probe"
  chmod +x "$probe"
  "$probe" 2>/dev/null || rc=$?
  rm -f "$probe"
  [ "$rc" = 42 ]
}

# The 32-bit program in a WoW64 prefix of its own: its smoke and process tests.
if [ "${TW_SKIP_WOW64:-}" = 1 ]; then
  echo "32-bit program under WoW64: not run (TW_SKIP_WOW64=1)"
elif ! i386_runs; then
  echo "32-bit program under WoW64: not run, this machine cannot start 32-bit Linux programs (a static i386 ELF did not run)"
elif ! bash "$root/scripts/setup.sh" wow64; then
  echo "32-bit program under WoW64: not run, Wine's 32-bit loader (wine32:i386) could not be installed"
else
  cmake -S "$root" -B "$build/wow64" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DTW_WINE_TESTS=ON >/dev/null
  cmake --build "$build/wow64" -j "$(nproc)" --target smoke_tests process_tests
  export WINEPREFIX="${TW_WINEPREFIX_WOW64:-$WINEPREFIX-wow64}"
  tw_wine_start
  rc=0; timeout 120 wine cmd /c exit 7 </dev/null >/dev/null 2>&1 || rc=$?
  if [ "$rc" != 7 ]; then
    echo "32-bit program under WoW64: not run, this prefix does not start 32-bit Windows programs"
  else
    for exe in "$build"/wow64/*_9x.exe; do
      [ -e "$exe" ] && tw_wine_set_win98 "$(basename "$exe")"
    done
    (cd "$build/wow64" && ctest --output-on-failure -R '^(smoke|process)_') || status=1
  fi
fi
exit $status
