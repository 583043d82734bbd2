#!/usr/bin/env bash
# Usage: check_imports.sh OBJDUMP EXE ALLOWED_LIST...
# Fails when the exe imports, from a system DLL, a function that is on none of
# the allowed lists (the functions of the oldest Windows the exe is for).
# Prints the C runtime's imports for review.
set -uo pipefail
objdump="$1"
exe="$2"
shift 2
here="$(cd "$(dirname "$0")" && pwd)"
checked='^(kernel32|user32|gdi32|comctl32|comdlg32|shell32|advapi32|version)\.dll$'
imports=$(OBJDUMP="$objdump" bash "$here/list_imports.sh" "$exe")
if [ -z "$imports" ]; then
  echo "no imports read from $exe"
  exit 1
fi
allowed=$(cat "$@" | grep -v '^#' | sed '/^$/d')
bad=0
while read -r dll fn; do
  if [[ "$dll" =~ $checked ]]; then
    if ! grep -qx "$dll $fn" <<< "$allowed"; then
      echo "not on the oldest Windows this exe is for: $dll $fn"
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
