"""Table refrigerants from Python: the list of tables, a run and a sweep over refrigerants,
each as coilcalc gives them."""
import numpy as np

import coilcalc
from conftest import CASES, coilcalc as run_coilcalc, coilcalc_json


def test_refrigerants_lists_the_shipped_tables_with_their_ranges():
    tables = coilcalc.refrigerants()
    shipped = [t["name"] for t in tables if t["shipped"]]
    assert shipped[:3] == ["R22", "R32", "R134a"] and len(shipped) == 13
    r32 = next(t for t in tables if t["name"] == "R32")
    assert r32["range_C"] == (-39, 40) and r32["fault"] is None
    assert "Tillner-Roth" in r32["source"]
    status, out, _ = run_coilcalc("--refrigerants")
    assert status == 0 and [line.split()[0] for line in out.splitlines()] == [
        t["name"] for t in tables]


def test_run_and_sweep_take_the_refrigerant_by_name_as_coilcalc_does():
    case = CASES / "sample-si.case"
    result = coilcalc.run(case, RefCode=5, Refrigerant="R32")
    expected = coilcalc_json(case, "--set", "RefCode=5", "--set", "Refrigerant=R32")
    assert result.outcome == "result" and result.report == expected["report"]
    assert any("冷媒：R32物性表" in line for line in result.report)

    # Swept by name, the refrigerants are table refrigerants whatever the case's own code.
    swept = coilcalc.sweep(case, Refrigerant=["R32", "R410A", "R290"])
    assert list(swept["Refrigerant"]) == ["R32", "R410A", "R290"]
    assert list(swept["outcome"]) == ["result"] * 3
    assert swept["Q"][0] == result.values["Q"]
    assert len(set(np.round(swept["Q"], 3))) == 3

    missing = coilcalc.run(case, RefCode=5, Refrigerant="R999")
    assert missing.outcome == "halt" and missing.halt_kind == "refrigerant-table"
