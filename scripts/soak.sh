#!/usr/bin/env bash
# Soak run of the calculation: coilcalc --sweep over a wide design space, every refrigerant and
# pass arrangement, in old engineering units (temperatures in degC):
#   rows 1 to 10, stages 2 to 40, face velocity 0.5 to 5 m/s, inlet 15 to 45 degC,
#   humidity 0 to 100 %, saturation -10 to 15 degC
# (153,600 cases). Prints the outcome counts (results, each halt kind, pass-limit halts among
# them), the slowest case and its time, and the time of the whole sweep. Fails when coilcalc
# crashes or exits non-zero, when a row is missing or incomplete, or when a result holds a
# number that is not finite.
#   scripts/soak.sh [JOBS]        JOBS: cases run at once (default: all cores)
# BUILD names the build folder (default build); coilcalc is built there first.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD:-build}
jobs=${1:-$(nproc)}
cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j4 --target coilcalc >/dev/null

axes=(--sweep "Nh=1:10:1" --sweep "Nv=2,5,10,20,40" --sweep "Vaf=0.5,1.5,3,5"
      --sweep "T1=15:45:10" --sweep "Phi=0,40,80,100" --sweep "Ts=-10,0,7,15"
      --sweep "RefCode=1:4:1" --sweep "PassCode=1:3:1")
expected=$((10 * 5 * 4 * 4 * 4 * 4 * 4 * 3))
csv=$build/soak.csv

echo "soak: $expected cases on $jobs jobs, rows in $csv"
started=$(date +%s.%N)
status=0
"$build/cli/coilcalc" cases/sample-old.case "${axes[@]}" --timing --jobs "$jobs" >"$csv" || status=$?
finished=$(date +%s.%N)
if (( status != 0 )); then
  echo "soak: FAILED: coilcalc exited with status $status after $(wc -l <"$csv") lines" >&2
  exit 1
fi

# Columns: the 8 swept values, outcome, 15 result values, halt, seconds.
awk -F, -v expected="$expected" -v started="$started" -v finished="$finished" '
  NR == 1 { columns = NF; next }
  {
    rows++
    if (NF != columns) { bad++; if (bad <= 5) print "soak: incomplete row " NR ": " $0 > "/dev/stderr" }
    if ($9 == "result") {
      results++
      for (i = 10; i <= 24; i++)
        if ($i !~ /^-?[0-9.]+(e[-+]?[0-9]+)?$/) {
          unfinite++
          if (unfinite <= 5) print "soak: a result value that is not a number, row " NR ": " $0 > "/dev/stderr"
          break
        }
    } else {
      halts[$25]++
    }
    if ($26 + 0 > slowest) { slowest = $26 + 0; slowestRow = $0 }
    total += $26
  }
  END {
    printf "soak: %d rows of %d expected\n", rows, expected
    printf "  results                %8d\n", results
    for (kind in halts) printf "  halt %-17s %8d\n", kind, halts[kind]
    printf "  pass-limit halts       %8d\n", halts["pass-limit"] + 0
    printf "  slowest case           %.6f s: %s\n", slowest, slowestRow
    printf "  mean case              %.6f s, sweep %.1f s wall\n", (rows ? total / rows : 0), finished - started
    if (rows != expected || bad || unfinite) { print "soak: FAILED" > "/dev/stderr"; exit 1 }
    print "soak: every case ran"
  }' "$csv"
