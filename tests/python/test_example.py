"""The README's example runs and writes its picture."""
import os
import subprocess
import sys

from conftest import SOURCE_DIR


def test_duty_against_velocity_example_writes_a_png(tmp_path):
    picture = tmp_path / "duty.png"
    done = subprocess.run(
        [sys.executable, str(SOURCE_DIR / "examples" / "duty_vs_velocity.py"), str(picture)],
        capture_output=True, text=True, timeout=300, cwd=tmp_path, env=os.environ)
    assert done.returncode == 0, done.stderr
    assert done.stdout.strip() == f"{picture}: 78 cases, 0 halted"
    assert picture.read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"
