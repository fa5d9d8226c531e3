"""The Python module against coilcalc: a sweep of 100,000 cases through sweep() and through
coilcalc --sweep on the same number of threads, and 10,000 single cases through run() and
through one coilcalc --json process per case. Prints the figures; fails only on a fault
(different outcomes, a failing process).

    PYTHONPATH=build/python /usr/bin/python3 bench/python_module_bench.py \\
        [--coilcalc build/cli/coilcalc] [--jobs 4] [--runs 10000] [--processes 10000]
"""
import argparse
import json
import os
import subprocess
import sys
import time
from pathlib import Path

import numpy as np

import coilcalc

ROOT = Path(__file__).resolve().parents[1]

# 100 x 4 x 10 x 25 = 100,000 cases over the sample coil.
AXES = {
    "Vaf": ("1:2.98:0.02", [round(1 + 0.02 * i, 2) for i in range(100)]),
    "Nh": ("2,3,4,6", [2, 3, 4, 6]),
    "Ts": ("3:12:1", list(range(3, 13))),
    "Phi": ("40:88:2", list(range(40, 89, 2))),
}


def timed(work):
    started = time.perf_counter()
    value = work()
    return time.perf_counter() - started, value


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--coilcalc", default=str(ROOT / "build" / "cli" / "coilcalc"))
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--runs", type=int, default=10000)
    parser.add_argument("--processes", type=int, default=10000)
    parser.add_argument("--repeats", type=int, default=3)
    args = parser.parse_args()
    case = ROOT / "cases" / "sample-old.case"

    sweep_args = [args.coilcalc, str(case), "--jobs", str(args.jobs)]
    for name, (text, _) in AXES.items():
        sweep_args += ["--sweep", f"{name}={text}"]

    def csv_sweep():
        done = subprocess.run(sweep_args, capture_output=True, text=True, check=True)
        return done.stdout

    def module_sweep():
        return coilcalc.sweep(case, jobs=args.jobs, **{n: v for n, (_, v) in AXES.items()})

    # Taken in turns, so that the load of a shared machine falls on both alike.
    cli_times, py_times = [], []
    for _ in range(args.repeats):
        seconds, csv_text = timed(csv_sweep)
        cli_times.append(seconds)
        seconds, swept = timed(module_sweep)
        py_times.append(seconds)
    cli_seconds, py_seconds = min(cli_times), min(py_times)
    count = len(swept["outcome"])
    csv_halts = sum(1 for line in csv_text.splitlines()[1:] if ",halt," in line)
    halts = int(np.count_nonzero(swept["outcome"] == "halt"))
    if count != len(csv_text.splitlines()) - 1 or halts != csv_halts:
        sys.exit(f"fault: sweep() gave {count} cases, {halts} halted; "
                 f"coilcalc --sweep {len(csv_text.splitlines()) - 1}, {csv_halts} halted")
    print(f"sweep of {count} cases ({halts} halted), {args.jobs} threads, "
          f"best of {args.repeats}:")
    print(f"  coilcalc --sweep     {cli_seconds:8.3f} s  {count / cli_seconds:10.0f} cases/s")
    print(f"  coilcalc.sweep()     {py_seconds:8.3f} s  {count / py_seconds:10.0f} cases/s"
          f"  ({py_seconds / cli_seconds:.3f} x coilcalc)")
    print("  each turn, sweep() / coilcalc: " +
          " ".join(f"{p / c:.3f}" for p, c in zip(py_times, cli_times)))

    velocities = [round(1 + 2.5 * i / args.runs, 6) for i in range(args.runs)]

    def module_runs():
        return [coilcalc.run(case, Vaf=v).values["Q"] for v in velocities]

    run_seconds, _ = timed(module_runs)
    step = max(1, args.runs // max(1, args.processes))
    chosen = velocities[::step][:args.processes]

    def process_runs():
        values = []
        for v in chosen:
            done = subprocess.run([args.coilcalc, str(case), "--set", f"Vaf={v}", "--json"],
                                  capture_output=True, text=True)
            if done.returncode not in (0, 1):
                sys.exit(f"fault: coilcalc --set Vaf={v} --json: {done.stderr}")
            values.append(json.loads(done.stdout)["result"]["Q"])
        return values

    process_seconds, process_values = timed(process_runs)
    module_values = [coilcalc.run(case, Vaf=v).values["Q"] for v in chosen]
    if module_values != process_values:
        sys.exit("fault: run() and coilcalc --json give different Q")
    print("single cases, one thread:")
    print(f"  coilcalc.run() x {len(velocities):6d}  {run_seconds:8.3f} s  "
          f"{1e3 * run_seconds / len(velocities):8.3f} ms per case")
    print(f"  coilcalc process x {len(chosen):4d}  {process_seconds:8.3f} s  "
          f"{1e3 * process_seconds / len(chosen):8.3f} ms per case"
          f"  ({process_seconds / len(chosen) / (run_seconds / len(velocities)):.1f} x run())")


if __name__ == "__main__":
    main()
