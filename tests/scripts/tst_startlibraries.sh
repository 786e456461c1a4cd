#!/usr/bin/env bash
# The program starts without libcups and what it brings: it loads the library when
# it first prints through the spooler. The libraries the program names are read
# from its dynamic section; a reading that fails or finds no library at all proves
# nothing, and fails.
#   tst_startlibraries.sh <program>
program=$1
if ! command -v readelf >/dev/null 2>&1; then
  echo "FAIL: readelf is not found (PATH=$PATH): the program's libraries cannot be read"
  exit 1
fi
if ! section=$(readelf -d "$program" 2>&1); then
  echo "FAIL: readelf -d $program failed:"
  echo "$section"
  exit 1
fi
needed=$(grep -F '(NEEDED)' <<<"$section" || true)
if [ -z "$needed" ]; then
  echo "FAIL: readelf found no library that $program needs:"
  echo "$section"
  exit 1
fi
echo "$program needs $(grep -c . <<<"$needed") libraries"
if grep -i 'libcups' <<<"$needed"; then
  echo "FAIL: $program needs libcups at its start"
  exit 1
fi
exit 0
