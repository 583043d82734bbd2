#!/usr/bin/env bash
# Builds:
#   build/win32   tarnwick.exe, the 32-bit program, and its import check;
#   build/win64   tarnwick64.exe, the 64-bit program, and its import check, with the
#                 fixtures and the Wine tests (built from the same sources);
#   build/native  the pure code's tests under AddressSanitizer and UBSan.
# TW_BUILD_TARGET=tarnwick builds only the two exes.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TW_BUILD_DIR:-$root/build}"
jobs="$(nproc)"
only="${TW_BUILD_TARGET:-}"
cmake -S "$root" -B "$build/win32" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DTW_WINE_TESTS=OFF >/dev/null
cmake --build "$build/win32" -j "$jobs" --target tarnwick
cmake -S "$root" -B "$build/win64" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DTW_WINE_TESTS=ON >/dev/null
cmake --build "$build/win64" -j "$jobs" ${only:+--target $only}
if [ -z "$only" ]; then
  cmake -S "$root" -B "$build/native" -DCMAKE_BUILD_TYPE=Debug >/dev/null
  cmake --build "$build/native" -j "$jobs"
fi
