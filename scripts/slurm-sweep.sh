#!/usr/bin/env bash
# Runs a coilcalc sweep on a Slurm cluster as a job array of N tasks, each one contiguous part
# of the sweep's product (coilcalc --shard K/N), and merges the parts in order into one file:
# the same bytes as the whole sweep run at once on one machine. A selection (--select) is
# merged by coilcalc --merge-selection, which puts the best candidates of every part in order.
#
#   scripts/slurm-sweep.sh --shards N --out FILE [--partition P] [--cpus-per-task C] \
#       -- COILCALC-ARGUMENTS...
#
# coilcalc must be at the same path on every node (a shared folder or the same installation):
# it is $COILCALC, else coilcalc on PATH, else build/cli/coilcalc of this checkout. The folder
# of FILE must be shared with the nodes too: the tasks write their parts and logs there, in a
# work folder beside FILE that is removed when the merge is done. Relative paths in the
# arguments (a case file) are taken from the folder the script runs in.
#
# Exit status: 0 when every task ran and FILE is written; 1 when the submission or a task
# failed (the log of each failed task is printed and the work folder kept); 2 for a wrong
# command line. FILE is written only when every part is there.
set -euo pipefail

usage() {
  echo "usage: slurm-sweep.sh --shards N --out FILE [--partition P] [--cpus-per-task C]" \
       "-- COILCALC-ARGUMENTS..." >&2
  [[ $# -gt 0 ]] && echo "slurm-sweep: $1" >&2
  exit 2
}

shards= out= partition= cpus=1
while [[ $# -gt 0 ]]; do
  case "$1" in
    --shards) [[ $# -ge 2 ]] || usage "--shards needs a value"; shards=$2; shift 2 ;;
    --out) [[ $# -ge 2 ]] || usage "--out needs a value"; out=$2; shift 2 ;;
    --partition) [[ $# -ge 2 ]] || usage "--partition needs a value"; partition=$2; shift 2 ;;
    --cpus-per-task) [[ $# -ge 2 ]] || usage "--cpus-per-task needs a value"; cpus=$2; shift 2 ;;
    --) shift; break ;;
    *) usage "unknown option \"$1\" (the arguments of coilcalc follow --)" ;;
  esac
done
[[ "$shards" =~ ^[1-9][0-9]{0,5}$ ]] || usage "--shards N: N a whole number from 1 to 999999"
[[ "$cpus" =~ ^[1-9][0-9]{0,3}$ ]] || usage "--cpus-per-task C: C a whole number from 1"
[[ -n "$out" ]] || usage "--out FILE is needed"
[[ $# -gt 0 ]] || usage "no coilcalc arguments after --"
jobs=(--jobs "$cpus")
select=0
for arg in "$@"; do
  case "$arg" in
    --shard|--shard=*|--no-header) usage "$arg is set by the script for each task" ;;
    --jobs|--jobs=*) jobs=() ;; # the caller's own choice
    --select) select=1 ;;
  esac
done

here=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")
coilcalc=${COILCALC:-$(command -v coilcalc || echo "$here/../build/cli/coilcalc")}
[[ -x "$coilcalc" ]] || usage "coilcalc not found: set COILCALC to its path"
coilcalc=$(readlink -f "$coilcalc")
for tool in sbatch scancel; do
  command -v "$tool" >/dev/null || { echo "slurm-sweep: $tool is not installed" >&2; exit 1; }
done

outdir=$(dirname "$out")
[[ -d "$outdir" ]] || usage "the folder of --out does not exist: $outdir"
work=$(mktemp -d "$outdir/.$(basename "$out").slurm-XXXXXX")
work=$(readlink -f "$work")

# One task: its part into part-K.tmp, renamed to part-K only when coilcalc ran to its end, so a
# part that is there is a whole part.
cat > "$work/task.sh" <<'TASK'
#!/usr/bin/env bash
set -u
work=$1 shards=$2 coilcalc=$3 select=$4
shift 4
k=$SLURM_ARRAY_TASK_ID
header=()
# The parts of a selection each keep their header for the merge.
[[ $k -gt 1 && $select -eq 0 ]] && header=(--no-header)
"$coilcalc" "$@" --shard "$k/$shards" "${header[@]}" > "$work/part-$k.tmp" || exit
mv "$work/part-$k.tmp" "$work/part-$k"
TASK
chmod +x "$work/task.sh"

submit=(sbatch --parsable --wait --array="1-$shards" --job-name=coil-sweep
        --cpus-per-task="$cpus" --chdir="$PWD" --output="$work/task-%a.log")
[[ -n "$partition" ]] && submit+=(--partition="$partition")

# sbatch --wait holds until every task has ended; its job id is read from its output so that
# an interrupted script cancels the array instead of leaving it running.
"${submit[@]}" "$work/task.sh" "$work" "$shards" "$coilcalc" "$select" "$@" "${jobs[@]}" \
  > "$work/sbatch.out" 2> "$work/sbatch.err" &
waiter=$!
cancel() {
  local id
  id=$(cut -d';' -f1 "$work/sbatch.out" 2>/dev/null | head -n1)
  [[ -n "$id" ]] && scancel "$id" 2>/dev/null
  kill "$waiter" 2>/dev/null
  echo "slurm-sweep: interrupted; job ${id:-(not yet submitted)} cancelled, parts left in $work" >&2
  exit 130
}
trap cancel INT TERM HUP
status=0
wait "$waiter" || status=$?
trap - INT TERM HUP
job=$(cut -d';' -f1 "$work/sbatch.out" | head -n1)

if [[ -z "$job" ]]; then
  echo "slurm-sweep: sbatch did not submit the job:" >&2
  cat "$work/sbatch.err" >&2
  rm -rf "$work"
  exit 1
fi

failed=()
for ((k = 1; k <= shards; k++)); do
  [[ -f "$work/part-$k" ]] || failed+=("$k")
done
if [[ ${#failed[@]} -gt 0 ]]; then
  echo "slurm-sweep: ${#failed[@]} of $shards tasks of job $job failed" \
       "(sbatch status $status); parts and logs are in $work" >&2
  for k in "${failed[@]}"; do
    echo "slurm-sweep: log of task $k:" >&2
    cat "$work/task-$k.log" >&2 2>/dev/null || echo "(no log)" >&2
  done
  exit 1
fi

# Every part is there: merged in order, then put in place at once.
if [[ $select -eq 1 ]]; then
  parts=()
  for ((k = 1; k <= shards; k++)); do parts+=("$work/part-$k"); done
  if ! "$coilcalc" --merge-selection "${parts[@]}" > "$work/merged" 2> "$work/merge.err"; then
    echo "slurm-sweep: the parts of job $job could not be merged; they are in $work:" >&2
    cat "$work/merge.err" >&2
    exit 1
  fi
else
  for ((k = 1; k <= shards; k++)); do
    cat "$work/part-$k"
  done > "$work/merged"
fi
mv "$work/merged" "$out"
rm -rf "$work"
