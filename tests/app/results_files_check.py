#!/usr/bin/env python3
"""Runs a full solve and a sweep through the batch face into a CSV and a JSON
Lines results file, twice into each, and reads both back with Python's own csv and json
modules: one header, one record per solve, the swept value in every sweep
record, empty cells and nulls where a solve computed nothing, and the same
numbers in both forms.

Usage: results_files_check.py ZELKO_BINARY
"""
import csv
import json
import math
import os
import subprocess
import sys
import tempfile

COAX = """COA
TOT 200
THR 1
NAM sweep
CEN 1mm
INN 4mm
OUT 5mm
"""
# Two runs that append to one file: a full solve, then a sweep of three steps.
SCRIPTS = (COAX + "SOL\n", COAX + "SWE CEN 3 10\n")
RECORDS_PER_RUN = 4


def run(zelko, folder, results):
    for n, text in enumerate(SCRIPTS):
        script = os.path.join(folder, "job%d.txt" % n)
        with open(script, "w") as f:
            f.write(text)
        done = subprocess.run([zelko, "--run", script, "--results", results],
                              capture_output=True, text=True)
        if done.returncode != 0:
            sys.exit("zelko ended with %d:\n%s" % (done.returncode, done.stderr))


def number(text):
    return None if text == "" else float(text)


def check_records(records, fields):
    assert len(records) == 2 * RECORDS_PER_RUN, len(records)
    for run_start in (0, RECORDS_PER_RUN):
        full = records[run_start]
        steps = records[run_start + 1:run_start + 4]
        for i, r in enumerate(steps):
            assert r["sweep"] == "SWE CEN", r
            assert int(r["sweep_step"]) == i + 1, r
            assert r["sweep_unit"] == "m", r
            expected = 0.001 * 10 ** (i / 10)
            assert math.isclose(float(r["sweep_value"]), expected, rel_tol=1e-9), r
            assert fields["C_F_per_m"](r) is None and fields["L_H_per_m"](r) > 0, r
            assert r["Zo_from"] == "L and the dielectric's vf", r
        # A thicker centre conductor: less inductance.
        ls = [fields["L_H_per_m"](r) for r in steps]
        assert ls[0] > ls[1] > ls[2], ls
        assert full["command"] == "SOL" and full["sweep"] in ("", None), full
        assert full["Zo_from"] == "L and C", full
        l, c = fields["L_H_per_m"](full), fields["C_F_per_m"](full)
        assert math.isclose(fields["Zo_ohm"](full), math.sqrt(l / c), rel_tol=1e-12), full
        # The wave speed from C and the vacuum solve's C_air: an air line.
        c_air = fields["C_air_F_per_m"](full)
        eps = fields["eps_eff"](full)
        assert math.isclose(eps, c / c_air, rel_tol=1e-12) and eps == 1, full
        assert math.isclose(fields["vf"](full), 1 / math.sqrt(eps), rel_tol=1e-12), full
        z_lossless = 1 / (299792458.0 * math.sqrt(c * c_air))
        assert math.isclose(fields["Zo_lossless_ohm"](full), z_lossless, rel_tol=1e-12), full
        assert full["ended"] == "solved", full


def main():
    zelko = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        csv_path = os.path.join(folder, "runs.csv")
        jsonl_path = os.path.join(folder, "runs.jsonl")
        for _ in range(2):
            run(zelko, folder, csv_path)
            run(zelko, folder, jsonl_path)

        with open(csv_path, newline="") as f:
            rows = list(csv.DictReader(f))
        with open(csv_path, newline="") as f:
            header = next(csv.reader(f))
        # One header row only: no record repeats the field names.
        assert all(row["name"] != "name" for row in rows)
        csv_fields = {name: (lambda n: lambda r: number(r[n]))(name) for name in header}
        check_records(rows, csv_fields)

        with open(jsonl_path) as f:
            objects = [json.loads(line) for line in f]
        assert all(list(o.keys()) == header for o in objects)
        json_fields = {name: (lambda n: lambda r: r[n])(name) for name in header}
        check_records(objects, json_fields)

        # Both forms carry the same numbers (the runs solve the same lines).
        for row, obj in zip(rows, objects):
            for name in ("L_H_per_m", "Rs_ohm_per_m", "C_F_per_m", "Zo_ohm", "alpha_c_dB_per_m"):
                a, b = number(row[name]), obj[name]
                assert (a is None) == (b is None), (name, a, b)
                if a is not None:
                    assert math.isclose(a, b, rel_tol=1e-9), (name, a, b)
    print("results files read cleanly")


if __name__ == "__main__":
    main()
