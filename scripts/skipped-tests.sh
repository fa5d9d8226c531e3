#!/usr/bin/env bash
# Lists the tests that the last ctest run of each build folder skipped, with the reason each
# one gave (GoogleTest's GTEST_SKIP message), for the end of `make test`.
#   scripts/skipped-tests.sh BUILD...
set -euo pipefail

found=0
report=""
for build in "$@"; do
  log="$build/Testing/Temporary/LastTest.log"
  [[ -f "$log" ]] || continue
  # A skip prints "FILE:LINE: Skipped", the message lines, then "[  SKIPPED ] NAME (N ms)".
  lines=$(awk -v build="$build" '
    /^[^ ].*: Skipped$/ { inside = 1; reason = ""; next }
    inside && /^\[  SKIPPED \] .* \([0-9]+ ms\)$/ {
      name = $0
      sub(/^\[  SKIPPED \] /, "", name)
      sub(/ \([0-9]+ ms\)$/, "", name)
      printf "  %s: %s: %s\n", build, name, (reason == "" ? "(no reason given)" : reason)
      inside = 0
      next
    }
    inside { reason = (reason == "" ? $0 : reason " " $0) }
  ' "$log")
  if [[ -n "$lines" ]]; then
    report+="$lines"$'\n'
    found=$((found + $(grep -c '' <<<"$lines")))
  fi
done

if [[ $found -eq 0 ]]; then
  echo "No test was skipped."
else
  echo "Skipped tests ($found), and why:"
  printf '%s' "$report"
fi
