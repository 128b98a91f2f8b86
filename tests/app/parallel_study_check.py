"""Runs the example parameter study (examples/parallel) with GNU parallel on
this machine's cores and reads the joined JSON Lines table back: one solved
record per separation, each Zo within the tolerance of the closed form of a
round twinlead in air, Zo = 120 acosh(s / d).

    parallel_study_check.py ZELKO_BINARY EXAMPLE_FOLDER
"""
import json
import math
import os
import subprocess
import sys
import tempfile

zelko, example = sys.argv[1], sys.argv[2]
separations = [0.1, 0.15, 0.2, 0.3, 0.5, 0.8]
diameter = 0.05

with tempfile.TemporaryDirectory() as folder:
    study = os.path.join(folder, "study")
    subprocess.run([os.path.join(example, "twinlead_study.sh"), study],
                   check=True, env={**os.environ, "ZELKO": zelko})
    with open(os.path.join(study, "study.jsonl"), encoding="utf-8") as table:
        records = [json.loads(line) for line in table]

assert len(records) == len(separations), f"{len(records)} records"
for sep, record in zip(separations, records):
    assert record["name"] == f"twin {sep}", record["name"]
    assert record["ended"] == "solved", record
    exact = 120 * math.acosh(sep / diameter)
    # About 1000 conductor pixels: Zo of the default twinlead is within 2 %
    # of the closed form; 4 % leaves room for the closest pair (s = 2d),
    # whose gap is only a few pixels wide.
    error = record["Zo_ohm"] / exact - 1
    assert abs(error) < 0.04, f"s={sep}: Zo {record['Zo_ohm']:.1f} against {exact:.1f}"
print(f"{len(records)} runs joined, each Zo within 4 % of 120 acosh(s/d)")
