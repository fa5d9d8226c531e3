"""Shared helpers of the Python module's tests: the headless calculator to compare with."""
import json
import os
import subprocess
from pathlib import Path

import pytest

SOURCE_DIR = Path(os.environ.get("COIL_SOURCE_DIR", Path(__file__).resolve().parents[2]))
CASES = SOURCE_DIR / "cases"


def coilcalc_path():
    path = os.environ.get("COILCALC")
    if not path:
        pytest.fail("COILCALC names no headless calculator to compare with")
    return path


def coilcalc(*args):
    """coilcalc run with ARGS: (exit status, standard output, standard error)."""
    done = subprocess.run([coilcalc_path(), *map(str, args)], capture_output=True, text=True,
                          timeout=600)
    return done.returncode, done.stdout, done.stderr


def coilcalc_json(*args):
    status, out, err = coilcalc(*args, "--json")
    assert status in (0, 1), err
    return json.loads(out)


@pytest.fixture
def sample_old():
    return CASES / "sample-old.case"


@pytest.fixture
def sample_si():
    return CASES / "sample-si.case"
