#!/usr/bin/env bash
# Builds the Windows program and its tests (build/win) and the native pure tests (build/native).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TW_BUILD_DIR:-$root/build}"
jobs="$(nproc)"
cmake -S "$root" -B "$build/win" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
      -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build/win" -j "$jobs" ${TW_BUILD_TARGET:+--target $TW_BUILD_TARGET}
if [ -z "${TW_BUILD_TARGET:-}" ]; then
  cmake -S "$root" -B "$build/native" -DCMAKE_BUILD_TYPE=Debug >/dev/null
  cmake --build "$build/native" -j "$jobs"
fi
