#!/usr/bin/env bash
# Builds both programs and writes dist/tarnwick-<version>.zip, the file a
# Windows user downloads: tarnwick.exe (32-bit), tarnwick64.exe (64-bit) and
# the Chinese user guide 使用说明.txt (GBK, CR LF). The guide's name is stored
# in GBK, as Chinese Windows reads names in a zip file.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TW_BUILD_DIR:-$root/build}"
dist="$root/dist"
bash "$root/scripts/setup.sh"
TW_BUILD_TARGET=tarnwick bash "$root/scripts/build.sh" >/dev/null
version=$(sed -n 's/.*VALUE "ProductVersion", "\([0-9.]*\)\\0".*/\1/p' "$root/src/app/tarnwick.rc")
[ -n "$version" ] || { echo "no ProductVersion in src/app/tarnwick.rc" >&2; exit 1; }
zipfile="$dist/tarnwick-$version.zip"

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp "$build/win32/tarnwick.exe" "$build/win64/tarnwick64.exe" "$stage/"
guide=$(printf '使用说明.txt' | iconv -f UTF-8 -t GBK)
iconv -f UTF-8 -t GBK "$root/packaging/user-guide.zh.txt" | sed 's/$/\r/' >"$stage/$guide"
mkdir -p "$dist"
rm -f "$zipfile"
# -X: no Unix extra fields; LC_ALL=C: the names' bytes as they are, no UTF-8 flag.
(cd "$stage" && LC_ALL=C zip -q -X -D "$zipfile" tarnwick.exe tarnwick64.exe "$guide")
echo "$zipfile"
