#!/bin/sh
# Usage: check_programs.sh OBJDUMP PROGRAM.exe...
# Each Windows program as a file: address-space layout randomisation over 64 bits and no
# executable data (DllCharacteristics), the stack guard linked in, no DLL but Windows' own
# (the compiler's run-time is inside), and its manifest among its resources.
set -u
objdump=$1
shift
status=0
fail() {
  echo "$program: $1" >&2
  status=1
}
for program in "$@"; do
  headers=$("$objdump" -p "$program") || { fail "objdump cannot read it"; continue; }
  for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
    echo "$headers" | grep -q "^[[:space:]]*$flag\$" || fail "no $flag in DllCharacteristics"
  done
  dlls=$(echo "$headers" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')
  for dll in $dlls; do
    case $dll in
      kernel32.dll | user32.dll | gdi32.dll | advapi32.dll | shell32.dll | msvcrt.dll) ;;
      *) fail "loads $dll, which is not Windows' own" ;;
    esac
  done
  "$objdump" -t "$program" | grep -q '__stack_chk_fail' || fail "no stack guard (-fstack-protector-strong)"
  grep -q 'PerMonitorV2' "$program" || fail "no manifest with per-monitor DPI awareness"
  grep -q '<activeCodePage[^>]*>UTF-8<' "$program" || fail "no manifest making UTF-8 the code page"
done
exit $status
