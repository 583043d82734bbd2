#!/usr/bin/env bash
# Fails when the exe imports, from a system DLL, a function that is not in the
# list of functions documented for both Windows 98 and Windows NT 4.0. Prints
# the C runtime's imports for review.
set -uo pipefail
exe="$1"
allowed="$2"
here="$(cd "$(dirname "$0")" && pwd)"
checked='^(kernel32|user32|gdi32|comctl32|comdlg32|shell32|advapi32|version)\.dll$'
imports=$(bash "$here/list_imports.sh" "$exe")
if [ -z "$imports" ]; then
  echo "no imports read from $exe"
  exit 1
fi
bad=0
while read -r dll fn; do
  if [[ "$dll" =~ $checked ]]; then
    if ! grep -qx "$dll $fn" <(grep -v '^#' "$allowed" | sed '/^$/d'); then
      echo "not on Windows 98 and NT 4.0: $dll $fn"
      bad=1
    fi
  elif [ "$dll" = msvcrt.dll ]; then
    crt+="$fn "
  else
    echo "import from an unexpected DLL: $dll $fn"
    bad=1
  fi
done <<< "$imports"
echo "C runtime (msvcrt.dll) imports, for review: ${crt:-none}"
echo "$(echo "$imports" | wc -l) imports checked"
exit $bad
