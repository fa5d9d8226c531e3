"""sweep() against coilcalc --sweep: the same product, order, outcomes and values."""
import csv
import io
import math
import os
import signal
import subprocess
import sys
import textwrap

import numpy as np
import pytest

import coilcalc
from conftest import coilcalc as run_coilcalc

# 4 x 3 x 3 x 3 x 4 = 432 cases; the velocity 0, the saturation temperature of the air inlet
# and odd rows with the third pass arrangement halt.
AXES = {
    "Vaf": [0, 1.5, 2, 3.25],
    "PassCode": [1, 2, 3],
    "Nh": [2, 3, 4],
    "Ts": [5, 7, 30],
    "RefCode": [1, 2, 3, 4],
}


def csv_sweep(*args):
    status, out, err = run_coilcalc(*args)
    assert status == 0, err
    rows = list(csv.reader(io.StringIO(out)))
    # A header name may carry its unit in brackets: Q[kcal/h].
    header = [name.split("[")[0] for name in rows[0]]
    return [dict(zip(header, row)) for row in rows[1:]]


def sweep_arguments(axes):
    return [arg for name, values in axes.items()
            for arg in ("--sweep", f"{name}={','.join(map(str, values))}")]


def assert_same_as_csv(swept, rows, axes):
    assert len(rows) == len(swept["outcome"])
    results = [name for name in rows[0] if name not in axes and name not in
               ("outcome", "halt", "warnings", "seconds")]
    assert results, "the CSV has result columns"
    halts = 0
    for i, row in enumerate(rows):
        for name in axes:
            given = swept[name][i]
            if swept[name].dtype.kind in "iuf":
                assert given == float(row[name]), (i, name)
            else:
                assert given == row[name], (i, name)
        assert swept["outcome"][i] == row["outcome"], i
        assert swept["halt_kind"][i] == row["halt"], i
        if "warnings" in row:
            assert swept["warnings"][i] == row["warnings"], i
        halts += row["outcome"] == "halt"
        for name in results:
            value = swept[name][i]
            assert type(value) is np.float64
            if row["outcome"] == "halt":
                assert math.isnan(value), (i, name)
            else:
                # The CSV text read as a double is the array's value, bit for bit.
                assert value == float(row[name]), (i, name, row[name])
    return halts


@pytest.mark.parametrize("jobs", [1, 4])
def test_sweep_equals_csv(sample_old, jobs):
    swept = coilcalc.sweep(sample_old, jobs=jobs, **AXES)
    rows = csv_sweep(sample_old, *sweep_arguments(AXES), "--jobs", "3")
    halts = assert_same_as_csv(swept, rows, AXES)
    assert 0 < halts < len(rows)
    assert set(swept["halt_kind"]) == {"", "missing-input", "inlet-temperature", "row-count"}
    assert "carry-over" in set(swept["warnings"])  # the wet coil at 3.25 m/s


def test_sweep_in_si_units_over_fixed_fields():
    axes = {"Vaf": np.arange(1.0, 3.01, 0.25), "Phi": ["40", "60", "", "95"]}
    swept = coilcalc.sweep({"Nh": 4, "RefCode": 3}, units="si", **axes)
    rows = csv_sweep("--set", "Nh=4", "--set", "RefCode=3", "--units", "si",
                     "--sweep", "Vaf=1:3:0.25", "--sweep", "Phi=40,60,,95")
    assert swept["Phi"].dtype.kind == "U"
    assert_same_as_csv(swept, rows, axes)


def test_sweep_points_equal_runs():
    swept = coilcalc.sweep(Vaf=[1.7, 2.9], Phi=[50, 80], jobs=np.int64(2))
    assert list(swept["Vaf"]) == [1.7, 1.7, 2.9, 2.9]
    assert list(swept["Phi"]) == [50, 80, 50, 80]
    for i in range(4):
        result = coilcalc.run(Vaf=swept["Vaf"][i], Phi=swept["Phi"][i])
        for symbol, value in result.values.items():
            key = "result.Phi" if symbol == "Phi" else symbol
            assert swept[key][i] == value, (i, symbol)


def test_chosen_results_and_one_value_axes():
    swept = coilcalc.sweep(Vaf=2.5, Nh=range(2, 5), results=["Q", "T2L"])
    assert set(swept) == {"Vaf", "Nh", "outcome", "halt_kind", "warnings", "Q", "T2L", "wetZone"}
    assert list(swept["Vaf"]) == [2.5] * 3
    assert swept["Q"][0] == coilcalc.run(Vaf=2.5, Nh=2).values["Q"]


def test_ctrl_c_stops_a_sweep():
    # A sweep far longer than the moment the interrupt comes; the interpreter is usable after.
    script = textwrap.dedent("""
        import os, signal, threading, coilcalc
        threading.Timer(0.5, os.kill, (os.getpid(), signal.SIGINT)).start()
        try:
            coilcalc.sweep(Vaf=[1 + i / 1e5 for i in range(1000000)], jobs=2)
            print("finished")
        except KeyboardInterrupt:
            print("interrupted", coilcalc.sweep(Vaf=[2], jobs=2)["Q"][0])
    """)
    done = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True,
                          timeout=300, env=os.environ)
    assert done.returncode == 0, done.stderr
    assert done.stdout.split() == ["interrupted", repr(coilcalc.run(Vaf=2).values["Q"])]
