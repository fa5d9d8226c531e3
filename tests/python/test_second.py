"""The second figure in Python: run(..., second=True).second and sweep(..., second=True),
against coilcalc --second."""
import csv
import io
import math

import numpy as np

import coilcalc
from conftest import CASES, coilcalc as run_coilcalc, coilcalc_json


def test_run_gives_the_second_figure_of_coilcalc(sample_old, sample_si):
    six_row = CASES / "six-row-r134a.case"
    for case in (sample_old, sample_si, six_row):
        second = coilcalc.run(case, second=True).second
        expected = coilcalc_json(case, "--second")["second"]
        assert second["values"] == expected["result"]
        assert second["units"] == expected["units"]
        assert second["rows"] == expected["rows"]
        assert [w["code"] for w in second["warnings"]] == [w["code"] for w in expected["warnings"]]
        listed = coilcalc_json(case, "--second", "--values", "listed")["second"]
        assert second["listed"] == listed["result"]
        assert second["listed_units"] == listed["units"]
        assert second["listed_rows"] == listed["rows"]
    six = coilcalc.run(six_row, second=True)
    assert six.values["Wcon"] == 0 and six.second["values"]["Ql"] > 0


def test_without_it_or_where_the_input_is_refused_there_is_none(sample_old):
    assert coilcalc.run(sample_old).second is None
    assert coilcalc.run(sample_old, TL="", second=True).second is None
    halted = coilcalc.run(sample_old, PassCode=3, Nh=3, second=True)
    assert halted.outcome == "halt"
    assert halted.second["values"]["dQ"] is None or math.isnan(halted.second["values"]["dQ"])
    assert len(halted.second["rows"]) == 3


def test_sweep_has_the_columns_of_the_csv(sample_old):
    swept = coilcalc.sweep(sample_old, Phi=[0, 60], PassCode=[2, 3], Nh=[3], TL=[500, ""],
                           second=True)
    status, out, err = run_coilcalc(sample_old, "--second", "--sweep", "Phi=0,60", "--sweep",
                                    "PassCode=2,3", "--sweep", "Nh=3", "--sweep", "TL=500,")
    assert status == 0, err
    rows = list(csv.reader(io.StringIO(out)))
    header = [name.split("[")[0] for name in rows[0]]
    names = [name for name in header if name.startswith("second_")]
    assert names == ["second_Q", "second_Qs", "second_Ql", "second_T2", "second_x2",
                     "second_Wcon", "second_Wg", "second_dQ"]
    for k, row in enumerate(rows[1:]):
        cells = dict(zip(header, row))
        for name in names:
            value = swept[name][k]
            if cells[name] == "":
                assert math.isnan(value), (name, k)
            else:
                assert value == float(cells[name]), (name, k)
    assert "second_Q" not in coilcalc.sweep(sample_old, Phi=[60])
    listed = coilcalc.sweep(CASES / "sample-si.case", Phi=[60], second=True, listed=True)
    assert np.isclose(listed["second_Q"][0], coilcalc.run(CASES / "sample-si.case", Phi=60,
                                                          second=True).second["listed"]["Q"])
