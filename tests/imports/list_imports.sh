#!/usr/bin/env bash
# Prints "DLL function" for every import of a PE file (lower-case DLL names).
objdump="${OBJDUMP:-i686-w64-mingw32-objdump}"
"$objdump" -p "$1" | awk '
  /DLL Name:/ { dll = tolower($3); next }
  /^\t[0-9a-f]+\t +[0-9]+  [A-Za-z_]/ { if (dll != "") print dll, $3; next }
  /^$/ { }
'
